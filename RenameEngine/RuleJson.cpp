// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RuleJson.h"

#include "RenameEngine/Overloaded.h"

#include <nlohmann/json.hpp>

namespace corvane::RenameJson {
namespace {

// Puts the payload under the member "_0", the shape that both encoders here and both readers below
// share.
Value payload(Value value) {
    Value out = Value::object();
    out["_0"] = std::move(value);
    return out;
}

// Writes each extension as its stored string, so entries keep their leading dots and their case.
Value texts(const std::vector<CanonicalText>& values) {
    Value out = Value::array();
    for (const auto& value : values) out.push_back(value.str());
    return out;
}

std::vector<std::string> readTexts(const Value& value, const CodingPath& path) {
    return readArray<std::string>(value, path, [](const Value& element, const CodingPath& at) { return readString(element, at); });
}

// Parses one kind from its raw text, with failures reported under the name "FileKind".
FileKind readFileKind(const Value& value, const CodingPath& path) { return readRaw<FileKind>(value, "FileKind", path); }

}  // namespace

Value encode(const Uuid& id) { return id.text(); }

// Encodes the payload for the active case. The case name then keys the "_0" object. For example, a
// camera model condition for "X100" yields the case "cameraModel" holding {"_0":"X100"}.
Value encode(const RuleCondition& condition) {
    using C = RuleCondition;
    Value value = std::visit(Overloaded{
                                 [](const C::Kind& c) {
                                     Value kinds = Value::array();
                                     // Kinds are written in set order, as their raw texts.
                                     for (const auto kind : c.kinds) kinds.push_back(std::string(toRaw(kind)));
                                     return kinds;
                                 },
                                 [](const C::FileExtension& c) { return texts(c.extensions); },
                                 [](const C::CameraModel& c) { return Value(c.model.str()); },
                                 [](const C::BodyTag& c) { return Value(c.tag.str()); },
                                 [](const C::NameContains& c) { return encode(c.anchor); },
                             },
                             condition.condition);
    // `caseName` indexes `caseNames` by the variant index, which is the same table the reader
    // resolves names against.
    return single(condition.caseName(), payload(std::move(value)));
}

Value encode(const RuleAction& action) {
    using A = RuleAction;
    Value value = std::visit(Overloaded{
                                 [](const A::Operation& a) { return encode(a.operation); },
                                 [](const A::Protect& a) { return encode(a.block); },
                                 [](const A::Count& a) { return encode(a.counter); },
                                 [](const A::Format& a) { return encode(a.format); },
                             },
                             action.action);
    // Uses the same case-name and "_0" wrapping as conditions, keyed by the action's case names.
    return single(action.caseName(), payload(std::move(value)));
}

// Writes all four members every time, even `isEnabled`. `readRule` requires every one of them.
Value encode(const Rule& rule) {
    Value conditions = Value::array();
    for (const auto& condition : rule.conditions) conditions.push_back(encode(condition));
    Value out = Value::object();
    out["id"] = encode(rule.id);
    out["action"] = encode(rule.action);
    out["conditions"] = std::move(conditions);
    out["isEnabled"] = rule.isEnabled;
    return out;
}

// Separators are written as plain strings in list order, ahead of the rules.
Value encode(const RuleStack& stack) {
    Value rules = Value::array();
    for (const auto& rule : stack.rules) rules.push_back(encode(rule));
    Value separators = Value::array();
    for (const auto& separator : stack.separators) separators.push_back(separator);
    Value out = Value::object();
    out["separators"] = std::move(separators);
    out["rules"] = std::move(rules);
    return out;
}

Uuid readUuid(const Value& value, const CodingPath& path) {
    const std::string text = readString(value, path);
    if (const auto id = Uuid::parse(text)) return *id;
    // Reached only when the string does not parse as a UUID. The error reports the path of the
    // string.
    fail(DecodingError::Kind::dataCorrupted, "UUID", path, "Attempted to decode UUID from invalid UUID string.");
}

RuleCondition readRuleCondition(const Value& value, const CodingPath& path) {
    const auto& names = RuleCondition::caseNames();
    CodingPath at;
    // `caseMember` resolves the case from the names list and sets `at` to the path of the chosen
    // case. The number it returns is an index into `caseNames`.
    const auto [number, inner] =
        caseMember(value, "RuleCondition", std::vector<std::string_view>(names.begin(), names.end()), path, at);
    // A case without its "_0" member is rejected here, before any payload is read.
    const Value& first = requireMember(*inner, "_0", at);
    const CodingPath firstPath = appended(at, "_0");
    switch (number) {
    case 0: {
        const auto kinds = readArray<FileKind>(first, firstPath, readFileKind);
        // Duplicate kinds collapse in the set, and the order in the JSON is lost.
        return RuleCondition::kind({kinds.begin(), kinds.end()});
    }
    case 1: {
        const auto extensions = readTexts(first, firstPath);
        // Each string read here becomes a `CanonicalText` on construction.
        return RuleCondition::fileExtension({extensions.begin(), extensions.end()});
    }
    case 2: return RuleCondition::cameraModel(readString(first, firstPath));
    case 3: return RuleCondition::bodyTag(readString(first, firstPath));
    // After cases 0 to 3, this default handles case 4, `nameContains`.
    default: return RuleCondition::nameContains(readAnchor(first, firstPath));
    }
}

RuleAction readRuleAction(const Value& value, const CodingPath& path) {
    const auto& names = RuleAction::caseNames();
    CodingPath at;
    const auto [number, inner] =
        caseMember(value, "RuleAction", std::vector<std::string_view>(names.begin(), names.end()), path, at);
    const Value& first = requireMember(*inner, "_0", at);
    const CodingPath firstPath = appended(at, "_0");
    switch (number) {
    case 0: return RuleAction::operation(readOperation(first, firstPath));
    case 1: return RuleAction::protect(readBlockRef(first, firstPath));
    case 2: return RuleAction::counter(readCounter(first, firstPath));
    // The default handles case 3, `format`, which is the last alternative of `RuleAction`.
    default: return RuleAction::format(readNameFormat(first, firstPath));
    }
}

Rule readRule(const Value& value, const CodingPath& path) {
    const Value& object = requireObject(value, "Rule", path);
    // Each member is required and read with its own path appended, so an error names the failing
    // member, for example `action`.
    Uuid id = readUuid(requireMember(object, "id", path), appended(path, "id"));
    RuleAction action = readRuleAction(requireMember(object, "action", path), appended(path, "action"));
    // Conditions are decoded one by one, in JSON order, by `readRuleCondition`.
    auto conditions = readArray<RuleCondition>(requireMember(object, "conditions", path), appended(path, "conditions"),
                                               readRuleCondition);
    const bool isEnabled = readBool(requireMember(object, "isEnabled", path), appended(path, "isEnabled"));
    return Rule{id, std::move(action), std::move(conditions), isEnabled};
}

RuleStack readRuleStack(const Value& value, const CodingPath& path) {
    const Value& object = requireObject(value, "RuleStack", path);
    RuleStack stack;
    // Separators are read before rules, so a malformed separator list fails before any rule is
    // parsed.
    stack.separators = readTexts(requireMember(object, "separators", path), appended(path, "separators"));
    stack.rules = readArray<Rule>(requireMember(object, "rules", path), appended(path, "rules"), readRule);
    return stack;
}

}  // namespace corvane::RenameJson
