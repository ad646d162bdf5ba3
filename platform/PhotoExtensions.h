// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace corvane::platform {

// The file-name extensions (lower case, without the dot) that the program treats as photos, one set
// per purpose. The sets differ on purpose and are kept apart: a folder lists fewer RAW types than
// the decoder can open, DNG carries its own XMP and gets no sidecar, and the renaming library's
// classification of files knows more RAW types again. Ask the set whose purpose you serve.
namespace PhotoExtensions {

// Files a photo folder lists (RAW, JPEG, HEIF, TIFF, PNG): 23 extensions.
const std::set<std::string>& listedPhotos();
// RAW files whose marks go into an XMP sidecar beside them: 15 extensions.
const std::set<std::string>& sidecarOwners();
// Files the preview decoder opens as RAW files: 24 extensions.
const std::set<std::string>& decodableRaws();
// Files the renaming library classifies as RAW: 26 extensions.
const std::set<std::string>& raws();

// Whether the lower-cased extension of `path` is in `set`.
bool has(const std::set<std::string>& set, std::string_view path);

}  // namespace PhotoExtensions
}  // namespace corvane::platform
