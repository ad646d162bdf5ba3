// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace corvane {

// A file name cut into its base and extension. The parsing initialiser and the (base, ext) one
// store canonically composed texts; fields assigned directly keep what they were given. Equality
// compares texts by canonical equivalence, with case. A name that is no valid UTF-8 keeps its exact
// bytes everywhere: composing it would name another file.
struct FileName {
    std::string base;  // the name without its extension and the dot before it
    std::string ext;   // without the leading dot; empty for none; may hold a dot ("CR2.xmp")

    FileName() = default;
    FileName(std::string_view base, std::string_view ext);
    // Cuts at the last "." that is a character of its own, unless it is the first or last one; a
    // sidecar extension after a media extension makes one double extension: IMG_0042.CR2.xmp gives
    // (IMG_0042, CR2.xmp), notes.txt.xmp gives (notes.txt, xmp).
    static FileName fromFullName(std::string_view fullName);

    std::string fullName() const;  // base, or base + "." + ext

    bool operator==(const FileName& other) const;

    static const std::set<std::string>& sidecarExtensions();  // {"xmp"}
    static const std::set<std::string>& mediaExtensions();    // the 37 that a sidecar extension may follow
};

}  // namespace corvane

template <>
struct std::hash<corvane::FileName> {
    std::size_t operator()(const corvane::FileName& name) const noexcept;
};
