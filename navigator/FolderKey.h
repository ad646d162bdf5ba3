// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>

namespace corvane::FolderKey {

// The key under which two paths count as the same folder: the standardized path with its symbolic
// links resolved as far as it exists (a missing folder inside a linked one still compares equal to
// the same path written through the link). No trailing "/" except for the root itself.
std::string key(std::string_view path);

}  // namespace corvane::FolderKey
