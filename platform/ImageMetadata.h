// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/PropertyValue.h"

#include <optional>
#include <string>

// Photo metadata on exiv2, presented as one dictionary of properties per image, grouped the way
// photo applications group them:
//   top level   "PixelWidth", "PixelHeight" (the full image; a RAW's sensor image), "Orientation"
//               (the EXIF code as stored), "ProfileName" (the colour profile's name)
//   "{TIFF}"    the first IFD's descriptive tags: Make, Model, Software, DateTime, ImageDescription,
//               Artist, Copyright, Orientation, resolutions...
//   "{Exif}"    the EXIF IFD under its EXIF names (SubsecTimeOriginal, FocalLenIn35mmFilm, ...)
//   "{ExifAux}" what camera maker notes and the XMP aux namespace add: SerialNumber, LensModel,
//               LensSerialNumber, LensInfo, ...
//   "{GPS}"     Latitude/Longitude in unsigned decimal degrees with their Ref letters, Altitude with
//               AltitudeRef, ImgDirection, TimeStamp, ...
//   "{IPTC}"    ObjectName, Caption/Abstract, Byline, CopyrightNotice, City, SubLocation, Keywords, ...
// Numbers are doubles; several values form a list; raw bytes have no value.
namespace corvane::platform::ImageMetadata {

struct Image {
    // The file's type as a MIME type ("image/x-canon-cr3"): the shared MIME database's type for the
    // file name when it names an image type, else the type exiv2 recognised in the content.
    std::string typeIdentifier;
    Properties properties;
};

// Reads the metadata of the image at `path` without decoding pixels. Nothing when the file cannot
// be opened or exiv2 recognises no image format in it; a recognised file whose metadata is damaged
// gives what could be read. Callable from any thread: the packets of JPEG, TIFF-based RAWs, RAF,
// CR3 and HEIF are hidden from exiv2 and their aux properties read with an XML parser of our own
// (`XmpPacket`; a HEIF's is its photo's XMP item, not a gain map's), so these are read on many
// threads at once; other formats are read holding the XMP toolkit, which decodes one packet at a
// time for the whole process.
std::optional<Image> read(const std::string& path);

// Sets exiv2 up for reading on many threads at once (XMP toolkit initialised with a lock, BMFF
// containers on, warnings muted). `read` calls it; any other code that uses exiv2 calls it first.
void prepareExiv2();

}  // namespace corvane::platform::ImageMetadata
