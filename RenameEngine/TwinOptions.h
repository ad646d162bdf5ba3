// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <set>
#include <string>

namespace corvane {

// Which files of one folder count as twins (a RAW, its JPEG, its sidecar) and are renamed together.
struct TwinOptions {
    bool isEnabled = false;
    std::set<std::string> extensions;  // lower case, without dots

    // The media extensions a sidecar may follow, plus "xmp": offered to callers that build options.
    // The library never falls back to it on its own.
    static const std::set<std::string>& defaultExtensions();

    bool operator==(const TwinOptions&) const = default;
    std::size_t hash() const;
};

}  // namespace corvane

template <>
struct std::hash<corvane::TwinOptions> {
    std::size_t operator()(const corvane::TwinOptions& options) const noexcept { return options.hash(); }
};
