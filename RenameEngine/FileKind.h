// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace corvane {

// The kind of a file by its extension.
enum class FileKind { raw, image, video, audio, pdf, sidecar, other };

inline constexpr std::array<FileKind, 7> allFileKinds = {FileKind::raw,   FileKind::image,   FileKind::video, FileKind::audio,
                                                         FileKind::pdf,   FileKind::sidecar, FileKind::other};
std::string_view toRaw(FileKind kind);
template <>
std::optional<FileKind> fromRaw<FileKind>(std::string_view raw);

// The lower-case extensions of each kind but `other`; no extension is in two lists.
const std::map<FileKind, std::set<std::string>>& fileKindExtensionLists();
const std::set<std::string>& extensionsOf(FileKind kind);

// The kind of an extension given with or without leading dots, in any case, possibly double
// ("CR2.xmp" is a sidecar): its last piece between dots decides; `other` when no list has it.
FileKind fileKind(std::string_view extension);

}  // namespace corvane
