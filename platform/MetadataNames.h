// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Which exiv2 tags become which metadata properties, and under what names: the tables the metadata
// layer looks every datum up in. Built once from exiv2's own tag lists; exiv2 stays out of this header.
namespace corvane::platform::MetadataNames {

// A key of exiv2's EXIF tree: the IFD (as exiv2 numbers it) and the tag.
struct TagKey {
    int ifd = -1;
    std::uint16_t tag = 0;
    bool operator==(const TagKey&) const = default;
};
struct TagKeyHash {
    std::size_t operator()(const TagKey& k) const { return std::hash<std::uint32_t>()((std::uint32_t(k.ifd) << 16) | k.tag); }
};

// How a maker-note datum becomes a property: its text, its first number as decimal text, its
// numbers, or exiv2's printed value (a lens ID looked up in exiv2's lens tables, say) as a text or
// as the number it starts with.
enum class AuxKind { text, decimalText, number, printed, printedNumber };
// Where it goes: {ExifAux}, or {Exif} in place of a standard EXIF property the file lacks.
enum class AuxGroup { exifAux, exif };
struct AuxSource {
    const char* name;  // the property it feeds
    AuxKind kind;
    AuxGroup group = AuxGroup::exifAux;
};

struct Tables {
    int ifd0 = -1, exifIfd = -1, gpsIfd = -1, iopIfd = -1;
    std::unordered_map<std::uint16_t, std::string> tiffNames, exifNames, gpsNames, iptcNames;
    std::unordered_set<std::string> iptcLists;  // IPTC properties that are lists even with one value
    // Maker-note and DNG tags, in order of preference within each property name.
    std::vector<std::pair<TagKey, AuxSource>> aux;
    std::unordered_map<TagKey, std::size_t, TagKeyHash> auxIndex;
    TagKey photoColorSpace, interopIndex, pixelX, pixelY, orientation;
};

// The tables, built on first use (safe from any thread).
const Tables& tables();

}  // namespace corvane::platform::MetadataNames
