// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/NameError.h"

namespace corvane {

// The case number in declaration order, then the value that case carries.
std::size_t NameError::hash() const {
    HashFeed feed;
    feed.add(static_cast<std::size_t>(kind));
    if (kind == Kind::tooLong) feed.add(bytes);
    if (kind == Kind::existingFile) feed.add(existingName);
    return feed.value();
}

}  // namespace corvane
