// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RuleJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvane;
using nlohmann::json;

namespace {

// Checks the JSON form of rules: how RenameJson::encode writes conditions, actions, rules and rule
// stacks, that a stack survives an encode and decode round trip with equal value and hash, and how
// the readers reject bad input with a DecodingError whose kind, description and coding path are
// asserted. Each case of a condition, action, block reference or operation is written as an object
// with one key naming the case, holding its payload under "_0". The helpers parse text with
// nlohmann::json and pass it to RenameJson::decode along with a reader function, so the reader
// chosen decides which type is read. The fixed identifier is the id that ruleText embeds.
const Uuid ruleId = *Uuid::parse("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");

// The text is parsed before decoding, so malformed JSON text throws from json::parse instead of
// coming back as a DecodingError; only documents that parse reach the reader.
template <typename T, typename Read>
std::variant<T, DecodingError> read(const std::string& text, Read reader) {
    return RenameJson::decode<T>(json::parse(text), reader);
}

template <typename T, typename Read>
DecodingError errorOf(const std::string& text, Read reader) {
    // On an unexpected success the test fails with the input text attached, and a default
    // DecodingError is returned, so the caller's checks on kind or description still run and fail
    // instead of std::get throwing.
    const auto decoded = read<T>(text, reader);
    EXPECT_TRUE(std::holds_alternative<DecodingError>(decoded)) << text;
    return std::holds_alternative<DecodingError>(decoded) ? std::get<DecodingError>(decoded) : DecodingError{};
}

// Action and conditions are spliced in as raw JSON, and extra must start with a comma because it
// is appended right after the isEnabled member; with the defaults the result is
// {"id":...,"action":A,"conditions":[],"isEnabled":true}.
std::string ruleText(const std::string& action, const std::string& conditions = "[]", const std::string& extra = "") {
    return R"({"id":"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0","action":)" + action + R"(,"conditions":)" + conditions +
           R"(,"isEnabled":true)" + extra + "}";
}

}  // namespace

// Encoded values are compared with parsed JSON, not with strings, so key order and whitespace play
// no part.
TEST(RuleJson, WrittenForms) {
    struct Row {
        RuleCondition condition;
        const char* json;
    };
    // The kind set built as sidecar, raw comes out as raw, sidecar; extensions and camera models
    // are written exactly as given, doubled dots, mixed case and trailing spaces kept.
    const Row conditions[] = {
        {RuleCondition::kind({FileKind::sidecar, FileKind::raw}), R"({"kind":{"_0":["raw","sidecar"]}})"},
        {RuleCondition::kind({}), R"({"kind":{"_0":[]}})"},
        {RuleCondition::fileExtension({"..JPG", "cr3"}), R"({"fileExtension":{"_0":["..JPG","cr3"]}})"},
        {RuleCondition::cameraModel("EOS R5 "), R"({"cameraModel":{"_0":"EOS R5 "}})"},
        {RuleCondition::bodyTag("A"), R"({"bodyTag":{"_0":"A"}})"},
        {RuleCondition::nameContains({"x", false, Occurrence::all}),
         R"({"nameContains":{"_0":{"text":"x","caseSensitive":false,"occurrence":"all"}}})"},
    };
    // On failure the expected JSON of the row is printed with the message.
    for (const auto& row : conditions) EXPECT_EQ(RenameJson::encode(row.condition), json::parse(row.json)) << row.json;

    // Block references and operations use the same one-key wrapping, so protect of index 2 nests
    // three levels deep.
    EXPECT_EQ(RenameJson::encode(RuleAction::protect(BlockRef::index(2))), json::parse(R"({"protect":{"_0":{"index":{"_0":2}}}})"));
    EXPECT_EQ(RenameJson::encode(RuleAction::operation(RenameOperation::ChangeExtensionCase{CaseStyle::upper})),
              json::parse(R"({"operation":{"_0":{"changeExtensionCase":{"_0":"upper"}}}})"));

    const Counter counter{1, 1, 3, CounterReset::perFolder, InsertPosition::end(), false};
    // The counter and format payloads are compared with the standalone encoding of the same value,
    // so these checks fix only the outer wrapping, not the members of Counter or NameFormat.
    EXPECT_EQ(RenameJson::encode(RuleAction::counter(counter)), json({{"counter", {{"_0", RenameJson::encode(counter)}}}}));
    const NameFormat format{"{date}_{counter:3}", counter, LongNight::sessions(3), true};
    EXPECT_EQ(RenameJson::encode(RuleAction::format(format)), json({{"format", {{"_0", RenameJson::encode(format)}}}}));

    const Rule rule{ruleId, RuleAction::protect(BlockRef::text("A")), {RuleCondition::bodyTag("A")}, false};
    // The identifier is written in uppercase with hyphens, and a disabled rule writes isEnabled
    // false.
    EXPECT_EQ(RenameJson::encode(rule), json::parse(R"({"id":"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0",
        "action":{"protect":{"_0":{"text":{"_0":"A"}}}},"conditions":[{"bodyTag":{"_0":"A"}}],"isEnabled":false})"));
    EXPECT_EQ(RenameJson::encode(RuleStack{{"_", "-"}, {}}), json::parse(R"({"separators":["_","-"],"rules":[]})"));
}

// The stack covers every condition case, an empty extension, a negative block index and a disabled
// rule; random identifiers keep the check from resting on one particular id.
TEST(RuleJson, RoundTrips) {
    RuleStack stack{{"_", "-", " ", "."}, {}};
    stack.rules.push_back({Uuid::random(), RuleAction::operation(RenameOperation::Insert{"{date}_", InsertPosition::start()}),
                           {RuleCondition::kind({FileKind::raw, FileKind::image, FileKind::other}),
                            RuleCondition::fileExtension({".jpg", ""}), RuleCondition::cameraModel("M"),
                            RuleCondition::bodyTag("B"), RuleCondition::nameContains({"IMG", true, Occurrence::first})},
                           true});
    stack.rules.push_back({Uuid::random(), RuleAction::protect(BlockRef::index(-1)), {}, false});
    const auto decoded = RenameJson::decode<RuleStack>(RenameJson::encode(stack), RenameJson::readRuleStack);
    ASSERT_TRUE(std::holds_alternative<RuleStack>(decoded));
    EXPECT_EQ(std::get<RuleStack>(decoded), stack);
    // Equal values must also give equal hashes after decoding.
    EXPECT_EQ(std::get<RuleStack>(decoded).hash(), stack.hash());
}

TEST(RuleJson, ReadingRules) {
    // Members that name no case are ignored, as are other keys of the inner object and of a rule.
    EXPECT_EQ(std::get<RuleAction>(read<RuleAction>(R"({"protect":{"_0":{"index":{"_0":2}}},"note":1})", RenameJson::readRuleAction)),
              RuleAction::protect(BlockRef::index(2)));
    EXPECT_EQ(std::get<RuleCondition>(read<RuleCondition>(R"({"bodyTag":{"_0":"A","_1":"B"}})", RenameJson::readRuleCondition)),
              RuleCondition::bodyTag("A"));
    const auto withExtra = read<Rule>(ruleText(R"({"protect":{"_0":{"index":{"_0":0}}}})", "[]", R"(,"label":"x")"),
                                      RenameJson::readRule);
    ASSERT_TRUE(std::holds_alternative<Rule>(withExtra));
    EXPECT_EQ(std::get<Rule>(withExtra).id, ruleId);
    // Repeated kinds collapse; identifiers read in either case.
    EXPECT_EQ(std::get<RuleCondition>(read<RuleCondition>(R"({"kind":{"_0":["raw","raw","image"]}})", RenameJson::readRuleCondition)),
              RuleCondition::kind({FileKind::raw, FileKind::image}));
    // The same identifier in lowercase reads to the same Uuid as the uppercase constant.
    EXPECT_EQ(std::get<Rule>(read<Rule>(R"({"id":"0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0","action":{"protect":{"_0":{"index":{"_0":0}}}},
        "conditions":[],"isEnabled":true})", RenameJson::readRule)).id, ruleId);

    // Two case keys, no key at all, a lone unknown key, and two case keys again all fail alike:
    // the reader counts only keys that name a case and needs exactly one, so an unknown key is
    // tolerated only beside a single case key.
    for (const char* action : {R"({"protect":{"_0":{"index":{"_0":2}}},"format":{"_0":{}}})", "{}", R"({"note":1})",
                               R"({"operation":{"_0":{"removeEmoji":{}}},"protect":{"_0":{"index":{"_0":0}}}})"}) {
        const DecodingError error = errorOf<RuleAction>(action, RenameJson::readRuleAction);
        EXPECT_EQ(error.kind, DecodingError::Kind::typeMismatch) << action;
        EXPECT_EQ(error.description, "Invalid number of keys found, expected one.") << action;
    }
    // Case names match with letter case, so "Kind" names no case and counts as zero keys.
    for (const char* condition : {"{}", R"({"kind":{"_0":[]},"bodyTag":{"_0":"A"}})", R"({"Kind":{"_0":[]}})"})
        EXPECT_EQ(errorOf<RuleCondition>(condition, RenameJson::readRuleCondition).description,
                  "Invalid number of keys found, expected one.")
            << condition;
    // The failure names where in a larger document it happened.
    const DecodingError nested = errorOf<RuleStack>(
        R"({"separators":[],"rules":[)" + ruleText(R"({"protect":{"_0":{"index":{"_0":0}}}})") + "," +
            ruleText(R"({"protect":{"_0":{"index":{"_0":0}}}})", R"([{"bodyTag":{"_0":"A"}},{}])") + "]}",
        RenameJson::readRuleStack);
    // The path lists member names and "Index n" for array elements counted from zero: the second
    // rule's second condition, the empty object, is where reading stopped.
    EXPECT_EQ(nested.codingPath, (std::vector<std::string>{"rules", "Index 1", "conditions", "Index 1"}));

    // Only that each of these fails is checked, not the kind of the error; the nameContains
    // payload is missing its occurrence member.
    for (const char* bad : {
             R"({"kind":{"_0":["raw","RAW"]}})",    // no such file kind
             R"({"kind":{"_0":"raw"}})",            // not an array
             R"({"kind":{}})",                      // the value is required
             R"({"kind":[]})",                      // the payload is an object
             R"({"fileExtension":{"_0":["a",1]}})",  // texts only
             R"({"cameraModel":{"_0":null}})",
             R"({"nameContains":{"_0":{"text":"a","caseSensitive":true}}})",
         })
        EXPECT_TRUE(std::holds_alternative<DecodingError>(read<RuleCondition>(bad, RenameJson::readRuleCondition))) << bad;

    // Every one of the four keys of a rule is required; the identifier must be a grouped UUID.
    const std::string complete = ruleText(R"({"protect":{"_0":{"index":{"_0":0}}}})");
    // One key at a time is removed from an otherwise valid rule, so each keyNotFound is tied to
    // that key alone.
    for (const char* key : {"id", "action", "conditions", "isEnabled"}) {
        json document = json::parse(complete);
        document.erase(key);
        EXPECT_EQ(errorOf<Rule>(document.dump(), RenameJson::readRule).kind, DecodingError::Kind::keyNotFound) << key;
    }
    json badId = json::parse(complete);
    // The same hex digits without hyphens are still a JSON string, yet the text is refused, with
    // the kind dataCorrupted.
    badId["id"] = "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
    EXPECT_EQ(errorOf<Rule>(badId.dump(), RenameJson::readRule).kind, DecodingError::Kind::dataCorrupted);
    json textFlag = json::parse(complete);
    // A string "true" is not taken as a boolean, and the kind is typeMismatch.
    textFlag["isEnabled"] = "true";
    EXPECT_EQ(errorOf<Rule>(textFlag.dump(), RenameJson::readRule).kind, DecodingError::Kind::typeMismatch);
    // A stack needs both separators and rules, and separators must be an array, not a single
    // string.
    for (const char* stack : {R"({"rules":[]})", R"({"separators":[]})", R"({"separators":"_","rules":[]})"})
        EXPECT_TRUE(std::holds_alternative<DecodingError>(read<RuleStack>(stack, RenameJson::readRuleStack))) << stack;
}
