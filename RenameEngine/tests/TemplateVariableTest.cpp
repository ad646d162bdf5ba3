// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameSubject.h"
#include "RenameEngine/TemplateVariable.h"

#include "platform/DateFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <thread>
#include <unordered_set>

using namespace corvane;
using V = TemplateVariable;

namespace corvane {
// gtest finds this printer by argument-dependent lookup in namespace corvane and uses it in
// failure messages. The kind's integer value indexes the names array, so the three names must stay
// in the order of Kind's enumerators.
void PrintTo(const VariableValue& value, std::ostream* out) {
    static const char* kinds[] = {"value", "missing", "invalidFormat"};
    *out << kinds[static_cast<int>(value.kind)] << "(\"" << value.text.str() << "\")";
}
}  // namespace corvane

namespace {

// The civil fields are read as UTC. Second and nanosecond default to zero, so most cases name only
// the minute.
platform::TimePoint utc(int year, int month, int day, int hour, int minute, int second = 0, int nanosecond = 0) {
    return platform::CivilTime{year, month, day, hour, minute, second, nanosecond}.asUtc();
}

// A subject with no metadata and a fixed card folder. The folder's last component, 100CANON, is
// what V::folder yields in FileValues.
RenameSubject variableSubject(std::string fullName = "IMG_1234.CR3") {
    RenameSubject s;
    s.name = FileName::fromFullName(fullName);
    s.folder = "/media/card/DCIM/100CANON";
    return s;
}

// insert_or_assign replaces an earlier value for the same key. Resolution relies on this to swap
// width from an integer to a number.
void set(RenameSubject& s, MetadataKey key, MetadataValue value) { s.metadata.insert_or_assign(key, std::move(value)); }

// Resolves one variable under a UTC calendar. The optional day is the calendar day the date tests
// move the capture date onto. The current name is the one earlier rules produced.
VariableValue valueOf(V variable, std::optional<std::string> format, const RenameSubject& s,
                      std::optional<CalendarDay> day = std::nullopt, FileName current = {}) {
    // A default FileName, with both base and extension empty, counts as not given, and the
    // subject's own name is used instead. An entirely empty current name therefore cannot be
    // passed through this helper.
    const VariableContext context{s, current.base.empty() && current.ext.empty() ? s.name : current,
                                  RenameCalendar{platform::TimeZone::utc()}, day};
    return TemplateVariables::value(variable, format, context);
}

// Shorthands for expected results. value(text) and invalid(text) carry the text that was produced.
// missingValue is the one result for no value at all.
const auto value = VariableValue::value;
const auto invalid = VariableValue::invalidFormat;
const auto missingValue = VariableValue::missing();

}  // namespace

// The enum value of each variable equals its position in allCases. The metadata variables begin at
// position 7, so a metadata key at index i is variable 7 + i.
TEST(TemplateVariable, RawValuesAndOrder) {
    ASSERT_EQ(TemplateVariables::allCases.size(), 33u);
    for (std::size_t i = 0; i < TemplateVariables::allCases.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(TemplateVariables::allCases[i]), i);
    EXPECT_EQ(toRaw(V::name), "name");
    EXPECT_EQ(toRaw(V::frame), "frame");
    EXPECT_EQ(toRaw(V::pages), "pages");
    // The metadata variables are the metadata keys, in the same order.
    for (std::size_t i = 0; i < allMetadataKeys.size(); ++i)
        EXPECT_EQ(toRaw(TemplateVariables::allCases[7 + i]), toRaw(allMetadataKeys[i]));
    EXPECT_EQ(fromRaw<V>("resolution"), V::resolution);
    // fromRaw is exact and case-sensitive. Capitalised names, Italian aliases and the non-variable
    // "counter" are accepted only by named(), or not at all.
    EXPECT_EQ(fromRaw<V>("Name"), std::nullopt);
    EXPECT_EQ(fromRaw<V>("nome"), std::nullopt);
    EXPECT_EQ(fromRaw<V>("counter"), std::nullopt);
}

// named() accepts raw names in any case and Italian aliases with or without their accent,
// precomposed or decomposed. A leading space, the empty string and the counter and text words name
// no variable.
TEST(TemplateVariable, NamesAndAliases) {
    // The base letter is followed by a combining grave accent, so the lookup must normalise before
    // it can match "città".
    const std::string decomposedCitta = "citta\u0300";
    const struct {
        std::string written;
        std::optional<V> variable;
    } cases[] = {
        {"Name", V::name},          {"NAME", V::name},       {"nome", V::name},          {"NOME", V::name},
        {"città", V::city},         {decomposedCitta, V::city}, {"CITTÀ", V::city},      {"citta", V::city},
        {"località", V::location},  {"localita", V::location}, {"data", V::date},        {"DATE", V::date},
        {"scatto", V::frame},       {"numero", V::frame},    {"tempo", V::shutter},      {"diaframma", V::aperture},
        {"corpo", V::body},         {"marca", V::make},      {"iso", V::iso},            {"album", V::album},
        {"counter", std::nullopt},  {"contatore", std::nullopt}, {"text", std::nullopt}, {"testo", std::nullopt},
        {"", std::nullopt},         {" name", std::nullopt}, {"Foo", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TemplateVariables::named(c.written), c.variable) << c.written;

    // 29 Italian names, each naming a variable; seven variables have none.
    const auto& aliases = TemplateVariables::aliases();
    // 29 alias entries name 26 distinct variables, so three entries share a variable with another;
    // scatto and numero, for instance, both give frame. 33 variables minus 26 leaves the seven
    // checked below.
    EXPECT_EQ(aliases.size(), 29u);
    std::unordered_set<V> named;
    for (const auto& [alias, variable] : aliases) named.insert(variable);
    EXPECT_EQ(named.size(), 26u);
    for (const auto variable : {V::iso, V::headline, V::width, V::height, V::fps, V::codec, V::album})
        EXPECT_FALSE(named.contains(variable)) << toRaw(variable);
}

// name yields the current base and original the subject's own base. Any format on these variables,
// even an empty one, gives invalidFormat while still carrying the computed text.
TEST(TemplateVariable, FileValues) {
    auto s = variableSubject("DSC01234-edit.ARW");
    s.bodyTag = "A7";
    // The non-empty base makes valueOf use this name. Its empty extension matters for ext below.
    const FileName renamed("Rome_trip", "");
    EXPECT_EQ(valueOf(V::name, std::nullopt, s, std::nullopt, renamed), value("Rome_trip"));
    EXPECT_EQ(valueOf(V::name, "x", s, std::nullopt, renamed), invalid("Rome_trip"));
    EXPECT_EQ(valueOf(V::name, "", s, std::nullopt, renamed), invalid("Rome_trip"));  // an empty format is a format
    EXPECT_EQ(valueOf(V::original, std::nullopt, s, std::nullopt, renamed), value("DSC01234-edit"));
    EXPECT_EQ(valueOf(V::ext, std::nullopt, s), value("ARW"));
    // ext follows the current name, and that name has no extension, so the result is missing
    // rather than ARW.
    EXPECT_EQ(valueOf(V::ext, std::nullopt, s, std::nullopt, renamed), missingValue);
    // Everything after the first dot is the extension, so a sidecar keeps "CR2.xmp" whole.
    EXPECT_EQ(valueOf(V::ext, std::nullopt, variableSubject("IMG_1.CR2.xmp")), value("CR2.xmp"));
    EXPECT_EQ(valueOf(V::folder, std::nullopt, s), value("100CANON"));
    EXPECT_EQ(valueOf(V::body, std::nullopt, s), value("A7"));
    EXPECT_EQ(valueOf(V::body, "x", s), invalid("A7"));
    // The default subject has no bodyTag.
    EXPECT_EQ(valueOf(V::body, std::nullopt, variableSubject()), missingValue);

    // A trailing slash is ignored, a colon becomes a hyphen as in text values, and a bare relative
    // name is its own folder. The root and the empty path give missing.
    const struct {
        const char* folder;
        VariableValue expected;
    } folders[] = {
        {"/shoots/Rome/", value("Rome")},
        {"/shoots/a:b", value("a-b")},
        {"Rome", value("Rome")},
        {"/", missingValue},
        {"", missingValue},
    };
    for (const auto& c : folders) {
        auto in = variableSubject();
        in.folder = c.folder;
        EXPECT_EQ(valueOf(V::folder, std::nullopt, in), c.expected) << c.folder;
    }
}

// Both width and height must be present as integers. A number-typed width of 6000 still gives
// missing. Any format, such as "4", is invalid while the text is kept.
TEST(TemplateVariable, Resolution) {
    auto s = variableSubject();
    set(s, MetadataKey::width, MetadataValue::integer(6000));
    EXPECT_EQ(valueOf(V::resolution, std::nullopt, s), missingValue);
    set(s, MetadataKey::height, MetadataValue::integer(4000));
    EXPECT_EQ(valueOf(V::resolution, std::nullopt, s), value("6000x4000"));
    EXPECT_EQ(valueOf(V::resolution, "4", s), invalid("6000x4000"));
    set(s, MetadataKey::width, MetadataValue::number(6000));
    EXPECT_EQ(valueOf(V::resolution, std::nullopt, s), missingValue);
}

// The frame is the last run of ASCII digits in the base: DSC01234-edit gives 01234, and 2024_05_01
// gives 01. A positive digit count pads with zeros or keeps the last digits ("3" on 01234 gives
// 234), and a leading plus is accepted. Zero, a negative count, non-digits, the empty string or a
// count too large to read give invalidFormat with the default digits. A name with no digits is
// missing even with a format.
TEST(TemplateVariable, FrameDigits) {
    const struct {
        const char* name;
        std::optional<std::string> format;
        VariableValue expected;
    } cases[] = {
        {"IMG_1234.CR3", std::nullopt, value("1234")},
        {"IMG_12.CR3", "4", value("0012")},
        {"IMG_12.CR3", "+4", value("0012")},
        {"DSC01234.ARW", "3", value("234")},
        {"DSC01234.ARW", "5", value("01234")},
        {"DSC01234.ARW", "0", invalid("01234")},
        {"DSC01234.ARW", "-2", invalid("01234")},
        {"DSC01234.ARW", "abc", invalid("01234")},
        {"DSC01234.ARW", "", invalid("01234")},
        {"DSC01234-edit.ARW", std::nullopt, value("01234")},
        {"2024_05_01.jpg", std::nullopt, value("01")},
        {"photo.jpg", std::nullopt, missingValue},
        {"photo.jpg", "3", missingValue},
        {"IMG_\u0661\u0662.jpg", std::nullopt, missingValue},  // only ASCII digits count
        {"IMG_7.jpg", "99999999999999999999", invalid("7")},
        // A huge digit count pads no further than a file name can reach.
        {"IMG_7.jpg", "1000000000", value(std::string(254, '0') + "7")},
    };
    // The 1000000000 case yields 254 zeros plus 7, 255 characters in all.
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(V::frame, c.format, variableSubject(c.name)), c.expected) << c.name << " " << c.format.value_or("-");

    // The digits come from the name the caller gave, whatever earlier rules made of it.
    EXPECT_EQ(valueOf(V::frame, std::nullopt, variableSubject("IMG_0042.jpg"), std::nullopt, FileName("Rome", "jpg")),
              value("0042"));
}

// Integer widths pad after the minus sign: -12 at width 4 gives -0012. "0" and "-0" mean no
// padding, but "-1" and a leading space are invalid. A width of 25 yields only 20 characters, 19
// zeros and the 7. Int64 minimum prints in full.
TEST(TemplateVariable, IntegerValues) {
    const struct {
        std::int64_t number;
        std::optional<std::string> format;
        VariableValue expected;
    } cases[] = {
        {7, std::nullopt, value("7")},
        {7, "3", value("007")},
        {7, "+3", value("007")},
        {7, "0", value("7")},
        {7, "-0", value("7")},
        {7, "-1", invalid("7")},
        {7, "x", invalid("7")},
        {7, "", invalid("7")},
        {7, " 3", invalid("7")},
        {7, "25", value("00000000000000000007")},
        {-12, "4", value("-0012")},
        {std::numeric_limits<std::int64_t>::min(), std::nullopt, value("-9223372036854775808")},
    };
    for (const auto& c : cases) {
        auto s = variableSubject();
        set(s, MetadataKey::iso, MetadataValue::integer(c.number));
        EXPECT_EQ(valueOf(V::iso, c.format, s), c.expected) << c.number << " " << c.format.value_or("-");
    }
}

// Each key has its own number style. Shutter: 0.004 is 1-250 and 0.5 is 1-2, while 0.3 stays
// decimal. Aperture: one decimal, trailing zero dropped. Focal: rounded to whole, and -0.4 gives
// 0, not -0. Duration: hours, minutes and seconds with no hour limit, and "s" gives rounded
// seconds (3725.5 gives 3726). Fps: two decimals trimmed. NaN and infinity are missing.
TEST(TemplateVariable, NumberValuesByKey) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        MetadataKey key;
        double number;
        std::optional<std::string> format;
        VariableValue expected;
    } cases[] = {
        {MetadataKey::shutter, 0.004, std::nullopt, value("1-250")},
        {MetadataKey::shutter, 0.3, std::nullopt, value("0.3")},
        {MetadataKey::shutter, 2.0, std::nullopt, value("2")},
        {MetadataKey::shutter, 0.5, std::nullopt, value("1-2")},
        {MetadataKey::shutter, 1.0 / 8000, std::nullopt, value("1-8000")},
        {MetadataKey::shutter, 1.0 / 3, std::nullopt, value("1-3")},
        {MetadataKey::shutter, 0.004, "x", invalid("1-250")},
        {MetadataKey::aperture, 2.8, std::nullopt, value("2.8")},
        {MetadataKey::aperture, 4.0, std::nullopt, value("4")},
        {MetadataKey::aperture, 5.66, std::nullopt, value("5.7")},
        {MetadataKey::aperture, 2.8, "1", invalid("2.8")},
        {MetadataKey::focal, 23.5, std::nullopt, value("24")},
        {MetadataKey::focal, 50.4, std::nullopt, value("50")},
        {MetadataKey::focal, -0.4, std::nullopt, value("0")},
        {MetadataKey::duration, 3725.4, std::nullopt, value("01-02-05")},
        {MetadataKey::duration, 3725.4, "s", value("3725")},
        {MetadataKey::duration, 3725.5, "s", value("3726")},
        {MetadataKey::duration, 3725.4, "m", invalid("01-02-05")},
        {MetadataKey::duration, 3725.4, "", invalid("01-02-05")},
        {MetadataKey::duration, 9.0, std::nullopt, value("00-00-09")},
        {MetadataKey::duration, 360000.0, std::nullopt, value("100-00-00")},
        {MetadataKey::fps, 29.97, std::nullopt, value("29.97")},
        {MetadataKey::fps, 25.0, std::nullopt, value("25")},
        {MetadataKey::fps, 23.976, std::nullopt, value("23.98")},
        {MetadataKey::fps, 2.5, std::nullopt, value("2.5")},
        {MetadataKey::fps, 25.0, "2", invalid("25")},
        {MetadataKey::fps, nan, std::nullopt, missingValue},
        {MetadataKey::focal, INFINITY, std::nullopt, missingValue},
    };
    for (const auto& c : cases) {
        auto s = variableSubject();
        set(s, c.key, MetadataValue::number(c.number));
        // The variable is found as offset 7 plus the key, the order RawValuesAndOrder checks.
        EXPECT_EQ(valueOf(static_cast<V>(7 + static_cast<int>(c.key)), c.format, s), c.expected)
            << toRaw(c.key) << " " << c.number << " " << c.format.value_or("-");
    }
    // The largest numbers are written out in full, never in exponent form.
    auto huge = variableSubject();
    set(huge, MetadataKey::fps, MetadataValue::number(-1e308));
    // 1e308 has 309 integer digits; with the sign that makes 310 characters, with no exponent and
    // no fraction.
    const auto written = valueOf(V::fps, std::nullopt, huge);
    EXPECT_EQ(written.text.str().size(), 310u);
    EXPECT_EQ(written.text.str().substr(0, 4), "-100");
}

// The capture date defaults to yyyy-MM-dd. A given day replaces the date but keeps the time, so
// 01:30:07.456 on mayFirst gives 20240501-01300745 with SS. A colon or slash in the output becomes
// a hyphen. A pattern whose output is empty or only spaces gives missing.
TEST(TemplateVariable, DateValues) {
    auto s = variableSubject();
    set(s, MetadataKey::date, MetadataValue::date(utc(2024, 5, 2, 1, 30, 7, 456'000'000)));
    set(s, MetadataKey::created, MetadataValue::date(utc(2024, 5, 2, 1, 30)));
    // The day before the 01:30 capture on 2 May, so the shot belongs to the night that began on 1
    // May.
    const CalendarDay mayFirst{2024, 5, 1};
    const struct {
        V variable;
        std::optional<std::string> format;
        std::optional<CalendarDay> day;
        VariableValue expected;
    } cases[] = {
        {V::date, std::nullopt, std::nullopt, value("2024-05-02")},
        {V::date, std::nullopt, mayFirst, value("2024-05-01")},
        {V::date, "HH:mm", mayFirst, value("01-30")},
        {V::date, "yyyyMMdd-HHmmssSS", mayFirst, value("20240501-01300745")},
        {V::date, "yyyy/MM/dd", std::nullopt, value("2024-05-02")},
        {V::date, "EEEE", std::nullopt, value("Thursday")},
        {V::date, "", std::nullopt, missingValue},
        {V::date, "'  '", std::nullopt, missingValue},
        // No instant has 30 February: the date stays.
        {V::date, std::nullopt, CalendarDay{2024, 2, 30}, value("2024-05-02")},
        // Only the capture date moves onto the long night's day.
        {V::created, std::nullopt, mayFirst, value("2024-05-02")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.variable, c.format, s, c.day), c.expected) << toRaw(c.variable) << " " << c.format.value_or("-");
    // The capture date field is no template variable.
    auto captured = variableSubject();
    captured.captureDate = utc(2024, 5, 2, 1, 30);
    EXPECT_EQ(valueOf(V::date, std::nullopt, captured), missingValue);
}

// At 23:30 UTC in May, Rome is at UTC+2, so created and modified read 01:30 on 2 May.
TEST(TemplateVariable, FileDatesUseTheRunsCalendar) {
    auto s = variableSubject();
    set(s, MetadataKey::created, MetadataValue::date(utc(2024, 5, 1, 23, 30)));
    set(s, MetadataKey::modified, MetadataValue::date(utc(2024, 5, 1, 23, 30)));
    set(s, MetadataKey::date, MetadataValue::date(utc(2024, 5, 1, 23, 30)));
    // The dereference assumes the zone database knows Europe/Rome.
    const VariableContext context{s, s.name, RenameCalendar{*platform::TimeZone::named("Europe/Rome")}, std::nullopt};
    EXPECT_EQ(TemplateVariables::value(V::created, "yyyy-MM-dd HH.mm", context), value("2024-05-02 01.30"));
    EXPECT_EQ(TemplateVariables::value(V::modified, std::nullopt, context), value("2024-05-02"));
    // Capture dates are reckoned in UTC whatever the run's calendar.
    EXPECT_EQ(TemplateVariables::value(V::date, "yyyy-MM-dd HH.mm", context), value("2024-05-01 23.30"));
}

// A slash or colon becomes a hyphen. Control characters, including CR, DEL and U+0085, are
// removed. Edge whitespace such as no-break and ideographic spaces is trimmed. Text empty after
// cleaning is missing, and the result is composed.
TEST(TemplateVariable, TextValuesAreCleaned) {
    const struct {
        std::string text;
        VariableValue expected;
    } cases[] = {
        {"Rome/Lazio", value("Rome-Lazio")},
        {"12:30", value("12-30")},
        {"two\nlines", value("twolines")},
        {"tab\there", value("tabhere")},
        {"  Rome  ", value("Rome")},
        {"\u00a0Rome\u3000", value("Rome")},
        {"   ", missingValue},
        {"", missingValue},
        {"\n\t", missingValue},
        {"Citta\u0300", value("Citt\u00e0")},
        {"Citt\u00e0/Roma\r\n", value("Citt\u00e0-Roma")},
        {"a\x7f" "b\u0085c", value("abc")},
        {"a\x7f" "b", value("ab")},
    };
    for (const auto& c : cases) {
        auto s = variableSubject();
        set(s, MetadataKey::city, MetadataValue::text(c.text));
        const auto result = valueOf(V::city, std::nullopt, s);
        EXPECT_EQ(result, c.expected) << c.text;
        // VariableValue equality ignores composition, so comparing the bytes proves the output is
        // precomposed.
        if (result.kind == VariableValue::Kind::value) {
            EXPECT_EQ(result.text.str(), c.expected.text.str()) << "composed";
        }
    }
    auto s = variableSubject();
    set(s, MetadataKey::city, MetadataValue::text("Rome"));
    // A text variable such as city accepts no format.
    EXPECT_EQ(valueOf(V::city, "upper", s), invalid("Rome"));
}

TEST(TemplateVariable, PersonNames) {
    const std::string credit = "\u00a9 Photo by mario rossi";
    const struct {
        std::string author;
        std::optional<std::string> format;
        VariableValue expected;
    } cases[] = {
        {credit, "surname", value("Rossi")},
        {credit, "initials", value("MR")},
        {credit, "joined", value("MarioRossi")},
        {credit, "Cognome", value("Rossi")},
        {credit, "INIZIALI", value("MR")},
        {credit, "unito", value("MarioRossi")},
        {credit, std::nullopt, value("\u00a9 Photo by mario rossi")},
        {credit, "full", invalid("\u00a9 Photo by mario rossi")},
        {"mario de rossi", "joined", value("MarioDeRossi")},
        {"(c) 2024 copyright : ada lovelace", "initials", value("AL")},
        {"Copyright: ada lovelace", "initials", value("CAL")},  // only the word itself is dropped
        {"\u00e9mile zola", "initials", value("\u00c9Z")},
        {"Copyright 2024", "surname", missingValue},
        {"Copyright 2024", "joined", missingValue},
        {"Copyright 2024", "initials", missingValue},
        {"photo\n2024", "joined", missingValue},
    };
    for (const auto& c : cases) {
        auto s = variableSubject();
        set(s, MetadataKey::author, MetadataValue::text(c.author));
        EXPECT_EQ(valueOf(V::author, c.format, s), c.expected) << c.author << " " << c.format.value_or("-");
    }
    // A person format belongs to the author only.
    auto s = variableSubject();
    set(s, MetadataKey::artist, MetadataValue::text("mario rossi"));
    // artist gives invalidFormat with its plain text, as these formats apply to author alone.
    EXPECT_EQ(valueOf(V::artist, "surname", s), invalid("mario rossi"));
}

TEST(TemplateVariable, Overrides) {
    auto withCity = variableSubject();
    set(withCity, MetadataKey::city, MetadataValue::text("Milan"));
    set(withCity, MetadataKey::date, MetadataValue::date(utc(2024, 5, 2, 1, 30)));
    set(withCity, MetadataKey::author, MetadataValue::text("mario rossi"));
    const auto without = variableSubject();
    const struct {
        V variable;
        std::string format;
        VariableValue withValue;
        VariableValue withoutValue;
    } cases[] = {
        {V::city, "?=Rome", value("Milan"), value("Rome")},
        {V::city, "=Rome", value("Rome"), value("Rome")},
        {V::city, "=  Rome ", value("Rome"), value("Rome")},
        {V::city, "=", value("Milan"), missingValue},
        {V::city, "?=", value("Milan"), missingValue},
        {V::city, "= \t", value("Milan"), missingValue},
        {V::city, "=a/b=c", value("a-b=c"), value("a-b=c")},
        {V::city, "x=Rome", value("Rome"), value("Rome")},
        {V::city, "x?=Rome", invalid("Milan"), value("Rome")},
        {V::date, "yyyy?=undated", value("2024"), value("undated")},
        {V::date, "yyyy=undated", value("undated"), value("undated")},
        {V::author, "initials=Ada Byron", value("AB"), value("AB")},
        {V::author, "initials?=Ada Byron", value("MR"), value("AB")},
        {V::author, "surname=Copyright 2024", missingValue, missingValue},
        {V::author, "=Ada Byron", value("Ada Byron"), value("Ada Byron")},
        {V::name, "?=nameless", value("IMG_1234"), value("IMG_1234")},
        {V::name, "x?=nameless", invalid("IMG_1234"), invalid("IMG_1234")},
    };
    // Each case runs twice: withCity has a city, date and author, and without has none.
    for (const auto& c : cases) {
        EXPECT_EQ(valueOf(c.variable, c.format, withCity), c.withValue) << toRaw(c.variable) << " " << c.format;
        EXPECT_EQ(valueOf(c.variable, c.format, without), c.withoutValue) << toRaw(c.variable) << " " << c.format << " (none)";
    }
}

TEST(VariableOverride, ParseAndFormatText) {
    using O = VariableOverride;
    const struct {
        std::string text;
        std::optional<O> parsed;
    } parses[] = {
        {"Rome", std::nullopt},
        {"", std::nullopt},
        {"=Rome", O{std::nullopt, "Rome", false}},
        {"?=Rome", O{std::nullopt, "Rome", true}},
        {"yyyy?=undated", O{"yyyy", "undated", true}},
        {"initials=Ada=Byron", O{"initials", "Ada=Byron", false}},
        {"?" "?=x", O{"?", "x", true}},
        {"=", O{std::nullopt, "", false}},
    };
    for (const auto& c : parses) EXPECT_EQ(O::parse(c.text), c.parsed) << c.text;

    // formatText removes braces from the value. An empty forced value writes only the format, and
    // with no format, nothing at all. An empty fallback still writes "?=".
    const struct {
        O override;
        std::optional<std::string> text;
    } writes[] = {
        {O{std::nullopt, "Rome", false}, "=Rome"},
        {O{"yyyy", "", true}, "yyyy?="},
        {O{std::nullopt, "{}}", false}, std::nullopt},
        {O{"yyyy", "{}", false}, "yyyy"},
        {O{std::nullopt, "", true}, "?="},
        {O{"HH", "{a}b", true}, "HH?=ab"},
    };
    for (const auto& c : writes) EXPECT_EQ(c.override.formatText(), c.text) << c.override.value.str();

    // Writing then reading gives the override back, braces aside.
    const O override{"yyyy", "undated", true};
    EXPECT_EQ(O::parse(*override.formatText()), override);
}

// Value equality and hash ignore Unicode composition but not case or kind. For overrides, an
// absent format and an empty one differ.
TEST(TemplateVariable, ValueEqualityAndHash) {
    EXPECT_EQ(value("citt\u00e0"), value("citta\u0300"));
    EXPECT_EQ(value("citt\u00e0").hash(), value("citta\u0300").hash());
    EXPECT_NE(value("a"), invalid("a"));
    EXPECT_NE(value("a"), value("A"));
    EXPECT_EQ(missingValue, missingValue);
    const std::unordered_set<VariableValue> set{value("a"), invalid("a"), missingValue, value("b")};
    EXPECT_EQ(set.size(), 4u);
    const std::unordered_set<VariableOverride> overrides{
        {std::nullopt, "", false}, {std::string(""), "", false}, {std::nullopt, "", true}, {std::nullopt, "x", false}};
    EXPECT_EQ(overrides.size(), 4u);
}

TEST(TemplateVariable, DateFormattersAreSharedAndBounded) {
    const auto utcZone = platform::TimeZone::utc();
    const auto rome = *platform::TimeZone::named("Europe/Rome");
    // The same pattern and zone give back an equal formatter handle; another zone or pattern gives
    // a different one.
    const auto first = TemplateVariables::dateFormatter("yyyy", utcZone);
    EXPECT_EQ(first, TemplateVariables::dateFormatter("yyyy", utcZone));
    EXPECT_NE(first, TemplateVariables::dateFormatter("yyyy", rome));
    EXPECT_NE(first, TemplateVariables::dateFormatter("yyyyMM", utcZone));
    // Past 64 patterns the cache starts again; a formatter already handed out keeps working.
    for (int i = 0; i < 70; ++i) TemplateVariables::dateFormatter("yyyy '" + std::to_string(i) + "'", utcZone);
    // The caller's handle outlives the cache reset.
    EXPECT_EQ(first->format(utc(2024, 1, 1, 0, 0)), "2024");
}

// Eight threads each resolve 100 patterns, 80 of them distinct, so the 64-pattern cache resets
// while other threads read it. The expected day 0N holds because t stays below 8.
TEST(TemplateVariable, ResolvesOnManyThreadsAtOnce) {
    std::vector<RenameSubject> subjects;
    for (int i = 0; i < 8; ++i) {
        auto s = variableSubject();
        set(s, MetadataKey::date, MetadataValue::date(utc(2024, 5, 1 + i, 10, 0)));
        subjects.push_back(std::move(s));
    }
    std::vector<std::string> failures(subjects.size());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < subjects.size(); ++t) {
        // t is captured by value, and each thread writes only failures[t], so the results are read
        // only after join.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                const std::string pattern = "yyyy-MM-dd '" + std::to_string(i % 80) + "'";
                const auto result = valueOf(V::date, pattern, subjects[t]);
                const std::string expected = "2024-05-0" + std::to_string(1 + t) + " " + std::to_string(i % 80);
                if (result != value(expected)) failures[t] = result.text.str() + " for " + expected;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures) EXPECT_EQ(failure, "");
}
