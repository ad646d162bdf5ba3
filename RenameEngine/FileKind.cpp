// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/FileKind.h"

#include "platform/PhotoExtensions.h"
#include "platform/Unicode.h"

namespace corvane {

std::string_view toRaw(FileKind kind) {
    switch (kind) {
        case FileKind::raw: return "raw";
        case FileKind::image: return "image";
        case FileKind::video: return "video";
        case FileKind::audio: return "audio";
        case FileKind::pdf: return "pdf";
        case FileKind::sidecar: return "sidecar";
        case FileKind::other: return "other";
    }
    // Reached only for a value outside the enumerators.
    return "other";
}

template <>
std::optional<FileKind> fromRaw<FileKind>(std::string_view raw) {
    // A linear search through toRaw, so the raw text must match exactly, with case.
    for (const FileKind kind : allFileKinds)
        if (toRaw(kind) == raw) return kind;
    return std::nullopt;
}

const std::map<FileKind, std::set<std::string>>& fileKindExtensionLists() {
    // Built once on first use. `other` has no list, so fileKind only returns it as the fallback.
    static const std::map<FileKind, std::set<std::string>> lists = {
        {FileKind::raw, platform::PhotoExtensions::raws()},
        {FileKind::image, {"jpg", "jpeg", "heic", "heif", "hif", "tif", "tiff", "png", "gif", "webp"}},
        {FileKind::video, {"mp4", "mov", "mxf", "avi", "mts", "m2ts", "m4v", "mkv"}},
        {FileKind::audio, {"mp3", "wav", "aif", "aiff", "m4a", "flac", "aac", "ogg"}},
        {FileKind::pdf, {"pdf"}},
        {FileKind::sidecar, {"xmp"}},
    };
    return lists;
}

const std::set<std::string>& extensionsOf(FileKind kind) {
    static const std::set<std::string> none;
    const auto& lists = fileKindExtensionLists();
    const auto it = lists.find(kind);
    // For a kind without a list an empty set is returned, and nothing is inserted into the map.
    return it == lists.end() ? none : it->second;
}

FileKind fileKind(std::string_view extension) {
    // The last non-empty piece between dots.
    std::string_view last;
    // Empty pieces left by trailing dots are dropped. Example: "jpg.." first yields two empty
    // pieces and settles on "jpg", and ".CR2.xmp" gives "xmp". An empty or all-dots text leaves
    // `last` empty.
    while (!extension.empty()) {
        const auto dot = extension.rfind('.');
        const std::string_view piece = dot == std::string_view::npos ? extension : extension.substr(dot + 1);
        if (!piece.empty()) {
            last = piece;
            break;
        }
        extension = extension.substr(0, dot);
    }
    // Lowercasing lets "JPG" match the lower-case entries of the lists.
    const std::string lower = platform::Unicode::lowercase(last);
    // The lists are visited in map order, and the first list holding the extension decides.
    for (const auto& [kind, extensions] : fileKindExtensionLists())
        if (extensions.count(lower)) return kind;
    return FileKind::other;
}

}  // namespace corvane
