// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CameraBodies.h"

#include <gtest/gtest.h>

using namespace corvane;
using Origin = CameraBodies::ClockOrigin;

TEST(CameraBodiesJson, DecodingIsStrictAboutValueTypes) {
    // Missing or null sections and unknown top-level keys decode to an empty table.
    EXPECT_EQ(CameraBodies::decode("{}"), CameraBodies{});
    EXPECT_EQ(CameraBodies::decode(R"({"tags":null,"other":[1,2]})"), CameraBodies{});
    // An unknown origin such as "guess" drops only that entry, and the offsets are kept.
    const auto dropped = CameraBodies::decode(R"({"clockOffsets":{"A":5,"B":-2.5},"clockOrigins":{"A":"manual","B":"guess"}})");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->clockOffsets, (std::map<std::string, double>{{"A", 5}, {"B", -2.5}}));
    EXPECT_EQ(dropped->clockOrigins, (std::map<std::string, Origin>{{"A", Origin::manual}}));
    // A wrong value type in any map, a non-object top level, empty text or malformed JSON rejects
    // the whole text.
    for (const char* bad : {R"({"clockOffsets":{"A":"5"}})", R"({"tags":{"A":1}})", R"({"clockOrigins":{"A":1}})",
                            R"({"tags":["A"]})", R"({"clockOffsets":{"A":true}})", R"({"tags":{"A":null}})", "[]", "",
                            "{", "not json"})
        EXPECT_EQ(CameraBodies::decode(bad), std::nullopt) << bad;
}

// The encoded text decodes back to the same table. Slashes are escaped as "\/", whole numbers are
// written without ".0", and both the sections and their keys are sorted.
TEST(CameraBodiesJson, EncodesAllKeysSortedPrettyWithEscapedSlashes) {
    CameraBodies table;
    table.tags = {{"b/2", "Right/Left"}, {"a", "A"}};
    table.clockOffsets = {{"b/2", 120}, {"a", -0.5}};
    table.clockOrigins = {{"b/2", Origin::proposal}};
    const std::string text = table.encoded();
    EXPECT_EQ(CameraBodies::decode(text), table);
    EXPECT_NE(text.find("\"b\\/2\" : \"Right\\/Left\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"b\\/2\" : 120\n"), std::string::npos) << text;  // whole seconds without ".0"
    EXPECT_LT(text.find("\"clockOffsets\""), text.find("\"clockOrigins\""));
    EXPECT_LT(text.find("\"clockOrigins\""), text.find("\"tags\""));
    EXPECT_LT(text.find("\"a\" : \"A\""), text.find("\"b\\/2\" : \"Right"));
    const std::string empty = CameraBodies{}.encoded();
    // An empty table still writes all three sections.
    for (const char* key : {"\"tags\"", "\"clockOffsets\"", "\"clockOrigins\""}) EXPECT_NE(empty.find(key), std::string::npos);
}

// Maps filled in different orders, and offsets of 0.0 and -0.0, compare equal and so must hash
// alike.
TEST(CameraBodiesJson, EqualTablesHashAlike) {
    CameraBodies a, b;
    a.tags = {{"x", "1"}, {"y", "2"}};
    b.tags.emplace("y", "2");
    b.tags.emplace("x", "1");
    a.clockOffsets["x"] = 0.0;
    b.clockOffsets["x"] = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<CameraBodies>()(a), std::hash<CameraBodies>()(b));
}
