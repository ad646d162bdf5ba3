// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/ByteSource.h"
#include "sequences/BracketTag.h"
#include "sequences/TIFF.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// Reads which frame of an exposure bracket a photo is from its camera's maker note, without decoding
// any image: a few small reads of headers and directories. Containers: RAF, CR3 and TIFF-based RAW
// files (an RW2's embedded JPEG included). Makers: Sony; Panasonic and Leica; Canon; Fujifilm;
// Olympus and OM System. Every other file, maker or layout, and every damaged or cut structure,
// yields nothing. Pure functions, safe on any thread; a file is never written.
namespace MakerNoteBracket {

// One ISO base media box: its four-character type, where its content starts and where it ends
// (absolute offsets).
struct Box {
    std::string type;
    std::int64_t payload = 0;
    std::int64_t end = 0;

    bool operator==(const Box&) const = default;
};

// The tag of the photo at `path`; nothing when it cannot be opened or holds none.
std::optional<BracketTag> read(const std::string& path);
// The same over any source.
std::optional<BracketTag> read(std::shared_ptr<platform::ByteSource> file);

// The tag found through one TIFF view: its Exif directory's maker note, read by the make's reader.
// A view at the start of a file first looks into the JPEG an RW2 embeds under tag 0x002E.
std::optional<BracketTag> dispatch(const TIFF& view);

// The boxes of one level from `start` to `end`: at most 64, ending at the first damaged header.
std::vector<Box> boxes(platform::ByteSource& file, std::int64_t start, std::int64_t end);

// The maker readers. Sony, Panasonic and Canon take the main view and the maker note's offset
// relative to its base; Fujifilm and Olympus the source and the maker note's absolute offset.
std::optional<BracketTag> sony(const TIFF& view, std::int64_t offset);
std::optional<BracketTag> panasonic(const TIFF& view, std::int64_t offset);
std::optional<BracketTag> canon(const TIFF& view, std::int64_t offset);
std::optional<BracketTag> fujifilm(const std::shared_ptr<platform::ByteSource>& file, std::int64_t start);
std::optional<BracketTag> olympus(const std::shared_ptr<platform::ByteSource>& file, std::int64_t start);

// Undoes the byte substitution of Sony's 0x9400 block (each byte b below 249 stored as b³ mod 249).
const std::array<std::uint8_t, 256>& sonyTable();

// The identifier of the CR3 uuid box that holds the metadata boxes (CMT1 to CMT4).
inline constexpr std::string_view cr3MetadataIdentifier{"\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48", 16};

}  // namespace MakerNoteBracket
}  // namespace corvane
