// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Preset.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvane;
using nlohmann::json;

namespace {

// A preset with one enabled rule that upper-cases the extension of RAW files, as a user would save it.
const char* const rawExtensionPreset = R"({
  "name" : "RAW extensions",
  "schemaVersion" : 1,
  "stack" : {
    "rules" : [
      {
        "action" : {
          "operation" : {
            "_0" : {
              "changeExtensionCase" : {
                "_0" : "upper"
              }
            }
          }
        },
        "conditions" : [
          {
            "kind" : {
              "_0" : [
                "raw"
              ]
            }
          }
        ],
        "id" : "3F2504E0-4F89-41D3-9A0C-0305E82C3301",
        "isEnabled" : true
      }
    ],
    "separators" : [
      "_",
      "-",
      " ",
      "."
    ]
  }
})";

// Builds the same preset as the JSON text above. The decoded text equals this value and reports
// version 1, and the version is part of the value. So a preset built without a version gets 1.
Preset rawExtension() {
    const Rule rule{*Uuid::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301"),
                    RuleAction::operation(RenameOperation::ChangeExtensionCase{CaseStyle::upper}),
                    {RuleCondition::kind({FileKind::raw})},
                    true};
    return Preset("RAW extensions", RuleStack{{"_", "-", " ", "."}, {rule}});
}

// Dumps the JSON to text, so these tests go through the same text decoder as a file would.
std::variant<Preset, PresetError> decodeJson(const json& document) { return Preset::decode(document.dump()); }

}  // namespace

TEST(Preset, WritesTheDocumentAndReadsItBack) {
    // The comparison is byte for byte: two-space indents, " : " between key and value, and keys in
    // sorted order at every level.
    EXPECT_EQ(Preset::encode(rawExtension()), rawExtensionPreset);
    const auto decoded = Preset::decode(rawExtensionPreset);
    ASSERT_TRUE(std::holds_alternative<Preset>(decoded));
    EXPECT_EQ(std::get<Preset>(decoded), rawExtension());
    EXPECT_EQ(std::get<Preset>(decoded).schemaVersion, 1);
    EXPECT_EQ(std::get<Preset>(decoded).hash(), rawExtension().hash());

    // Every kind of value survives a round trip; slashes stay plain.
    RuleStack stack{{"_", "/"}, {}};
    stack.rules.push_back({Uuid::random(), RuleAction::operation(RenameOperation::Insert{"{date:yyyy/MM}_", InsertPosition::start()}),
                           {RuleCondition::fileExtension({"jpg"}), RuleCondition::nameContains({"a/b", false, Occurrence::all})},
                           false});
    stack.rules.push_back({Uuid::random(), RuleAction::protect(BlockRef::text("x")), {RuleCondition::bodyTag("B")}, true});
    stack.rules.push_back({Uuid::random(),
                           RuleAction::counter(Counter{5, -2, 3, CounterReset::perDay, InsertPosition::afterBlock(BlockRef::index(1)), true}),
                           {RuleCondition::cameraModel("R5")},
                           true});
    stack.rules.push_back({Uuid::random(),
                           RuleAction::format(NameFormat{"{date:yyyy/MM/dd}_{counter}", Counter{}, LongNight::fixedHour(5), true}),
                           {},
                           true});
    // The name has a slash and a non-ASCII letter, and the rules cover each action and condition
    // kind. This checks both the text form and the round trip.
    const Preset preset("Wedding / Ceremony \u00e9", stack);
    const std::string text = Preset::encode(preset);
    // Slashes are written unescaped and "é" is written as its own bytes, not as an escape.
    EXPECT_EQ(text.find("\\/"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Wedding / Ceremony \u00e9\""), std::string::npos) << text;
    EXPECT_LT(text.find("\"name\""), text.find("\"schemaVersion\""));
    EXPECT_LT(text.find("\"schemaVersion\""), text.find("\"stack\""));
    const auto back = Preset::decode(text);
    ASSERT_TRUE(std::holds_alternative<Preset>(back));
    EXPECT_EQ(std::get<Preset>(back), preset);
    // Encoding the decoded preset must give identical text, so output does not drift over repeated
    // saves.
    EXPECT_EQ(Preset::encode(std::get<Preset>(back)), text);
}

// Every structural problem becomes `unreadable`: bad JSON, a root that is not an object, invalid
// UTF-8, a missing key, two action cases, or a file kind spelt with the wrong case. The version is
// read before the body. An integer version above the supported one gives unsupportedVersion even
// with no body, or with a name of the wrong type. A missing, text, fractional or null version is
// unreadable.
TEST(Preset, ReadingFailures) {
    const json valid = json::parse(rawExtensionPreset);
    struct Row {
        const char* what;
        std::string document;
        PresetError error;
    };
    // Copies the valid document, applies one change to the copy, and returns it as text.
    const auto with = [&](auto change) {
        json document = valid;
        change(document);
        return document.dump();
    };
    const Row rows[] = {
        {"not JSON", "{\"name\":", PresetError::unreadable()},
        {"empty", "", PresetError::unreadable()},
        {"not an object", "[1]", PresetError::unreadable()},
        {"invalid UTF-8", "{\"schemaVersion\":1,\"name\":\"\xff\"}", PresetError::unreadable()},
        {"version 2, valid body", with([](json& d) { d["schemaVersion"] = 2; }), PresetError::unsupportedVersion(2)},
        {"version 2, no body", R"({"schemaVersion":2})", PresetError::unsupportedVersion(2)},
        {"huge version", R"({"schemaVersion":9223372036854775807,"name":1})", PresetError::unsupportedVersion(INT64_MAX)},
        {"no version", with([](json& d) { d.erase("schemaVersion"); }), PresetError::unreadable()},
        {"version as text", with([](json& d) { d["schemaVersion"] = "1"; }), PresetError::unreadable()},
        {"version as fraction", with([](json& d) { d["schemaVersion"] = 1.5; }), PresetError::unreadable()},
        {"version null", with([](json& d) { d["schemaVersion"] = nullptr; }), PresetError::unreadable()},
        {"no name", with([](json& d) { d.erase("name"); }), PresetError::unreadable()},
        {"no stack", with([](json& d) { d.erase("stack"); }), PresetError::unreadable()},
        {"rule without isEnabled", with([](json& d) { d["stack"]["rules"][0].erase("isEnabled"); }), PresetError::unreadable()},
        {"two action cases",
         with([](json& d) { d["stack"]["rules"][0]["action"]["protect"] = json::parse(R"({"_0":{"index":{"_0":2}}})"); }),
         PresetError::unreadable()},
        {"unknown file kind", with([](json& d) { d["stack"]["rules"][0]["conditions"][0]["kind"]["_0"][0] = "Raw"; }),
         PresetError::unreadable()},
    };
    for (const auto& row : rows) {
        const auto decoded = Preset::decode(row.document);
        ASSERT_TRUE(std::holds_alternative<PresetError>(decoded)) << row.what;
        EXPECT_EQ(std::get<PresetError>(decoded), row.error) << row.what;
    }
    // Two errors are equal only if they have the same case and, for unsupportedVersion, the same
    // number.
    EXPECT_NE(PresetError::unsupportedVersion(2), PresetError::unsupportedVersion(3));
    EXPECT_NE(PresetError::unsupportedVersion(2), PresetError::unreadable());
}

// A preset saved by another tool may spell its whole numbers as decimals; a fraction stays an error.
TEST(Preset, SchemaVersionsSpeltAsDecimalsReadAsIntegers) {
    const struct {
        const char* version;
        std::variant<std::int64_t, PresetError> expected;
    } rows[] = {{"1.0", 1},  {"1e0", 1}, {"10E-1", 1}, {"0.0", 0}, {"2.0", PresetError::unsupportedVersion(2)},
                {"1.5", PresetError::unreadable()}, {"1e400", PresetError::unreadable()}};
    for (const auto& row : rows) {
        json document = json::parse(rawExtensionPreset);
        document.erase("schemaVersion");
        std::string text = document.dump();
        // The version is inserted as raw text just after the opening brace, so the decoder sees
        // the decimal exactly as spelt here.
        text.insert(1, std::string("\"schemaVersion\":") + row.version + ",");
        const auto decoded = Preset::decode(text);
        if (const auto* error = std::get_if<PresetError>(&row.expected)) {
            ASSERT_TRUE(std::holds_alternative<PresetError>(decoded)) << row.version;
            EXPECT_EQ(std::get<PresetError>(decoded), *error) << row.version;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Preset>(decoded)) << row.version;
        EXPECT_EQ(std::get<Preset>(decoded).schemaVersion, std::get<std::int64_t>(row.expected)) << row.version;
        EXPECT_EQ(std::get<Preset>(decoded).stack, rawExtension().stack) << row.version;
    }
}

TEST(Preset, ReadsOlderVersionsAndIgnoresUnknownKeys) {
    // Versions 0 and −3 are read and kept as given, while the stack decodes the same as in version
    // 1.
    for (const std::int64_t version : {0, -3}) {
        json document = json::parse(rawExtensionPreset);
        document["schemaVersion"] = version;
        const auto decoded = decodeJson(document);
        ASSERT_TRUE(std::holds_alternative<Preset>(decoded)) << version;
        EXPECT_EQ(std::get<Preset>(decoded).schemaVersion, version);
        EXPECT_EQ(std::get<Preset>(decoded).stack, rawExtension().stack);
        EXPECT_NE(std::get<Preset>(decoded), rawExtension());  // the version is part of the value
    }
    // Unknown keys are added at every level, from the root down to the action payload and the
    // condition. The preset must still decode equal to the original.
    json document = json::parse(rawExtensionPreset);
    document["author"] = "someone";
    document["stack"]["comment"] = true;
    document["stack"]["rules"][0]["note"] = {1, 2};
    document["stack"]["rules"][0]["action"]["operation"]["_0"]["changeExtensionCase"]["hint"] = "x";
    document["stack"]["rules"][0]["conditions"][0]["kind"]["extra"] = 1;
    const auto decoded = decodeJson(document);
    ASSERT_TRUE(std::holds_alternative<Preset>(decoded));
    EXPECT_EQ(std::get<Preset>(decoded), rawExtension());
    // A preset built without a version gets currentSchemaVersion.
    EXPECT_EQ(Preset("x", {}).schemaVersion, Preset::currentSchemaVersion);
}
