// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/CullAction.h"
#include "CullCore/CullChange.h"
#include "CullCore/FileIdentity.h"
#include "CullCore/Marks.h"
#include "CullCore/MarksJson.h"
#include "platform/Json.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fcntl.h>
#include <sys/stat.h>

#include <unordered_set>

using namespace corvane;

namespace {
// Optional colours as Marks takes them, so cases read as one call.
const auto red = std::optional<LabelColor>(LabelColor::red);
const auto blue = std::optional<LabelColor>(LabelColor::blue);
}  // namespace

// Stars stay in 0..5 both when built and when setStars is applied: 7 and 9 become 5, and -2
// becomes 0. A reject flag alone already makes marks non-empty.
TEST(Marks, StarsAreClampedWhenMadeAndApplied) {
    EXPECT_EQ(Marks(7, std::nullopt, Flag::none).stars, 5);
    EXPECT_EQ(Marks(-2, std::nullopt, Flag::none).stars, 0);
    EXPECT_EQ(Marks().applying(CullAction::setStars(9)).stars, 5);
    EXPECT_TRUE(Marks::empty().isEmpty());
    EXPECT_FALSE(Marks(0, std::nullopt, Flag::reject).isEmpty());
}

// Marks are kept when any star, colour or pick is set and the flag is not reject. Five stars and
// red are still not kept under reject.
TEST(Marks, KeptMeansMarkedAndNotRejected) {
    const std::pair<Marks, bool> cases[] = {
        {Marks(0, std::nullopt, Flag::pick), true}, {Marks(5, red, Flag::reject), false},
        {Marks::empty(), false},                    {Marks(0, blue, Flag::none), true},
        {Marks(1, std::nullopt, Flag::none), true},
    };
    for (const auto& [marks, kept] : cases) EXPECT_EQ(marks.isKept(), kept) << marks.stars;
}

// Toggling a colour removes the same colour, replaces a different one and sets it when none is
// there; stars and flag stay. setFlag changes only the flag.
TEST(Marks, ApplyingAColourTogglesItOnOnePhoto) {
    const auto action = CullAction::toggleColor(LabelColor::red);
    EXPECT_EQ(Marks(2, red, Flag::pick).applying(action), Marks(2, std::nullopt, Flag::pick));
    EXPECT_EQ(Marks(2, blue, Flag::pick).applying(action), Marks(2, red, Flag::pick));
    EXPECT_EQ(Marks().applying(action), Marks(0, red, Flag::none));
    EXPECT_EQ(Marks(3, red, Flag::none).applying(CullAction::setFlag(Flag::reject)), Marks(3, red, Flag::reject));
}

// Colour names are case-sensitive and unknown ones are refused; raw flag -1 is reject, and 2 is
// unknown.
TEST(Marks, RawValues) {
    EXPECT_EQ(fromRaw<LabelColor>("purple"), LabelColor::purple);
    EXPECT_FALSE(fromRaw<LabelColor>("Red"));
    EXPECT_FALSE(fromRaw<LabelColor>("orange"));
    EXPECT_EQ(fromRaw<Flag>(-1), Flag::reject);
    EXPECT_FALSE(fromRaw<Flag>(2));
    EXPECT_EQ(toRaw(LabelColor::yellow), "yellow");
    // Equal marks hash and compare equal, so three insertions leave 2 elements.
    std::unordered_set<Marks> set = {Marks(1, red, Flag::none), Marks(1, red, Flag::none), Marks(1, blue, Flag::none)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(MarksJson, EncodesWithoutAMissingColour) {
    // With no colour the "color" key is left out; keys come out sorted.
    EXPECT_EQ(platform::Json::compact(MarksJson::encode(Marks(3, std::nullopt, Flag::pick))), R"({"flag":1,"stars":3})");
    EXPECT_EQ(platform::Json::compact(MarksJson::encode(Marks(0, red, Flag::reject))),
              R"({"color":"red","flag":-1,"stars":0})");
}

// decodeMarks refuses an unknown colour, a missing flag, flag 3 and stars given as a string. It
// ignores extra keys. It does not clamp, so stars 9 stays 9.
TEST(MarksJson, DecodingRules) {
    struct Case {
        const char* json;
        std::optional<Marks> marks;
    };
    const Case cases[] = {
        {R"({"flag":-1,"stars":0})", Marks(0, std::nullopt, Flag::reject)},
        {R"({"color":"orange","flag":0,"stars":1})", std::nullopt},
        {R"({"color":"red","stars":2})", std::nullopt},
        {R"({"flag":0,"stars":9})", Marks::unclamped(9, std::nullopt, Flag::none)},
        {R"({"flag":3,"stars":1})", std::nullopt},
        {R"({"flag":1,"stars":1,"other":"x"})", Marks(1, std::nullopt, Flag::pick)},
        {R"({"flag":1,"stars":"1"})", std::nullopt},
    };
    for (const auto& c : cases) {
        nlohmann::json value;
        // ASSERT keeps malformed test JSON from reaching decodeMarks.
        ASSERT_TRUE(platform::Json::parse(c.json, value));
        EXPECT_EQ(MarksJson::decodeMarks(value), c.marks) << c.json;
    }
}

TEST(CullChange, InvertingSwapsBeforeAndAfterInOrder) {
    // inverted swaps before and after in each item and keeps item order, so inverting twice gives
    // back the original.
    const CullChange change{{{"/a", Marks(), Marks(0, std::nullopt, Flag::pick)}, {"/b", Marks(0, red, Flag::none), Marks()}}};
    const CullChange inverse = change.inverted();
    ASSERT_EQ(inverse.items.size(), 2u);
    EXPECT_EQ(inverse.items[0], (CullChange::Item{"/a", Marks(0, std::nullopt, Flag::pick), Marks()}));
    EXPECT_EQ(inverse.items[1], (CullChange::Item{"/b", Marks(), Marks(0, red, Flag::none)}));
    EXPECT_EQ(inverse.inverted(), change);
}

TEST(FileIdentity, ModifiedIsTheFloorOfTheExactTime) {
    corvane::testing::TempDir dir;
    const std::string file = dir.write("a.NEF", "123");
    // Sets both access and modification time through utimensat; returns false if the filesystem
    // refuses.
    auto setTime = [&](time_t seconds, long nanoseconds) {
        const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
        return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
    };
    // The file holds "123", so size 3, and 1000.9 s floors to 1000.
    ASSERT_TRUE(setTime(1000, 900'000'000));
    EXPECT_EQ(FileIdentity::ofFile(file), (FileIdentity{3, 1000}));
    // Half a second before 1970 is the whole second -1.
    if (setTime(-1, 500'000'000)) {
        EXPECT_EQ(FileIdentity::ofFile(file)->modified, -1);
    }
    // Repeated reads agree, and a missing file gives no identity.
    EXPECT_EQ(FileIdentity::ofFile(file), FileIdentity::ofFile(file));
    EXPECT_FALSE(FileIdentity::ofFile(dir.path() + "/missing.NEF"));
}
