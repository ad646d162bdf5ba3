// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameFormat.h"

#include "RenameEngine/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unordered_set>

using namespace corvane;
using nlohmann::json;

namespace {

Counter counter(std::int64_t padding = 4) {
    Counter c;
    c.start = 1;
    c.step = 1;
    c.padding = padding;
    c.reset = CounterReset::perDay;
    c.position = InsertPosition::end();
    return c;
}

// Builds a format from the template, counter, long-night mode and hundredths flag, in that order.
// The defaults are `off` and false, the same values decoding gives when those keys are absent.
NameFormat format(CanonicalText text, Counter c = counter(), LongNight night = LongNight::off(), bool hundredths = false) {
    return NameFormat{std::move(text), std::move(c), night, hundredths};
}

// Parses the JSON text and decodes it with readNameFormat. The result holds either a format or a
// DecodingError that carries a kind and a coding path. The text must be well-formed JSON, because
// json::parse throws on anything else.
std::variant<NameFormat, DecodingError> read(const char* text) {
    return RenameJson::decode<NameFormat>(json::parse(text), RenameJson::readNameFormat);
}

// A photo whose `date` value is the given UTC time, as the caller fills it from the photo.
RenameSubject photo(int year, int month, int day, int hour, int minute = 0) {
    RenameSubject subject;
    subject.name = FileName("IMG_0001", "CR3");
    subject.folder = "/shoot";
    // With a default RenameCalendar the rendered date keeps these civil fields. The long-night
    // test shows this: a photo taken at 22:30 renders "{date:HHmm}" as "2230".
    subject.metadata.emplace(MetadataKey::date,
                             MetadataValue::date(platform::CivilTime{year, month, day, hour, minute, 0}.asUtc()));
    return subject;
}

// The JSON form of counter() without a "continues" key. Decoding this and comparing it with
// format("{name}") shows that a missing "continues" reads as false.
constexpr const char* counterJson = R"({"start":1,"step":1,"padding":4,"reset":"perDay","position":{"end":{}}})";

}  // namespace

// Changing any single field makes two formats unequal, down to the counter's position, its
// padding, the long-night case or the hundredths flag. The test also requires that all seven
// values hash differently.
TEST(NameFormat, ValuesCompareAndHashFieldByField) {
    Counter other = counter();
    other.position = InsertPosition::start();  // unused by a name format, yet part of its value
    const std::vector<NameFormat> distinct = {
        format("{date}_{counter}"),
        format("{date}-{counter}"),
        format("{date}_{counter}", other),
        format("{date}_{counter}", counter(3)),
        format("{date}_{counter}", counter(), LongNight::fixedHour(5)),
        format("{date}_{counter}", counter(), LongNight::sessions(5)),
        format("{date}_{counter}", counter(), LongNight::off(), true),
    };
    // The set must end up with seven entries, so no two of these formats may share a hash.
    std::unordered_set<std::size_t> hashes;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        // All ordered pairs are checked, so equality has to hold for i == j and fail in both
        // directions for every other pair.
        for (std::size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
        hashes.insert(std::hash<NameFormat>()(distinct[i]));
    }
    EXPECT_EQ(hashes.size(), distinct.size());

    // The template compares by canonical equivalence: a precomposed "é" equals "e" with its accent.
    const NameFormat composed = format("caff\u00e9_{counter}");
    const NameFormat decomposed = format("caffe\u0301_{counter}");
    EXPECT_EQ(composed, decomposed);
    // Equal values must hash alike, so the hash has to work on the canonical form of the template
    // rather than on its raw bytes.
    EXPECT_EQ(std::hash<NameFormat>()(composed), std::hash<NameFormat>()(decomposed));
}

TEST(NameFormat, JsonForm) {
    const NameFormat full = format("{date:yyyyMMdd}_{counter}", counter(), LongNight::sessions(3), true);
    const json written = RenameJson::encode(full);
    // Every key is written, including "continues":false inside the counter. The long night is
    // written as an object with one key naming its case, holding its payload. The comparison is
    // between parsed JSON values, so key order plays no part.
    EXPECT_EQ(written, json::parse(std::string(R"({"template":"{date:yyyyMMdd}_{counter}","counter":)") +
                                   R"({"start":1,"step":1,"padding":4,"reset":"perDay","position":{"end":{}},"continues":false},)" +
                                   R"("longNight":{"sessions":{"pauseHours":3}},"hundredths":true})"));
    // Decoding the written JSON must give back a value equal to the one that was encoded.
    const auto back = RenameJson::decode<NameFormat>(written, RenameJson::readNameFormat);
    ASSERT_TRUE(std::holds_alternative<NameFormat>(back));
    EXPECT_EQ(std::get<NameFormat>(back), full);

    // Without "longNight" and "hundredths" (or with them null) a format is `off` and false, and
    // writing it back holds both keys. Unknown keys are ignored.
    for (const std::string extra : {"", R"(,"longNight":null,"hundredths":null)", R"(,"note":"x")"}) {
        // Each extra text starts with a comma and follows the counter, so the result is always one
        // well-formed object.
        const std::string text = std::string(R"({"template":"{name}","counter":)") + counterJson + extra + "}";
        const auto decoded = read(text.c_str());
        ASSERT_TRUE(std::holds_alternative<NameFormat>(decoded)) << text;
        const auto& value = std::get<NameFormat>(decoded);
        EXPECT_EQ(value, format("{name}")) << text;
        const json rewritten = RenameJson::encode(value);
        // An absent or null long night is written back as the `off` case with an empty payload
        // object.
        EXPECT_EQ(rewritten.at("longNight"), json::parse(R"({"off":{}})"));
        EXPECT_EQ(rewritten.at("hundredths"), false);
    }
}

// The coding path lists the keys that lead to the failing value, and an empty path means the root.
// A missing "template" or "counter" fails at the root. Reset names are case-sensitive, so "PerDay"
// is dataCorrupted at counter/reset. A long night with two cases, or given as a string, is
// typeMismatch at "longNight". "sessions" without "pauseHours" is keyNotFound one level deeper.
TEST(NameFormat, ReadingFailures) {
    struct Case {
        std::string text;
        DecodingError::Kind kind;
        std::vector<std::string> path;
    };
    const std::string c = counterJson;
    const std::vector<Case> cases = {
        {R"({"counter":)" + c + "}", DecodingError::Kind::keyNotFound, {}},
        {R"({"template":"{name}"})", DecodingError::Kind::keyNotFound, {}},
        {R"({"template":5,"counter":)" + c + "}", DecodingError::Kind::typeMismatch, {"template"}},
        {R"({"template":"x","counter":{"start":1,"step":1,"padding":4,"reset":"PerDay","position":{"end":{}}}})",
         DecodingError::Kind::dataCorrupted,
         {"counter", "reset"}},
        {R"({"template":"x","counter":)" + c + R"(,"longNight":{"off":{},"fixedHour":{"_0":5}}})",
         DecodingError::Kind::typeMismatch,
         {"longNight"}},
        {R"({"template":"x","counter":)" + c + R"(,"longNight":{"sessions":{}}})",
         DecodingError::Kind::keyNotFound,
         {"longNight", "sessions"}},
        {R"({"template":"x","counter":)" + c + R"(,"longNight":"off"})", DecodingError::Kind::typeMismatch, {"longNight"}},
        {R"({"template":"x","counter":)" + c + R"(,"hundredths":1})", DecodingError::Kind::typeMismatch, {"hundredths"}},
        {R"("x")", DecodingError::Kind::typeMismatch, {}},
    };
    for (const auto& k : cases) {
        const auto decoded = read(k.text.c_str());
        ASSERT_TRUE(std::holds_alternative<DecodingError>(decoded)) << k.text;
        EXPECT_EQ(std::get<DecodingError>(decoded).kind, k.kind) << k.text;
        EXPECT_EQ(std::get<DecodingError>(decoded).codingPath, k.path) << k.text;
    }
}

// isCounterToken accepts "counter" and "contatore" in the spellings listed. It rejects a longer or
// shorter word, a leading space and the empty name.
TEST(NameFormat, CounterTokens) {
    struct Case {
        const char* name;
        bool token;
    };
    const std::vector<Case> cases = {
        {"counter", true}, {"Counter", true},  {"CONTATORE", true}, {"contatore", true}, {"counters", false},
        {"count", false},  {" counter", false}, {"", false},          {"date", false},
    };
    for (const auto& c : cases) EXPECT_EQ(NameFormat::isCounterToken(c.name), c.token) << c.name;

    EXPECT_TRUE(format("{date}_{Counter}").usesCounter());
    // A format after the colon does not stop a name from counting as a counter token.
    EXPECT_TRUE(format("{CONTATORE:3}").usesCounter());
    EXPECT_FALSE(format("{date}_{name}").usesCounter());
    EXPECT_FALSE(format("{{counter}}").usesCounter());  // literal braces, no token
    // The parts before an unclosed brace still count.
    EXPECT_TRUE(format("{counter}_{date").usesCounter());
    EXPECT_FALSE(format("x_{counter").usesCounter());
}

// A token's own integer format overrides the counter padding: "{counter:4}" with padding 2 gives
// "0007". A format that is not an integer, or is "-2", falls back to the counter padding, while
// "+2" reads as 2 and "-0" reads as 0. Padding is capped at 20 digits, and a negative value puts
// its sign before the zeros ("-005"). With no value the token becomes empty. Text outside counter
// tokens is returned as template text again, so a lone "}" comes back doubled.
TEST(NameFormat, Expansion) {
    struct Case {
        const char* what;
        const char* templateText;
        std::int64_t counterPadding;
        bool hundredths;
        std::optional<std::int64_t> value;
        const char* expanded;
    };
    const std::vector<Case> cases = {
        {"token padding", "{date}_{counter:4}", 2, false, 7, "{date}_0007"},
        {"counter padding", "{date}_{counter}", 2, false, 7, "{date}_07"},
        {"format that is no integer", "{date}_{contatore:x}", 3, false, 7, "{date}_007"},
        {"negative format", "{counter:-2}", 3, false, 7, "007"},
        {"signed formats", "{counter:+2}_{counter:-0}_{counter:0}", 3, false, 7, "07_7_7"},
        {"padding capped at 20 digits", "{counter:25}", 0, false, 7, "00000000000000000007"},
        {"padding past 64 bits capped too", "{counter:99999999999999999999}", 0, false, 7, "00000000000000000007"},
        {"negative value", "{counter:3}", 0, false, -5, "-005"},
        {"every token", "{counter}-{Counter:1}-{CONTATORE:5}", 2, false, 42, "42-42-00042"},
        {"no value", "{date}_{counter:4}", 2, false, std::nullopt, "{date}_"},
        {"no token: braces doubled again", "{{x}}_{name}_a}b", 2, false, 7, "{{x}}_{name}_a}}b"},
        {"formats kept", "{date:yyyy:MM}_{city:?=Roma}_{frame:}", 2, false, 1, "{date:yyyy:MM}_{city:?=Roma}_{frame:}"},
        {"invalid template unchanged", "{counter}_{date", 2, false, 7, "{counter}_{date"},
        {"hundredths", "{date:HHmmss}", 0, true, 1, "{date:HHmmssSS}"},
        {"hundredths through an alias", "{data:HH.mm.ss}", 0, true, 1, "{data:HH.mm.ssSS}"},
        {"hundredths on created", "{CREATED:yyyyMMdd-HHmmss}", 0, true, 1, "{CREATED:yyyyMMdd-HHmmssSS}"},
        {"fraction already there", "{created:HHmmssSSS}", 0, true, 1, "{created:HHmmssSSS}"},
        {"no format", "{date}", 0, true, 1, "{date}"},
        {"no seconds", "{modified:yyyy-MM-dd}", 0, true, 1, "{modified:yyyy-MM-dd}"},
        {"not a date variable", "{name:ss}", 0, true, 1, "{name:ss}"},
        {"hundredths off", "{date:HHmmss}", 0, false, 1, "{date:HHmmss}"},
    };
    for (const auto& c : cases) {
        // Each case gets its own counter padding and hundredths flag, with the long night off.
        const NameFormat f = format(c.templateText, counter(c.counterPadding), LongNight::off(), c.hundredths);
        EXPECT_EQ(f.render(c.value), c.expanded) << c.what;
    }

    // Literal text renders back to itself, a brace with a combining mark (no brace to the parser)
    // included.
    const RenameSubject subject = photo(2024, 5, 1, 10);
    // The context holds the subject, its name, a default calendar and no long-night day.
    const VariableContext context{subject, subject.name, RenameCalendar{}, std::nullopt};
    const std::vector<std::pair<const char*, const char*>> literals = {
        {"a{{b}}c}_{counter}", "a{b}c}_0007"},
        {"caff\u00e9 {{}}_{counter}", "caff\u00e9 {}_0007"},
        {"x{\u0301}}_{counter}", "x{\u0301}_0007"},
    };
    for (const auto& [literal, rendered] : literals) {
        const auto text = [](const char* escaped) { return json::parse(std::string("\"") + escaped + "\"").get<std::string>(); };
        std::vector<OperationIssue> issues;
        // Value 7 with the default padding of 4 gives "0007". After Template::render the doubled
        // braces become single ones. No issue may be raised.
        EXPECT_EQ(Template::render(format(text(literal)).render(std::int64_t(7)), issues, context, ""), text(rendered))
            << literal;
        EXPECT_TRUE(issues.empty()) << literal;
    }

    const NameFormat fixed = format("{date:HHmmss}_{counter:4}{{}}", counter(), LongNight::off(), true);
    // A string value goes in as given, with no padding. Hundredths and brace doubling still apply,
    // so "{{}}" stays doubled for the later template pass.
    EXPECT_EQ(fixed.render(std::string_view("#")), "{date:HHmmssSS}_#{{}}");
}

// If the format contains an "S" anywhere, or no "ss" at all, it is left unchanged. Otherwise "SS"
// is added. In every case here the last "ss" ends the string, so the "SS" ends up at the end.
TEST(NameFormat, HundredthsRule) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"yyyyMMdd-HHmmss", "yyyyMMdd-HHmmssSS"},
        {"yyyy-MM-dd", "yyyy-MM-dd"},
        {"ss.ss", "ss.ssSS"},  // the last "ss" only
        {"sss", "sssSS"},
        {"HHmmssS", "HHmmssS"},
        {"'S'HHmmss", "'S'HHmmss"},  // any S, even quoted, means a fraction is there
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NameFormat::withHundredths(in), out) << in;
}

// The start is found from the prefix, which is the template rendered up to its counter token:
// "2024-05-01_" for this photo. Names with that prefix and a following run of ASCII digits are
// candidates. The largest run plus the step is returned. In the folder, 7 and 12 match and 50 sits
// under another date, so 12+1 = 13 and 12−2 = 10. INT64_MAX plus 1 gives no start rather than
// wrapping. Runs too long for 64 bits are skipped.
TEST(NameFormat, ContinuationStart) {
    const RenameSubject may1 = photo(2024, 5, 1, 10);
    const VariableContext context{may1, may1.name, RenameCalendar{}, std::nullopt};
    const std::vector<std::string> folder = {"2024-05-01_0007", "2024-05-01_0012", "2024-04-30_0050", "notes"};
    struct Case {
        const char* what;
        const char* templateText;
        std::int64_t step;
        std::vector<std::string> existing;
        std::optional<std::int64_t> start;
    };
    const std::vector<Case> cases = {
        {"the largest number of the same prefix, plus the step", "{date}_{counter}", 1, folder, 13},
        {"a negative step", "{date}_{counter}", -2, folder, 10},
        {"no such names", "{date}_{counter}", 1, {"2024-04-30_0050", "IMG_0001"}, std::nullopt},
        {"an empty folder", "{date}_{counter}", 1, {}, std::nullopt},
        {"the text after the number is not compared", "{date}_{counter}", 1, {"2024-05-01_0007_edited"}, 8},
        {"the token's padding plays no part", "{date}_{counter:6}", 1, {"2024-05-01_12"}, 13},
        {"a prefix alone is no number", "{date}_{counter}", 1, {"2024-05-01_", "2024-05-01_x1"}, std::nullopt},
        {"a non-ASCII digit ends the run", "{date}_{counter}", 1, {"2024-05-01_1\u0663", "2024-05-01_\u0663"}, 2},
        {"a digit with a combining mark is no ASCII digit", "{date}_{counter}", 1, {"2024-05-01_45\u20e3"}, 5},
        {"a number past 64 bits is no candidate", "{date}_{counter}", 1,
         {"2024-05-01_99999999999999999999", "2024-05-01_3"}, 4},
        {"the largest 64-bit number overflows with the step", "{date}_{counter}", 1, {"2024-05-01_9223372036854775807"},
         std::nullopt},
        {"the largest 64-bit number with step 0", "{date}_{counter}", 0, {"2024-05-01_9223372036854775807"},
         INT64_MAX},
        {"a counter first: an empty prefix", "{counter}_{date}", 1, {"12_a", "7", "x3", "007b"}, 13},
        {"no counter token", "{date}_{name}", 1, folder, std::nullopt},
        {"names compared composed", "caff\u00e9_{counter}", 1, {"caffe\u0301_41"}, 42},
        {"a template that does not parse", "{date}_{counter", 1, {"{date}_{counter5"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Only the step changes between cases. The rest of the counter comes from counter().
        NameFormat f = format(c.templateText);
        f.counter.step = c.step;
        std::vector<std::string> existing;
        for (const auto& name : c.existing) existing.push_back(json::parse("\"" + name + "\"").get<std::string>());
        // The empty string is the text used for a missing value.
        EXPECT_EQ(f.continuationStart(context, "", existing), c.start) << c.what;
    }
}

TEST(NameFormat, ContinuationStartRendersLikeTheName) {
    // The prefix is the template as it renders for the file: hundredths, the missing-value text and
    // the long-night day all shape it.
    const RenameSubject night = photo(2024, 5, 2, 1, 30);
    // The long-night day of May 1 replaces the date of this 01:30 photo from May 2. The prefix
    // becomes "2024-05-01_", so only 0004 matches, giving 5.
    const VariableContext dayBefore{night, night.name, RenameCalendar{}, CalendarDay{2024, 5, 1}};
    EXPECT_EQ(format("{date}_{counter}").continuationStart(dayBefore, "", {"2024-05-01_0004", "2024-05-02_0009"}), 5);

    const VariableContext plain{night, night.name, RenameCalendar{}, std::nullopt};
    // {city} has no value here. With "nowhere" as the missing text, "nowhere_3" gives 4. With an
    // empty text, only "4" matches, giving 5, so the prefix there is empty.
    EXPECT_EQ(format("{city}_{counter}").continuationStart(plain, "nowhere", {"nowhere_3", "4"}), 4);
    EXPECT_EQ(format("{city}_{counter}").continuationStart(plain, "", {"nowhere_3", "4"}), 5);
    // Hundredths turn "ss" into "ssSS". For this photo at 01:30:00 the prefix is "0000_", so
    // "0000_8" gives 9 and "00_9" does not match.
    EXPECT_EQ(format("{date:ss}_{counter}", counter(), LongNight::off(), true).continuationStart(plain, "", {"0000_8", "00_9"}),
              9);
}

TEST(NameFormat, LongNightDatesTheWholeNight) {
    // A name format's days come from its long night over the whole batch; each file's name renders
    // with its day in place of its own date.
    const std::vector<RenameSubject> batch = {photo(2024, 5, 1, 22, 30), photo(2024, 5, 2, 1, 20), photo(2024, 5, 2, 9, 0)};
    const struct {
        LongNight night;
        std::vector<std::string> names;
    } cases[] = {
        {LongNight::off(), {"2024-05-01_2230_001", "2024-05-02_0120_002", "2024-05-02_0900_003"}},
        {LongNight::sessions(3), {"2024-05-01_2230_001", "2024-05-01_0120_002", "2024-05-02_0900_003"}},
        {LongNight::fixedHour(5), {"2024-05-01_2230_001", "2024-05-01_0120_002", "2024-05-02_0900_003"}},
    };
    for (const auto& c : cases) {
        const NameFormat f = format("{date}_{date:HHmm}_{counter:3}", counter(), c.night);
        // With `off`, each file keeps its own date. Under sessions(3), the 01:20 photo comes 2h50m
        // after the 22:30 one and takes its day, while the 09:00 photo starts a new day. Under
        // fixedHour(5), 01:20 falls before 05:00 and counts as May 1. The time of day in
        // "{date:HHmm}" stays each file's own.
        const auto days = LongNight::days(batch, f.longNight);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            std::vector<OperationIssue> issues;
            const VariableContext context{batch[i], batch[i].name, RenameCalendar{}, days[i]};
            EXPECT_EQ(Template::render(f.render(std::int64_t(i + 1)), issues, context, ""), c.names[i]);
            EXPECT_TRUE(issues.empty());
        }
    }
}
