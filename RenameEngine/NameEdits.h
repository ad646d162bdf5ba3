// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameOperation.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// The cases of an operation, each a function of the base (or extension) it edits. Texts the
// operation carries arrive canonically composed.
namespace corvane::NameEdits {

using Separators = std::vector<std::string>;

std::string insert(const RenameOperation::Insert& op, const std::string& base, const Separators& separators);
std::string deleteBlock(const BlockRef& ref, const std::string& base, const Separators& separators);
std::string deleteText(const Anchor& anchor, const std::string& base);
std::string deleteCharacters(std::int64_t from, std::int64_t count, const std::string& base);
std::string deleteBetween(const RenameOperation::DeleteBetween& op, const std::string& base);
std::string deleteBefore(const Anchor& anchor, bool inclusive, const std::string& base);
std::string deleteAfter(const Anchor& anchor, bool inclusive, const std::string& base);
std::string replace(const Anchor& anchor, const std::string& with, const std::string& base);
std::string replaceBlock(const BlockRef& ref, const std::string& with, const std::string& base, const Separators& separators);
std::string replaceBefore(const Anchor& anchor, const std::string& with, const std::string& base);
std::string replaceAfter(const Anchor& anchor, const std::string& with, const std::string& base);
std::string moveBlock(const BlockRef& ref, std::int64_t toIndex, const std::string& base, const Separators& separators);

std::string collapseWhitespace(const std::string& base);
std::string removeAccents(const std::string& base);
std::string removeInvalidCharacters(const std::string& replacement, const std::string& base);
std::string truncate(std::int64_t maxCharacters, const std::string& base);
std::string removeEmoji(const std::string& base);

// The new base, or the issue: `invalidPattern` when the pattern is not a valid expression, the same
// marked too complex when matching it gives up.
std::variant<std::string, OperationIssue> replaceRegex(const RenameOperation::ReplaceRegex& op, const std::string& base);

}  // namespace corvane::NameEdits
