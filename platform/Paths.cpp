// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Paths.h"

#include <unistd.h>

#include <vector>

namespace corvane::platform::Paths {

// Builds the absolute text first: a path that is empty or does not start with "/" gets the working
// folder and a slash in front. When getcwd fails (say, a working folder longer than the 4096-byte
// buffer), the prefix is just "/".
std::string standardize(std::string_view path) {
    std::string absolute;
    if (path.empty() || path.front() != '/') {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer)) absolute = buffer;
        absolute += '/';
    }
    absolute.append(path);

    // Splits on "/" and folds as it goes: empty parts (from "//" or a trailing slash) and "." are
    // dropped, and ".." removes the part before it. ".." at the root is dropped, so
    // "/a/./b/../c//" gives the parts a, c and then "/a/c".
    std::vector<std::string_view> parts;
    std::string_view rest = absolute;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // Everything folded away, as in "/.." or "/./", leaves the root.
    if (parts.empty()) return "/";
    std::string result;
    result.reserve(absolute.size());
    for (const auto& part : parts) {
        result += '/';
        result.append(part);
    }
    return result;
}

// A plain text comparison, so `folder` must already be standardized. "/a/b" is under "/a", but
// "/ab" is not, because the character after the prefix must be "/". The root is handled on its
// own, since that check would otherwise look for a second slash.
bool isUnder(std::string_view path, std::string_view folder) {
    if (folder == "/") return !path.empty() && path.front() == '/';
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
    return path.size() == folder.size() || path[folder.size()] == '/';
}

// A path without any slash has "." as its parent. The slash at position 0 keeps "/" for "/x".
std::string parent(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

// The text after the last slash; a path ending in "/" gives an empty name.
std::string fileName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Works on the file name only, so a dot in a folder name ("/a.b/c") is never taken for an
// extension. A name ending in "." gives an empty extension.
std::string extension(std::string_view path) {
    const std::string name = fileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    return name.substr(dot + 1);
}

// Lowers ASCII letters only; other bytes, such as UTF-8 sequences, are left as they are.
std::string lowercaseExtension(std::string_view path) {
    std::string result = extension(path);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

// Uses the same rule as `extension`, so that baseName plus "." plus extension rebuilds any name
// that has an extension.
std::string baseName(std::string_view path) {
    const std::string name = fileName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

// Adds a slash only when `folder` does not already end in one; an empty folder gives "/name". The
// result is not standardized.
std::string join(std::string_view folder, std::string_view name) {
    std::string result(folder);
    if (result.empty() || result.back() != '/') result += '/';
    result.append(name);
    return result;
}

}  // namespace corvane::platform::Paths
