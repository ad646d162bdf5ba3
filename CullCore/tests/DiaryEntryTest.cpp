// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CullCore/DiaryEntry.h"

#include <gtest/gtest.h>

#include <random>

using namespace corvane;

namespace {
// Builds a time point from whole seconds since the epoch; by the expectations below, 1714558830
// encodes as "2024-05-01T10:20:30Z" and 0 as "1970-01-01T00:00:00Z".
platform::TimePoint at(std::int64_t seconds) { return platform::TimePoint(std::chrono::seconds(seconds)); }
}  // namespace

// The expected lines show that keys are sorted at every level, so identity's "modified" comes
// before "size". Slashes are escaped as \/ while "à" is written as is. Absent colour, marks and
// identity are left out rather than written as null.
TEST(DiaryEntry, LinesHaveSortedKeysAndEscapedSlashes) {
    const DiaryEntry reject{DiaryEntry::Kind::marks, "/Foto/Città/DSC_1.NEF", Marks(2, LabelColor::red, Flag::reject),
                            at(1714558830), FileIdentity{24000000, 1714000000}};
    EXPECT_EQ(reject.encode(),
              R"({"identity":{"modified":1714000000,"size":24000000},"kind":"marks","marks":{"color":"red","flag":-1,"stars":2},"path":"\/Foto\/Città\/DSC_1.NEF","time":"2024-05-01T10:20:30Z"})");
    const DiaryEntry viewed{DiaryEntry::Kind::viewed, "/a/b.CR3", std::nullopt, at(1714558830), std::nullopt};
    EXPECT_EQ(viewed.encode(), R"({"kind":"viewed","path":"\/a\/b.CR3","time":"2024-05-01T10:20:30Z"})");
    // Default Marks still writes flag and stars as 0, so an unmarked entry keeps a "marks" object.
    const DiaryEntry unmarked{DiaryEntry::Kind::marks, "/a", Marks(), at(0), std::nullopt};
    EXPECT_EQ(unmarked.encode(), R"({"kind":"marks","marks":{"flag":0,"stars":0},"path":"\/a","time":"1970-01-01T00:00:00Z"})");
    const DiaryEntry forgotten{DiaryEntry::Kind::forgotten, "/a/_Scartate/b.CR3", std::nullopt, at(1714558830), std::nullopt};
    EXPECT_EQ(forgotten.encode(), R"({"kind":"forgotten","path":"\/a\/_Scartate\/b.CR3","time":"2024-05-01T10:20:30Z"})");
    // Every encoded line must decode back to an equal entry through both the direct decoder and
    // decodeGeneral.
    for (const auto& entry : {reject, viewed, unmarked, forgotten}) {
        EXPECT_EQ(DiaryEntry::decode(entry.encode()), entry);
        EXPECT_EQ(DiaryEntry::decodeGeneral(entry.encode()), entry);
    }
}

TEST(DiaryEntry, DecodingSkipsWhatIsNotALine) {
    struct Case {
        const char* line;
        bool decodes;
    };
    // A line without "marks" still decodes. One missing time or path does not. The line is also
    // refused for an unknown kind, an unknown colour, a flag of 2, fractional seconds, a space
    // instead of T, truncation, or an identity without "modified". Unknown keys with nested
    // values, extra whitespace, unescaped slashes and explicit nulls are accepted.
    const Case cases[] = {
        {R"({"kind":"marks","path":"\/a","time":"2024-05-01T10:20:30Z"})", true},  // marks left out: empty marks
        {R"({"kind":"marks","marks":{"flag":0,"stars":1},"path":"\/a"})", false},  // no time
        {R"({"kind":"marks","marks":{"flag":0,"stars":1},"time":"2024-05-01T10:20:30Z"})", false},
        {R"({"kind":"seen","path":"\/a","time":"2024-05-01T10:20:30Z"})", false},
        {R"({"kind":"marks","marks":{"color":"orange","flag":0,"stars":1},"path":"\/a","time":"2024-05-01T10:20:30Z"})", false},
        {R"({"kind":"marks","marks":{"flag":2,"stars":1},"path":"\/a","time":"2024-05-01T10:20:30Z"})", false},
        {R"({"kind":"viewed","path":"\/a","time":"2024-05-01T10:20:30.250Z"})", false},
        {R"({"kind":"viewed","path":"\/a","time":"2024-05-01 10:20:30"})", false},
        {R"({"kind":"viewed","path":"\/a","time":"2024-05-01T10:20:30Z")", false},  // cut short
        {R"({"kind":"viewed","path":"\/a","time":"2024-05-01T10:20:30Z","x":[1,{"y":null}]})", true},
        {R"( { "kind" : "viewed" , "path" : "/a" , "time" : "2024-05-01T10:20:30Z" } )", true},
        {R"({"identity":{"size":5},"kind":"marks","marks":{"flag":-1,"stars":0},"path":"\/a","time":"2024-05-01T10:20:30Z"})", false},
        {R"({"identity":null,"kind":"marks","marks":null,"path":"\/a","time":"2024-05-01T10:20:30Z"})", true},
        {"plain text", false},
        {"", false},
    };
    // The line is streamed on failure so the failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(DiaryEntry::decode(c.line).has_value(), c.decodes) << c.line;
}

// The launch replay reads lines through a direct parser; it must decide exactly as the general
// JSON decoder does, also for lines damaged in every possible way.
TEST(DiaryEntry, DirectParserAgreesWithTheGeneralDecoder) {
    const std::string seeds[] = {
        R"({"identity":{"modified":1714000000,"size":24000000},"kind":"marks","marks":{"color":"red","flag":-1,"stars":2},"path":"\/Foto\/Citt\u00e0\/\ud83d\ude00 \"q\".NEF","time":"2024-05-01T10:20:30Z"})",
        R"({"kind":"viewed","path":"\/a\/b.CR3","time":"2024-05-01T10:20:30+01:00"})",
        R"({"kind":"forgotten","path":"\/a\/_Scartate\/b.CR3","time":"2024-05-01T10:20:30Z"})",
        R"({"kind":"marks","kind":"viewed","path":"\/a","time":"2024-05-01T10:20:30Z"})",
        R"({"kind":"marks","marks":{"flag":0,"stars":-0},"path":"Città","time":"2024-05-01T10:20:30Z"})",
    };
    // A fixed seed makes the 100000 damaged lines (5 seeds times 20000) the same on every run, so
    // a failure reproduces.
    std::mt19937 random(7);
    // JSON punctuation, digits, letters from the keys and values, plus non-ASCII, invalid and
    // control bytes.
    const std::string alphabet = "{}[]\":,\\/u0123456789-+.eEZTabcdefkmnprstvxyz \xc3\xa0\xff\x01";
    for (const auto& seed : seeds) {
        EXPECT_EQ(DiaryEntry::decode(seed), DiaryEntry::decodeGeneral(seed)) << seed;
        for (int i = 0; i < 20000; ++i) {
            std::string line = seed;
            // Each copy gets 1 to 3 edits.
            const int edits = 1 + static_cast<int>(random() % 3);
            // Erasures can empty the line, and random() % line.size() would then divide by zero.
            for (int e = 0; e < edits && !line.empty(); ++e) {
                const std::size_t at = random() % line.size();
                switch (random() % 3) {
                    case 0: line[at] = alphabet[random() % alphabet.size()]; break;
                    // Removes 1 to 4 bytes; erase stops at the end of the string.
                    case 1: line.erase(at, 1 + random() % 4); break;
                    default: line.insert(at, 1, alphabet[random() % alphabet.size()]); break;
                }
            }
            // ASSERT stops at the first disagreement, so one damaged line is reported instead of
            // thousands.
            ASSERT_EQ(DiaryEntry::decode(line), DiaryEntry::decodeGeneral(line)) << line;
        }
    }
}
