// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The update feed: an RSS document with one item per release, each naming its version (the
// "sparkle:shortVersionString", else "sparkle:version", as an element or as an attribute of the
// enclosure) and the release's page (its "link"). Only these are read; enclosures are never fetched.
struct Appcast {
    struct Release {
        std::string version;
        std::string title;
        std::string link;  // the release's web page, as written (may be empty)
        bool operator==(const Release&) const = default;
    };
    std::vector<Release> releases;

    // Nothing when the text is not well-formed XML, is not a feed, or names no version at all.
    static std::optional<Appcast> parse(std::string_view xml);
    // The release with the highest version; nothing without releases.
    std::optional<Release> newest() const;

    // Orders dotted versions: numbers by value, "1.10" after "1.9", "1.0" after "1.0b2" (letters
    // mark a pre-release), "1.0.1" after "1.0". <0, 0 or >0.
    static int compareVersions(std::string_view a, std::string_view b);
};

}  // namespace corvane
