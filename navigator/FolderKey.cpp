// SPDX-License-Identifier: LicenseRef-Proprietary
#include "navigator/FolderKey.h"

#include "platform/Paths.h"

#include <climits>
#include <cstdlib>

namespace corvane::FolderKey {

std::string key(std::string_view path) {
    const std::string standard = platform::Paths::standardize(path);
    std::string head = standard;
    std::string tail;
    // Climbs until a prefix resolves: for "/l/new/sub" where /l links to /x and new is missing,
    // tail grows to "new/sub" and the key is "/x/new/sub".
    for (;;) {
        char buffer[PATH_MAX];
        if (::realpath(head.c_str(), buffer)) {
            const std::string resolved(buffer);
            return tail.empty() ? resolved : platform::Paths::join(resolved, tail);
        }
        // When not even the root resolves, the standardized path itself is the key.
        if (head == "/" || head.empty()) return standard;
        const std::string name = platform::Paths::fileName(head);
        tail = tail.empty() ? name : platform::Paths::join(name, tail);
        head = platform::Paths::parent(head);
    }
}

}  // namespace corvane::FolderKey
