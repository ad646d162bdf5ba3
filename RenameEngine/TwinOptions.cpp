// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/TwinOptions.h"

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/FileName.h"

#include <functional>

namespace corvane {

// Feeds the flag, then the string hash of each extension in the set's sorted order, so equal
// options hash alike however their sets were filled.
std::size_t TwinOptions::hash() const {
    HashFeed feed;
    feed.add(isEnabled);
    for (const auto& extension : extensions) feed.add(std::hash<std::string>()(extension));
    return feed.value();
}

const std::set<std::string>& TwinOptions::defaultExtensions() {
    // Built once on first use: a copy of the media extensions with the sidecar extensions added,
    // where any extension in both lists appears once.
    static const std::set<std::string> extensions = [] {
        std::set<std::string> set = FileName::mediaExtensions();
        set.insert(FileName::sidecarExtensions().begin(), FileName::sidecarExtensions().end());
        return set;
    }();
    return extensions;
}

}  // namespace corvane
