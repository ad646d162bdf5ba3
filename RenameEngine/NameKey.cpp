// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameKey.h"

#include "platform/Unicode.h"

namespace corvane {

namespace {

// Folding can leave a text that is no longer composed (folding some precomposed letters gives a
// base letter and a combining mark), so the folded text is composed again for byte comparison.
// ASCII text is composed already and folds to its lower case: most camera names take that path.
std::string keyValue(std::string_view name) {
    if (platform::Unicode::isAscii(name)) return platform::Unicode::lowercase(name);
    return platform::Unicode::nfc(platform::Unicode::foldCase(platform::Unicode::nfc(name)));
}

}  // namespace

NameKey::NameKey(std::string_view name) : value_(keyValue(name)) {}

}  // namespace corvane
