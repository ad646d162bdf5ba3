// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/RenameJson.h"

#include "RenameEngine/Overloaded.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace corvane::RenameJson {
namespace {

// Builds a JSON object from key/value pairs; a repeated key keeps the last value.
Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    Value out = Value::object();
    for (const auto& [key, value] : members) out[key] = value;
    return out;
}

std::string typeName(const Value& value) { return value.type_name(); }

}  // namespace

// Every reader failure goes through here; the thrown `Failure` travels up to `decode`, so the
// first problem ends the whole read.
void fail(DecodingError::Kind kind, std::string_view type, const CodingPath& path, std::string description) {
    throw Failure(DecodingError{kind, std::string(type), path, std::move(description)});
}

// The path element for an array element, e.g. "Index 3".
std::string indexKey(std::size_t index) { return "Index " + std::to_string(index); }

// Returns the element count for callers that loop over `element`, which does no bounds check of
// its own.
std::size_t requireArray(const Value& value, const CodingPath& path) {
    if (!value.is_array())
        fail(DecodingError::Kind::typeMismatch, "Array", path, "Expected to decode Array<Any> but found " + typeName(value) + ".");
    return value.size();
}

const Value& element(const Value& array, std::size_t index) { return array[index]; }

Value single(std::string_view caseName, Value payload) {
    Value out = Value::object();
    out[std::string(caseName)] = std::move(payload);
    return out;
}

// Counts how many of the case names appear as keys; keys that are not case names are ignored. Zero
// or several case keys fail at the object's own path. For example, {"index":{"_0":2},"note":1}
// finds case 0 with payload path ending in "index". The payload must be an object even for cases
// with no values, so such cases are written as {}.
std::pair<std::size_t, const Value*> caseMember(const Value& value, std::string_view type,
                                                const std::vector<std::string_view>& names, const CodingPath& path,
                                                CodingPath& payloadPath) {
    const Value& object = requireObject(value, type, path);
    std::size_t found = names.size();
    std::size_t count = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (object.contains(std::string(names[i]))) {
            found = i;
            ++count;
        }
    }
    // When nothing matched, `found` still equals `names.size()`, but `fail` never returns, so the
    // lookup below only runs with a valid index.
    if (count != 1) fail(DecodingError::Kind::typeMismatch, type, path, std::string(caseCountDescription));
    // Set before the payload check so that a non-object payload is reported under the case key.
    payloadPath = appended(path, names[found]);
    const Value& payload = object.at(std::string(names[found]));
    requireObject(payload, type, payloadPath);
    return {found, &payload};
}

CodingPath appended(const CodingPath& path, std::string_view key) {
    CodingPath out = path;
    out.emplace_back(key);
    return out;
}

const Value& requireObject(const Value& value, std::string_view type, const CodingPath& path) {
    if (!value.is_object())
        fail(DecodingError::Kind::typeMismatch, type, path, "Expected to decode a dictionary but found " + typeName(value) + ".");
    return value;
}

// A missing key fails as keyNotFound at the object's path. A null value fails as valueNotFound at
// the path extended with the key. In both, the key is reported as the type.
const Value& requireMember(const Value& object, std::string_view key, const CodingPath& path) {
    const auto found = object.find(std::string(key));
    if (found == object.end())
        fail(DecodingError::Kind::keyNotFound, key, path, "No value associated with key \"" + std::string(key) + "\".");
    if (found->is_null())
        fail(DecodingError::Kind::valueNotFound, key, appended(path, key), "Expected a value but found null instead.");
    return *found;
}

std::string readString(const Value& value, const CodingPath& path) {
    if (!value.is_string())
        fail(DecodingError::Kind::typeMismatch, "String", path, "Expected to decode String but found " + typeName(value) + ".");
    return value.get<std::string>();
}

// The library reports every integer as is_number_integer, so unsigned values are excluded from the
// first branch and range-checked separately: 2^63 and above fail as dataCorrupted.
std::int64_t readInteger(const Value& value, const CodingPath& path) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(unsignedValue);
        fail(DecodingError::Kind::dataCorrupted, "Int", path, "Parsed JSON number does not fit in Int.");
    }
    if (value.is_number_float()) {
        // Another tool may write 1 as 1.0 or 5 as 5e0: an integral number is an integer however it
        // is spelt. 2^63 is the first double past the range; every double below it is exact.
        const double number = value.get<double>();
        constexpr double limit = 9223372036854775808.0;
        // A fraction such as 1.5 fails. NaN fails the truncation test, and infinities fail the
        // range test. For example, 5e0 becomes 5 and -2^63 is accepted exactly.
        if (std::trunc(number) == number && number >= -limit && number < limit) return static_cast<std::int64_t>(number);
        fail(DecodingError::Kind::dataCorrupted, "Int", path, "Parsed JSON number is not an integer that fits in Int.");
    }
    // Strings, booleans, null, arrays and objects end here as typeMismatch.
    fail(DecodingError::Kind::typeMismatch, "Int", path, "Expected to decode Int but found " + typeName(value) + ".");
}

bool readBool(const Value& value, const CodingPath& path) {
    if (!value.is_boolean())
        fail(DecodingError::Kind::typeMismatch, "Bool", path, "Expected to decode Bool but found " + typeName(value) + ".");
    return value.get<bool>();
}

// Enumerations without payloads are written as their raw strings; `readRaw` maps them back with
// `fromRaw`.
Value encode(Occurrence occurrence) { return std::string(toRaw(occurrence)); }
Value encode(CaseStyle style) { return std::string(toRaw(style)); }

// All three members are written because `readAnchor` requires each of them.
Value encode(const Anchor& anchor) {
    return object({{"text", anchor.text.str()}, {"caseSensitive", anchor.caseSensitive}, {"occurrence", encode(anchor.occurrence)}});
}

// Written as the "index" or "text" case with its value under "_0", the same order and names
// `readBlockRef` expects.
Value encode(const BlockRef& ref) {
    if (const auto* index = std::get_if<BlockRef::Index>(&ref.ref)) return single("index", object({{"_0", index->value}}));
    return single("text", object({{"_0", std::get<BlockRef::Text>(ref.ref).value.str()}}));
}

// The "start" and "end" cases get an empty object payload, because `caseMember` rejects a case
// whose payload is not an object.
Value encode(const InsertPosition& position) {
    return std::visit(
        Overloaded{
            [](const InsertPosition::Start&) { return single("start", Value::object()); },
            [](const InsertPosition::End&) { return single("end", Value::object()); },
            [](const InsertPosition::Index& index) { return single("index", object({{"_0", index.value}})); },
            [](const InsertPosition::Before& before) { return single("before", object({{"_0", encode(before.anchor)}})); },
            [](const InsertPosition::After& after) { return single("after", object({{"_0", encode(after.anchor)}})); },
            [](const InsertPosition::BeforeBlock& block) { return single("beforeBlock", object({{"_0", encode(block.block)}})); },
            [](const InsertPosition::AfterBlock& block) { return single("afterBlock", object({{"_0", encode(block.block)}})); },
        },
        position.place);
}

// The outer key comes from `caseName()`, so it follows the variant index. Each payload's keys must
// match those `readOperation` requires for the same case number.
Value encode(const RenameOperation& operation) {
    using Op = RenameOperation;
    const Value payload = std::visit(
        Overloaded{
            [](const Op::Insert& op) { return object({{"_0", op.text.str()}, {"at", encode(op.at)}}); },
            [](const Op::DeleteBlock& op) { return object({{"_0", encode(op.block)}}); },
            [](const Op::DeleteText& op) { return object({{"_0", encode(op.anchor)}}); },
            [](const Op::DeleteCharacters& op) { return object({{"from", op.from}, {"count", op.count}}); },
            [](const Op::DeleteBetween& op) {
                return object({{"_0", encode(op.first)}, {"_1", encode(op.second)}, {"inclusive", op.inclusive}});
            },
            [](const Op::DeleteBefore& op) { return object({{"_0", encode(op.anchor)}, {"inclusive", op.inclusive}}); },
            [](const Op::DeleteAfter& op) { return object({{"_0", encode(op.anchor)}, {"inclusive", op.inclusive}}); },
            [](const Op::Replace& op) { return object({{"_0", encode(op.anchor)}, {"with", op.with.str()}}); },
            [](const Op::ReplaceRegex& op) {
                // The field `replacementTemplate` is written under the key "template".
                return object({{"pattern", op.pattern.str()},
                               {"template", op.replacementTemplate.str()},
                               {"occurrence", encode(op.occurrence)},
                               {"caseSensitive", op.caseSensitive}});
            },
            [](const Op::ReplaceBlock& op) { return object({{"_0", encode(op.block)}, {"with", op.with.str()}}); },
            [](const Op::ReplaceBefore& op) { return object({{"_0", encode(op.anchor)}, {"with", op.with.str()}}); },
            [](const Op::ReplaceAfter& op) { return object({{"_0", encode(op.anchor)}, {"with", op.with.str()}}); },
            [](const Op::MoveBlock& op) { return object({{"_0", encode(op.block)}, {"toIndex", op.toIndex}}); },
            [](const Op::ChangeCase& op) { return object({{"_0", encode(op.style)}}); },
            [](const Op::CollapseWhitespace&) { return Value::object(); },
            [](const Op::RemoveAccents&) { return Value::object(); },
            [](const Op::RemoveInvalidCharacters& op) { return object({{"replacement", op.replacement.str()}}); },
            [](const Op::Truncate& op) { return object({{"maxCharacters", op.maxCharacters}}); },
            [](const Op::RemoveEmoji&) { return Value::object(); },
            [](const Op::SetExtension& op) { return object({{"_0", op.extension.str()}}); },
            [](const Op::ChangeExtensionCase& op) { return object({{"_0", encode(op.style)}}); },
        },
        operation.operation);
    return single(operation.caseName(), payload);
}

Occurrence readOccurrence(const Value& value, const CodingPath& path) {
    return readRaw<Occurrence>(value, "Occurrence", path);
}

CaseStyle readCaseStyle(const Value& value, const CodingPath& path) { return readRaw<CaseStyle>(value, "CaseStyle", path); }

// The members are read in a fixed order, text then caseSensitive then occurrence, so when several
// are bad the first of these is the one reported.
Anchor readAnchor(const Value& value, const CodingPath& path) {
    const Value& object = requireObject(value, "Anchor", path);
    Anchor anchor;
    anchor.text = readString(requireMember(object, "text", path), appended(path, "text"));
    anchor.caseSensitive = readBool(requireMember(object, "caseSensitive", path), appended(path, "caseSensitive"));
    anchor.occurrence = readOccurrence(requireMember(object, "occurrence", path), appended(path, "occurrence"));
    return anchor;
}

BlockRef readBlockRef(const Value& value, const CodingPath& path) {
    CodingPath at;
    // The order of the name list gives the case numbers tested below: 0 is "index" and 1 is
    // "text".
    const auto [number, payload] = caseMember(value, "BlockRef", {"index", "text"}, path, at);
    const Value& first = requireMember(*payload, "_0", at);
    if (number == 0) return BlockRef::index(readInteger(first, appended(at, "_0")));
    return BlockRef::text(readString(first, appended(at, "_0")));
}

InsertPosition readInsertPosition(const Value& value, const CodingPath& path) {
    CodingPath at;
    // The position in this list is the case number used by the switch below, and it must agree
    // with the case names written by `encode`.
    const auto [number, payload] = caseMember(
        value, "InsertPosition", {"start", "end", "index", "before", "after", "beforeBlock", "afterBlock"}, path, at);
    // Start and end carry no values, so "_0" is looked up only for the other cases.
    if (number == 0) return InsertPosition::start();
    if (number == 1) return InsertPosition::end();
    const Value& first = requireMember(*payload, "_0", at);
    const CodingPath firstPath = appended(at, "_0");
    switch (number) {
    case 2: return InsertPosition::index(readInteger(first, firstPath));
    case 3: return InsertPosition::before(readAnchor(first, firstPath));
    case 4: return InsertPosition::after(readAnchor(first, firstPath));
    case 5: return InsertPosition::beforeBlock(readBlockRef(first, firstPath));
    // `caseMember` only returns numbers below the list's size, so the default here is
    // "afterBlock".
    default: return InsertPosition::afterBlock(readBlockRef(first, firstPath));
    }
}

RenameOperation readOperation(const Value& value, const CodingPath& path) {
    using Op = RenameOperation;
    // Uses the same names, ordered by variant index, as `encode` writes, so case number n builds
    // the n-th variant alternative.
    const auto& names = Op::caseNames();
    CodingPath at;
    const auto [number, payload] =
        caseMember(value, "RenameOperation", std::vector<std::string_view>(names.begin(), names.end()), path, at);
    const Value& p = *payload;
    // Each helper looks up a required member of the payload and reads it with the path extended by
    // that key.
    const auto member = [&](std::string_view key) -> const Value& { return requireMember(p, key, at); };
    const auto string = [&](std::string_view key) { return readString(member(key), appended(at, key)); };
    const auto integer = [&](std::string_view key) { return readInteger(member(key), appended(at, key)); };
    const auto flag = [&](std::string_view key) { return readBool(member(key), appended(at, key)); };
    const auto anchor = [&](std::string_view key) { return readAnchor(member(key), appended(at, key)); };
    const auto block = [&](std::string_view key) { return readBlockRef(member(key), appended(at, key)); };
    const auto style = [&](std::string_view key) { return readCaseStyle(member(key), appended(at, key)); };

    // Each case reads its members one after another; the first one missing or of the wrong type
    // throws and ends decoding.
    switch (number) {
    case 0: {
        std::string text = string("_0");
        return Op::Insert{std::move(text), readInsertPosition(member("at"), appended(at, "at"))};
    }
    case 1: return Op::DeleteBlock{block("_0")};
    case 2: return Op::DeleteText{anchor("_0")};
    case 3: {
        const auto from = integer("from");
        return Op::DeleteCharacters{from, integer("count")};
    }
    case 4: {
        Anchor first = anchor("_0");
        Anchor second = anchor("_1");
        return Op::DeleteBetween{std::move(first), std::move(second), flag("inclusive")};
    }
    case 5: {
        Anchor a = anchor("_0");
        return Op::DeleteBefore{std::move(a), flag("inclusive")};
    }
    case 6: {
        Anchor a = anchor("_0");
        return Op::DeleteAfter{std::move(a), flag("inclusive")};
    }
    case 7: {
        Anchor a = anchor("_0");
        return Op::Replace{std::move(a), string("with")};
    }
    case 8: {
        std::string pattern = string("pattern");
        std::string replacementTemplate = string("template");
        const Occurrence occurrence = readOccurrence(member("occurrence"), appended(at, "occurrence"));
        return Op::ReplaceRegex{std::move(pattern), std::move(replacementTemplate), occurrence, flag("caseSensitive")};
    }
    case 9: {
        BlockRef b = block("_0");
        return Op::ReplaceBlock{std::move(b), string("with")};
    }
    case 10: {
        Anchor a = anchor("_0");
        return Op::ReplaceBefore{std::move(a), string("with")};
    }
    case 11: {
        Anchor a = anchor("_0");
        return Op::ReplaceAfter{std::move(a), string("with")};
    }
    case 12: {
        BlockRef b = block("_0");
        return Op::MoveBlock{std::move(b), integer("toIndex")};
    }
    case 13: return Op::ChangeCase{style("_0")};
    // Cases without values still need an object payload; any members in it are ignored.
    case 14: return Op::CollapseWhitespace{};
    case 15: return Op::RemoveAccents{};
    case 16: return Op::RemoveInvalidCharacters{string("replacement")};
    case 17: return Op::Truncate{integer("maxCharacters")};
    case 18: return Op::RemoveEmoji{};
    case 19: return Op::SetExtension{string("_0")};
    // Reached only for the last case number, 20, which names ChangeExtensionCase.
    default: return Op::ChangeExtensionCase{style("_0")};
    }
}

}  // namespace corvane::RenameJson
