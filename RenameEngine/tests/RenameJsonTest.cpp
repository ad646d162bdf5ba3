// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvane;
using Op = RenameOperation;
using nlohmann::json;

namespace {

// Parses with nlohmann's json::parse, which throws on malformed text, so every caller passes
// well-formed JSON and only the decoding rules of RenameJson::decode with readOperation are under
// test.
std::variant<RenameOperation, DecodingError> decodeOperation(const char* text) {
    return RenameJson::decode<RenameOperation>(json::parse(text), RenameJson::readOperation);
}

// Fails the current test when the text decodes to an operation, yet still returns a default
// DecodingError. The caller's field checks then report the failure instead of std::get throwing
// bad_variant_access.
DecodingError errorOf(const char* text) {
    const auto decoded = decodeOperation(text);
    EXPECT_TRUE(std::holds_alternative<DecodingError>(decoded)) << text;
    return std::holds_alternative<DecodingError>(decoded) ? std::get<DecodingError>(decoded) : DecodingError{};
}

}  // namespace

// Pins the written shape. Each case is a one-key object named after the case. Unlabelled values
// sit under "_0" and labelled ones under their own names. Enums are lowercase strings. Positions
// and block references nest as one-key objects of their own. A case without values is an empty
// object.
TEST(RenameJson, WrittenForms) {
    EXPECT_EQ(RenameJson::encode(RenameOperation(Op::Insert{"IMG", InsertPosition::start()})),
              json::parse(R"({"insert":{"_0":"IMG","at":{"start":{}}}})"));
    EXPECT_EQ(RenameJson::encode(RenameOperation(Op::DeleteText{{"x", false, Occurrence::first}})),
              json::parse(R"({"deleteText":{"_0":{"text":"x","caseSensitive":false,"occurrence":"first"}}})"));
    // The j delimiter is needed because the pattern text contains the sequence )" which would end
    // a plain raw string early.
    EXPECT_EQ(RenameJson::encode(RenameOperation(Op::ReplaceRegex{"(\\d)", "n$1", Occurrence::last, true})),
              json::parse(R"j({"replaceRegex":{"pattern":"(\\d)","template":"n$1","occurrence":"last","caseSensitive":true}})j"));
    EXPECT_EQ(RenameJson::encode(RenameOperation(Op::MoveBlock{BlockRef::text("a"), -1})),
              json::parse(R"({"moveBlock":{"_0":{"text":{"_0":"a"}},"toIndex":-1}})"));
    EXPECT_EQ(RenameJson::encode(RenameOperation(Op::ChangeExtensionCase{CaseStyle::title})),
              json::parse(R"({"changeExtensionCase":{"_0":"title"}})"));
    EXPECT_EQ(RenameJson::encode(RenameOperation(Op::RemoveEmoji{})), json::parse(R"({"removeEmoji":{}})"));
}

// Covers one value of every case, including INT64_MIN and INT64_MAX indices, an empty anchor text
// and an empty block text. The decoded value must compare equal and hash equal, so a field dropped
// by either direction fails here.
TEST(RenameJson, EveryCaseRoundTrips) {
    const Anchor x{"x", false, Occurrence::all};
    const Anchor y{"", true, Occurrence::last};
    const std::vector<RenameOperation> operations = {
        Op::Insert{"a", InsertPosition::end()},
        Op::Insert{"a", InsertPosition::index(-7)},
        Op::Insert{"a", InsertPosition::before(x)},
        Op::Insert{"a", InsertPosition::after(y)},
        Op::Insert{"a", InsertPosition::beforeBlock(BlockRef::index(INT64_MIN))},
        Op::Insert{"a", InsertPosition::afterBlock(BlockRef::text(""))},
        Op::DeleteBlock{BlockRef::index(0)},
        Op::DeleteText{x},
        Op::DeleteCharacters{-2, 0},
        Op::DeleteBetween{x, y, true},
        Op::DeleteBefore{x, false},
        Op::DeleteAfter{y, true},
        Op::Replace{x, ""},
        Op::ReplaceRegex{"", "", Occurrence::first, false},
        Op::ReplaceBlock{BlockRef::text("b"), "c"},
        Op::ReplaceBefore{x, "d"},
        Op::ReplaceAfter{y, "e"},
        Op::MoveBlock{BlockRef::index(3), INT64_MAX},
        Op::ChangeCase{CaseStyle::lower},
        Op::CollapseWhitespace{},
        Op::RemoveAccents{},
        Op::RemoveInvalidCharacters{"-"},
        Op::Truncate{0},
        Op::RemoveEmoji{},
        Op::SetExtension{".JPG"},
        Op::ChangeExtensionCase{CaseStyle::upper},
    };
    for (const auto& operation : operations) {
        const auto decoded = RenameJson::decode<RenameOperation>(RenameJson::encode(operation), RenameJson::readOperation);
        // ASSERT returns from the test on failure, so std::get below never sees the error
        // alternative. caseName labels the failing case.
        ASSERT_TRUE(std::holds_alternative<RenameOperation>(decoded)) << operation.caseName();
        EXPECT_EQ(std::get<RenameOperation>(decoded), operation) << operation.caseName();
        EXPECT_EQ(std::get<RenameOperation>(decoded).hash(), operation.hash()) << operation.caseName();
    }
}

TEST(RenameJson, ReadingRules) {
    // Extra members are ignored; a case without values reads from any object.
    EXPECT_EQ(std::get<RenameOperation>(decodeOperation(R"({"truncate":{"maxCharacters":3},"note":1})")),
              RenameOperation(Op::Truncate{3}));
    EXPECT_EQ(std::get<RenameOperation>(decodeOperation(R"({"removeAccents":{"x":1}})")), RenameOperation(Op::RemoveAccents{}));

    // Each text must fail with this exact typeMismatch message. path is where the failing object
    // sits: empty at the top level, {"insert","at"} when the nested position object holds an
    // unknown key.
    const auto caseCount = [](const char* text, std::vector<std::string> path = {}) {
        const DecodingError error = errorOf(text);
        EXPECT_EQ(error.kind, DecodingError::Kind::typeMismatch) << text;
        EXPECT_EQ(error.description, "Invalid number of keys found, expected one.") << text;
        EXPECT_EQ(error.codingPath, path) << text;
    };
    caseCount("{}");
    // Case names match exactly. "Insert" with a capital is no known case, and an unknown key is
    // reported as a wrong key count, not as an unknown case.
    caseCount(R"({"Insert":{"_0":"a","at":{"start":{}}}})");
    caseCount(R"({"comment":"x"})");
    // Two known cases in one object fail the same count check.
    caseCount(R"({"replace":{},"truncate":{"maxCharacters":1}})");
    caseCount(R"({"insert":{"_0":"a","at":{"begin":{}}}})", {"insert", "at"});

    // A case's value must be an object even when the case carries nothing: true, null and an array
    // are type mismatches. "start" is a position case, not an operation case, so it fails at the
    // top level.
    for (const char* bad : {R"({"removeEmoji":true})", R"({"removeEmoji":null})", R"({"start":"x"})",
                            R"({"collapseWhitespace":[]})"}) {
        EXPECT_EQ(errorOf(bad).kind, DecodingError::Kind::typeMismatch) << bad;
    }
    // An absent labelled member is keyNotFound, and the member's name travels in the type field.
    const DecodingError missing = errorOf(R"({"truncate":{}})");
    EXPECT_EQ(missing.kind, DecodingError::Kind::keyNotFound);
    EXPECT_EQ(missing.type, "maxCharacters");
    // Both pattern and occurrence are absent here and pattern is the one reported, so members are
    // read in their written order and the first missing one is named.
    EXPECT_EQ(errorOf(R"({"replaceRegex":{"template":"","caseSensitive":true}})").type, "pattern");
    EXPECT_EQ(errorOf(R"({"deleteText":{"_0":{"text":"x","occurrence":"first"}}})").type, "caseSensitive");
    // Enum strings match case-sensitively. "First" is dataCorrupted, not a type mismatch.
    EXPECT_EQ(errorOf(R"({"deleteText":{"_0":{"text":"x","caseSensitive":true,"occurrence":"First"}}})").kind,
              DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(errorOf(R"({"changeCase":{"_0":"Upper"}})").kind, DecodingError::Kind::dataCorrupted);
    // null where a value is required is valueNotFound, kept apart from keyNotFound for an absent
    // key.
    EXPECT_EQ(errorOf(R"({"changeCase":{"_0":null}})").kind, DecodingError::Kind::valueNotFound);
    // Integers must fit a signed 64-bit integer.
    for (const char* number : {"9223372036854775808", "1.5", "\"3\"", "true", "9223372036854775807.0", "1e19", "-1e300"})
        EXPECT_TRUE(std::holds_alternative<DecodingError>(
            decodeOperation((std::string(R"({"truncate":{"maxCharacters":)") + number + "}}").c_str())))
            << number;
    // -9223372036854775808 is INT64_MIN and fits, while 9223372036854775808 is one past INT64_MAX
    // and fails. 9223372036854775807.0 also fails, because as a double it rounds to 2^63. 1e19 is
    // past INT64_MAX.
    EXPECT_EQ(std::get<RenameOperation>(decodeOperation(R"({"truncate":{"maxCharacters":-9223372036854775808}})")),
              RenameOperation(Op::Truncate{INT64_MIN}));
}

// Other tools write whole numbers with a decimal point or an exponent: they are the same integers.
TEST(RenameJson, IntegralNumbersReadAsIntegersWhateverTheirSpelling) {
    // Each spelling must give the exact integer. 120E-1 is 12 and -0.0 reads as 0.
    // -9223372036854775808.0 is exactly -2^63 as a double, so it fits, unlike
    // 9223372036854775807.0 in ReadingRules. 4611686018427387904e0 is 2^62.
    const struct {
        const char* number;
        std::int64_t expected;
    } rows[] = {{"12.0", 12}, {"1.2e1", 12}, {"120E-1", 12}, {"5e0", 5}, {"-3.0", -3}, {"-0.0", 0},
                {"-9223372036854775808.0", INT64_MIN}, {"4611686018427387904e0", std::int64_t{1} << 62}};
    for (const auto& row : rows) {
        const auto decoded = decodeOperation((std::string(R"({"truncate":{"maxCharacters":)") + row.number + "}}").c_str());
        ASSERT_TRUE(std::holds_alternative<RenameOperation>(decoded)) << row.number;
        EXPECT_EQ(std::get<RenameOperation>(decoded), RenameOperation(Op::Truncate{row.expected})) << row.number;
    }
    // from's 1.0 is accepted, and count's 2.25 then fails as dataCorrupted rather than
    // typeMismatch. The path names the member that failed: deleteCharacters, then count.
    const auto fraction = decodeOperation(R"({"deleteCharacters":{"from":1.0,"count":2.25}})");
    ASSERT_TRUE(std::holds_alternative<DecodingError>(fraction));
    EXPECT_EQ(std::get<DecodingError>(fraction).kind, DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(std::get<DecodingError>(fraction).codingPath, (std::vector<std::string>{"deleteCharacters", "count"}));
}
