// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameSubject.h"
#include "RenameEngine/Template.h"

#include <gtest/gtest.h>

#include <ostream>
#include <unordered_set>

using namespace corvane;
using Part = TemplatePart;

namespace corvane {
// Tests Template parsing and rendering: parse splits text into literal and variable parts and
// flags unclosed braces, and render fills variables from a VariableContext built on a sample
// subject, appending issues for unknown, missing or badly formatted variables. The PrintTo
// overloads let GoogleTest print TemplatePart and OperationIssue values in failure messages, a
// part as text("...") or variable("name", "format") and an issue as its numeric kind and variable.
// The render helper pairs the rendered text with its issues; the sample subject is IMG_1234.CR3 in
// /shoots/Rome with a date and a model, but no city or lens.
void PrintTo(const TemplatePart& part, std::ostream* out) {
    if (const auto* text = std::get_if<TemplatePart::Text>(&part.part)) {
        *out << "text(\"" << text->text.str() << "\")";
        return;
    }
    const auto& variable = std::get<TemplatePart::Variable>(part.part);
    *out << "variable(\"" << variable.name.str() << "\"";
    if (variable.format) *out << ", \"" << variable.format->str() << "\"";
    *out << ")";
}
void PrintTo(const OperationIssue& issue, std::ostream* out) {
    *out << "issue(" << static_cast<int>(issue.kind) << ", \"" << issue.variable.str() << "\")";
}
}  // namespace corvane

namespace {

// The date is 2024-05-01 10:20:30 UTC and the model EOS R5; insert_or_assign overwrites any value
// already held for a key.
RenameSubject shootSubject() {
    RenameSubject s;
    s.name = FileName::fromFullName("IMG_1234.CR3");
    s.folder = "/shoots/Rome";
    s.metadata.insert_or_assign(MetadataKey::date,
                                MetadataValue::date(platform::CivilTime{2024, 5, 1, 10, 20, 30, 0}.asUtc()));
    s.metadata.insert_or_assign(MetadataKey::model, MetadataValue::text("EOS R5"));
    return s;
}

struct Rendered {
    std::string text;
    std::vector<OperationIssue> issues;
};

// The context pairs the subject with its own name and leaves its last member empty; the default
// missing text is empty, so a missing value renders as nothing.
Rendered render(std::string_view text, std::string_view missingText = "", const RenameSubject& subject = shootSubject()) {
    Rendered out;
    const VariableContext context{subject, subject.name, RenameCalendar{}, std::nullopt};
    out.text = Template::render(text, out.issues, context, missingText);
    return out;
}

// These are the issue factories taking a variable name, while invalidTemplate is a ready issue
// value.
const auto missing = OperationIssue::missingVariable;
const auto unknown = OperationIssue::unknownVariable;
const auto badFormat = OperationIssue::invalidFormat;
const auto invalidTemplate = OperationIssue::invalidTemplate();

}  // namespace

TEST(Template, Parsing) {
    // A lone } is literal, }} gives one }, and {{ gives one {. An unclosed { keeps the rest as
    // text and marks the template invalid, while parts before it stay variables. A name runs to
    // the first }, so {a{b}c} gives variable a{b and text c}; the first colon splits name from
    // format, and {date:} gives an empty format, unlike {date}.
    const struct {
        std::string text;
        std::vector<TemplatePart> parts;
        bool valid;
    } cases[] = {
        {"", {}, true},
        {"{{date}}", {Part::text("{date}")}, true},
        {"a}b", {Part::text("a}b")}, true},
        {"a}}b", {Part::text("a}b")}, true},
        {"}}}", {Part::text("}}")}, true},
        {"{name", {Part::text("{name")}, false},
        {"{", {Part::text("{")}, false},
        {"x{name}{y", {Part::text("x"), Part::variable("name"), Part::text("{y")}, false},
        {"{date}_{frame}", {Part::variable("date"), Part::text("_"), Part::variable("frame")}, true},
        {"{date:yyyy:MM}", {Part::variable("date", "yyyy:MM")}, true},
        {"{date:}", {Part::variable("date", "")}, true},
        {"{date}", {Part::variable("date")}, true},
        {"{a{b}c}", {Part::variable("a{b"), Part::text("c}")}, true},
        {"{}", {Part::variable("")}, true},
        {"{:x}", {Part::variable("", "x")}, true},
        {"{a}{b}", {Part::variable("a"), Part::variable("b")}, true},
        {"{{{a}}}", {Part::text("{"), Part::variable("a"), Part::text("}")}, true},
        {"{{{a}", {Part::text("{"), Part::variable("a")}, true},
        // A brace carrying a combining mark is a letter like any other.
        {"{\u0301a}", {Part::text("{\u0301a}")}, true},
        {"{a}\u0301}", {Part::variable("a}\u0301")}, true},
        {"{a}\u0301", {Part::text("{a}\u0301")}, false},
        {"{a\u0301}", {Part::variable("a\u0301")}, true},
    };
    for (const auto& c : cases) {
        const Template parsed = Template::parse(c.text);
        EXPECT_EQ(parsed.parts, c.parts) << c.text;
        EXPECT_EQ(parsed.isValid, c.valid) << c.text;
        // The constructor from text must give the same template as parse.
        EXPECT_EQ(Template(c.text), parsed) << c.text;
    }
}

TEST(Template, ValueSemantics) {
    // Only variable parts count; escaped braces leave text parts alone.
    EXPECT_TRUE(Template::parse("x{date}").hasVariables());
    EXPECT_FALSE(Template::parse("{{date}}").hasVariables());
    EXPECT_FALSE(Template::parse("").hasVariables());

    // An absent format differs from an empty one; names compare as canonically equivalent texts.
    EXPECT_NE(Part::variable("date"), Part::variable("date", ""));
    EXPECT_NE(Part::text("date"), Part::variable("date"));
    EXPECT_EQ(Part::variable("citt\u00e0"), Part::variable("citta\u0300"));
    EXPECT_EQ(Part::variable("citt\u00e0").hash(), Part::variable("citta\u0300").hash());
    Template invalid = Template::parse("{name");
    Template valid = invalid;
    valid.isValid = true;
    // The validity flag takes part in equality.
    EXPECT_NE(invalid, valid);
    // Of the six entries, {a} appears twice, {a} and {a:} differ by absent and empty format, and
    // the two copies of {name} differ only in the flag, so five remain, which also needs a hash
    // that agrees with equality.
    const std::unordered_set<Template> set{Template::parse("{a}"), Template::parse("{a:}"), Template::parse("a"), invalid, valid,
                                           Template::parse("{a}")};
    EXPECT_EQ(set.size(), 5u);

    // text and testo match in any letter case, but not with a trailing space, in other spellings
    // or when empty.
    for (const char* token : {"text", "TEXT", "Testo", "testo"}) EXPECT_TRUE(Template::isTextToken(token)) << token;
    for (const char* other : {"text ", "txt", "", "name"}) EXPECT_FALSE(Template::isTextToken(other)) << other;
}

TEST(Template, Rendering) {
    // Unknown names stay as written with an unknownVariable issue, the counter token included; the
    // text token gives its format trimmed of surrounding whitespace; names match in any letter
    // case and under the names data, nome and Città as well; name with x and model with upper keep
    // the value and report invalidFormat; ?= supplies a value for a missing city with no issue.
    const struct {
        std::string text;
        std::string rendered;
        std::vector<OperationIssue> issues;
    } cases[] = {
        {"", "", {}},
        {"{date}_{frame}", "2024-05-01_1234", {}},
        {"{{date}}", "{date}", {}},
        {"{name", "{name", {invalidTemplate}},
        {"x{name}{y", "x{name}{y", {invalidTemplate}},
        {"{}", "{}", {unknown("")}},
        {"{Foo:bar}", "{Foo:bar}", {unknown("Foo")}},
        {"{counter}", "{counter}", {unknown("counter")}},
        {"{counter:3}_{name}", "{counter:3}_IMG_1234", {unknown("counter")}},
        {"{TEXT: hello world }", "hello world", {}},
        {"{testo:\tciao}", "ciao", {}},
        {"{text}", "", {}},
        {"{text:}", "", {}},
        {"a{text: }b", "ab", {}},
        {"{DATE}", "2024-05-01", {}},
        {"{data}", "2024-05-01", {}},
        {"{Città}", "", {missing("city")}},
        {"{name:x}", "IMG_1234", {badFormat("name")}},
        {"{model:upper}", "EOS R5", {badFormat("model")}},
        {"{city:?=Rome}_{nome}", "Rome_IMG_1234", {}},
        {"{date:yyyy}/{date:MM}", "2024/05", {}},  // literal text is never cleaned
        {"{x}{name}{y:1}", "{x}IMG_1234{y:1}", {unknown("x"), unknown("y")}},
        {"{city}{lens}{name}", "IMG_1234", {missing("city"), missing("lens")}},
    };
    // Every case renders with the default empty missing text.
    for (const auto& c : cases) {
        const auto result = render(c.text);
        EXPECT_EQ(result.text, c.rendered) << c.text;
        EXPECT_EQ(result.issues, c.issues) << c.text;
    }
}

TEST(Template, MissingValuesTakeOneSeparatorWithThem) {
    // With no missing text, a missing value drops one separator next to it, such as _, - , . or a
    // space: the one right after it, even when it comes from the next rendered piece, or the one
    // before it when it ends the text. An empty piece between keeps looking, a piece starting with
    // another character stops, and adjacent missing values take one separator together. A
    // separator joined by a combining mark or a prepended sign is no longer a lone separator and
    // stays.
    const struct {
        std::string text;
        std::string rendered;
    } cases[] = {
        {"{city}_{name}", "IMG_1234"},
        {"{name}_{city}", "IMG_1234"},
        {"{name}_{city}_{model}", "IMG_1234_EOS R5"},
        {"{name} - {city}", "IMG_1234 -"},
        {"{name}-{city}.{model}", "IMG_1234-EOS R5"},
        {"{city}", ""},
        {"_{city}_", "_"},
        {"{city}__{name}", "_IMG_1234"},
        {"{city}{text:_x}", "x"},
        {"{city}{text}_x", "x"},         // an empty piece keeps the gap open
        {"{city}x_{name}", "x_IMG_1234"},  // a piece that starts otherwise closes it
        {"{name}_{city}{lens}_x", "IMG_1234_x"},
        {"{name}_{city}_\u0301x", "IMG_1234__\u0301x"},  // a separator with a mark is no separator
        {"{text:\u00e9_}{city}", "\u00e9"},
        {"{text:\u0600_}{city}", "\u0600_"},  // a prepended sign makes one character with the separator
    };
    for (const auto& c : cases) EXPECT_EQ(render(c.text).text, c.rendered) << c.text;

    // With a missing-value text, nothing is removed and the issue is still raised.
    const auto withText = render("{name}_{city}", "unknown");
    EXPECT_EQ(withText.text, "IMG_1234_unknown");
    EXPECT_EQ(withText.issues, std::vector<OperationIssue>{missing("city")});
}

TEST(Template, IssuesFollowThoseAlreadyThere) {
    const auto subject = shootSubject();
    const VariableContext context{subject, subject.name, RenameCalendar{}, std::nullopt};
    std::vector<OperationIssue> issues{OperationIssue::protectedBlock()};
    // With ? as the missing text the city renders as ?, name with format 1 keeps the name with
    // invalidFormat, and {x} stays literal.
    EXPECT_EQ(Template::render("{city}{name:1}{x}", issues, context, "?"), "?IMG_1234{x}");
    // render appends to the vector it is given, after the protectedBlock already there, in
    // template order.
    EXPECT_EQ(issues, (std::vector<OperationIssue>{OperationIssue::protectedBlock(), missing("city"), badFormat("name"),
                                                   unknown("x")}));
}

TEST(Template, TransformAppliesToInsertedValuesOnly) {
    const auto subject = shootSubject();
    const VariableContext context{subject, subject.name, RenameCalendar{}, std::nullopt};
    const auto bracket = [](std::string_view value) { return "[" + std::string(value) + "]"; };
    std::vector<OperationIssue> issues;
    // The transform wraps only values from variables, text tokens and the missing text; literal
    // template text such as $1_ and the unknown {x} pass untouched.
    EXPECT_EQ(Template::render("$1_{name}_{text:a}_{city}_{x}", issues, context, "none", bracket),
              "$1_[IMG_1234]_[a]_[none]_{x}");
    issues.clear();
    // A value whose format is refused is still transformed.
    EXPECT_EQ(Template::render("{name:q}", issues, context, "", bracket), "[IMG_1234]");
    EXPECT_EQ(issues, std::vector<OperationIssue>{badFormat("name")});
    issues.clear();
    // An invalid template is returned as written, with no transform applied.
    EXPECT_EQ(Template::render("{name", issues, context, "", bracket), "{name");
}
