// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameJson.h"
#include "RenameEngine/Rule.h"
#include "RenameEngine/RuleStack.h"

// The JSON forms of rules and rule stacks, as presets store them. Readers throw
// `RenameJson::Failure`; read a whole document with `RenameJson::decode`.
namespace corvane::RenameJson {

Value encode(const Uuid& id);
Value encode(const RuleCondition& condition);
Value encode(const RuleAction& action);
Value encode(const Rule& rule);
Value encode(const RuleStack& stack);

Uuid readUuid(const Value& value, const CodingPath& path);
RuleCondition readRuleCondition(const Value& value, const CodingPath& path);
RuleAction readRuleAction(const Value& value, const CodingPath& path);
Rule readRule(const Value& value, const CodingPath& path);
RuleStack readRuleStack(const Value& value, const CodingPath& path);

// The elements of a JSON array, each read by `read` at the path of its index ("Index 0", ...).
template <typename T, typename Read>
std::vector<T> readArray(const Value& value, const CodingPath& path, Read read);
// The size of an array (failing for any other value) and one of its elements.
std::size_t requireArray(const Value& value, const CodingPath& path);
const Value& element(const Value& array, std::size_t index);
std::string indexKey(std::size_t index);

template <typename T, typename Read>
std::vector<T> readArray(const Value& value, const CodingPath& path, Read read) {
    const std::size_t size = requireArray(value, path);
    std::vector<T> out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) out.push_back(read(element(value, i), appended(path, indexKey(i))));
    return out;
}

}  // namespace corvane::RenameJson
