// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameKey.h"

#include "platform/Unicode.h"

namespace corvane {

// Folding can leave a text that is no longer composed (folding some precomposed letters gives a
// base letter and a combining mark), so the folded text is composed again for byte comparison.
NameKey::NameKey(std::string_view name)
    : value_(platform::Unicode::nfc(platform::Unicode::foldCase(platform::Unicode::nfc(name)))) {}

}  // namespace corvane
