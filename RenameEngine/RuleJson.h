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

}  // namespace corvane::RenameJson
