// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Status.h"

#include <optional>
#include <string>
#include <string_view>

namespace corvane::platform::AtomicFile {

// Writes `bytes` as the whole new content of `path`: into a temporary file in the same folder, synced,
// then renamed over the old file, so a reader (or a crash) only ever sees the old or the new text.
// The new file takes the permission bits of the file it replaces (0644 less the umask for a new file).
// `tempName` names the temporary file inside the folder; by default ".<name>.<random>.tmp".
// On failure the old file is untouched and the temporary file is removed; `failedAt`, when given,
// tells which step failed (a caller may word a failed rename differently from a failed write).
enum class Step { create, write, rename };
Status write(const std::string& path, std::string_view bytes,
             const std::optional<std::string>& tempName = std::nullopt, Step* failedAt = nullptr);

}  // namespace corvane::platform::AtomicFile
