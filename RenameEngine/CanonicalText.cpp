// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CanonicalText.h"

#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

#include <functional>

namespace corvane {

bool CanonicalText::operator==(const CanonicalText& other) const {
    if (text_ == other.text_) return true;
    // Two ASCII texts are canonically equal only when their bytes are identical, so composing is
    // skipped for them.
    if (platform::Unicode::isAscii(text_) && platform::Unicode::isAscii(other.text_)) return false;
    return NameText::composed(text_) == NameText::composed(other.text_);
}

std::size_t CanonicalText::hash() const {
    // Hashing the composed form keeps hashes in step with equality; an ASCII text is its own
    // composed form.
    if (platform::Unicode::isAscii(text_)) return std::hash<std::string>()(text_);
    return std::hash<std::string>()(NameText::composed(text_));
}

}  // namespace corvane
