// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameKey.h"

#include "RenameEngine/NameText.h"
#include "platform/Unicode.h"

namespace corvane {

namespace {

// Folding can leave a text that is no longer composed (folding some precomposed letters gives a
// base letter and a combining mark), so the folded text is composed again for byte comparison.
// ASCII text is composed already and folds to its lower case: most camera names take that path.
// A name that is no valid UTF-8 keeps its bytes, with only its ASCII letters folded: read with
// replacement characters, two different names would share a key.
std::string keyValue(std::string_view name) {
    if (platform::Unicode::isAscii(name)) return platform::Unicode::lowercase(name);
    if (!NameText::isText(name)) {
        std::string bytes(name);
        for (char& c : bytes)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return bytes;
    }
    return platform::Unicode::nfc(platform::Unicode::foldCase(platform::Unicode::nfc(name)));
}

}  // namespace

NameKey::NameKey(std::string_view name) : value_(keyValue(name)) {}

}  // namespace corvane
