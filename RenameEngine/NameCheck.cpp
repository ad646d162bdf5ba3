// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameCheck.h"

#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

namespace corvane {

namespace NameCheck {

bool containsInvalidCharacter(std::string_view text) {
    for (const char32_t c : platform::Unicode::scalars(text)) {
        // Tested per Unicode scalar, so only these three cases fail and every other scalar passes.
        if (c == U'/' || c == U':' || platform::Unicode::isControl(c)) return true;
    }
    return false;
}

std::vector<NameError> errors(const FileName& name) {
    const std::string full = name.fullName();
    // An empty name returns at once, so no further error joins it; this also keeps front() below
    // in range.
    if (full.empty()) return {NameError::empty()};
    std::vector<NameError> found;
    if (full.front() == '.') found.push_back(NameError::startsWithDot());
    if (containsInvalidCharacter(full)) found.push_back(NameError::invalidCharacters());
    // size() counts UTF-8 bytes, not characters: 128 two-byte letters make 256 bytes and fail.
    if (full.size() > maxNameBytes) found.push_back(NameError::tooLong(static_cast<std::int64_t>(full.size())));
    if (!NameText::isText(full)) found.push_back(NameError::invalidEncoding());
    return found;
}

}  // namespace NameCheck
}  // namespace corvane
