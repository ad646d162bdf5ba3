// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/MetadataNames.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <string_view>

namespace corvane::platform::MetadataNames {
namespace {

// Exiv2::ExifKey throws for a name this exiv2 does not know; callers test ifd >= 0 to tell the
// resulting default key apart.
TagKey keyOf(const char* name) {
    try {
        const Exiv2::ExifKey key(name);
        return {key.ifdId(), key.tag()};
    } catch (...) {
        return {};  // a key this exiv2 does not know never matches
    }
}

void namesFromList(const Exiv2::TagInfo* list, std::unordered_map<std::uint16_t, std::string>& names,
                   std::string_view dropPrefix = {}) {
    if (!list) return;
    // Tag 0xffff marks the end of an exiv2 tag list; try_emplace keeps the first name when a tag
    // number repeats, and with dropPrefix "GPS" the name "GPSLatitude" is stored as "Latitude".
    for (const Exiv2::TagInfo* info = list; info->tag_ != 0xffff; ++info) {
        std::string_view name = info->name_;
        if (!dropPrefix.empty() && name.substr(0, dropPrefix.size()) == dropPrefix) name.remove_prefix(dropPrefix.size());
        names.try_emplace(info->tag_, std::string(name));
    }
}

}  // namespace

const Tables& tables() {
    // A function-local static, built by the lambda on the first call only; C++ runs that
    // initialisation once even if several threads call at the same time.
    static const Tables built = [] {
        Tables t;
        // Each directory's IFD id is read from one key that lies in it, so the ids follow whatever
        // numbering this exiv2 uses.
        t.ifd0 = keyOf("Exif.Image.Make").ifd;
        t.exifIfd = keyOf("Exif.Photo.ExposureTime").ifd;
        t.gpsIfd = keyOf("Exif.GPSInfo.GPSLatitude").ifd;
        t.iopIfd = keyOf("Exif.Iop.InteroperabilityIndex").ifd;
        // Only these IFD0 tags get names in tiffNames, keyed by tag number; a name exiv2 does not
        // know is left out rather than stored under a default tag.
        for (const char* name : {"Make", "Model", "Software", "DateTime", "ImageDescription", "Artist", "Copyright",
                                 "Orientation", "XResolution", "YResolution", "ResolutionUnit", "HostComputer",
                                 "Compression", "PhotometricInterpretation", "TileWidth", "TileLength"}) {
            const TagKey key = keyOf((std::string("Exif.Image.") + name).c_str());
            if (key.ifd >= 0) t.tiffNames.emplace(key.tag, name);
        }
        // Photo-directory names are taken whole from exiv2's list, then corrected and trimmed
        // below.
        namesFromList(Exiv2::ExifTags::tagList("Photo"), t.exifNames);
        // Where the EXIF names of other photo software differ from exiv2's spelling.
        const std::pair<const char*, const char*> renamed[] = {
            {"Exif.Photo.SubSecTime", "SubsecTime"},
            {"Exif.Photo.SubSecTimeOriginal", "SubsecTimeOriginal"},
            {"Exif.Photo.SubSecTimeDigitized", "SubsecTimeDigitized"},
            {"Exif.Photo.FocalLengthIn35mmFilm", "FocalLenIn35mmFilm"},
        };
        // Assignment after namesFromList, so these spellings replace exiv2's for the same tag
        // number.
        for (const auto& [key, name] : renamed) t.exifNames[keyOf(key).tag] = name;
        // These two tags are removed from exifNames, so they get no name.
        for (const char* dropped : {"Exif.Photo.MakerNote", "Exif.Photo.InteroperabilityTag"}) t.exifNames.erase(keyOf(dropped).tag);
        namesFromList(Exiv2::ExifTags::tagList("GPSInfo"), t.gpsNames, "GPS");
        // Set after the prefix drop, which would otherwise leave "VersionID" for this tag.
        t.gpsNames[keyOf("Exif.GPSInfo.GPSVersionID").tag] = "GPSVersion";

        const std::pair<std::uint16_t, const char*> iptc[] = {
            {5, "ObjectName"}, {7, "EditStatus"}, {10, "Urgency"}, {15, "Category"}, {20, "SupplementalCategory"},
            {22, "FixtureIdentifier"}, {25, "Keywords"}, {26, "ContentLocationCode"}, {27, "ContentLocationName"},
            {30, "ReleaseDate"}, {35, "ReleaseTime"}, {37, "ExpirationDate"}, {38, "ExpirationTime"},
            {40, "SpecialInstructions"}, {42, "ActionAdvised"}, {45, "ReferenceService"}, {47, "ReferenceDate"},
            {50, "ReferenceNumber"}, {55, "DateCreated"}, {60, "TimeCreated"}, {62, "DigitalCreationDate"},
            {63, "DigitalCreationTime"}, {65, "OriginatingProgram"}, {70, "ProgramVersion"}, {75, "ObjectCycle"},
            {80, "Byline"}, {85, "BylineTitle"}, {90, "City"}, {92, "SubLocation"}, {95, "Province/State"},
            {100, "Country/PrimaryLocationCode"}, {101, "Country/PrimaryLocationName"},
            {103, "OriginalTransmissionReference"}, {105, "Headline"}, {110, "Credit"}, {115, "Source"},
            {116, "CopyrightNotice"}, {118, "Contact"}, {120, "Caption/Abstract"}, {122, "Writer/Editor"},
            {130, "ImageType"}, {131, "ImageOrientation"}, {135, "LanguageIdentifier"},
        };
        // IPTC names are keyed by dataset number alone.
        for (const auto& [tag, name] : iptc) t.iptcNames.emplace(tag, name);
        // iptcLists names a subset of the IPTC names above, each of them present in iptcNames.
        t.iptcLists = {"Keywords", "Byline", "SupplementalCategory", "Contact"};

        // Maker notes fill what the EXIF block of many bodies leaves out (Nikon bodies write no
        // EXIF lens model, older ones no body serial and some no EXIF ISO).
        constexpr AuxGroup exif = AuxGroup::exif;
        // Several maker-note keys feed the same output name; their order here is their order in
        // t.aux, and the optional third field puts a source in AuxGroup::exif, which every ISO
        // entry sets and no other entry does.
        const std::pair<const char*, AuxSource> aux[] = {
            {"Exif.Canon.SerialNumber", {"SerialNumber", AuxKind::decimalText}},
            {"Exif.Nikon3.SerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.Nikon3.SerialNO", {"SerialNumber", AuxKind::text}},
            {"Exif.OlympusEq.SerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.Pentax.SerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.PentaxDng.SerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.Sigma.SerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.Samsung2.SerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.Image.CameraSerialNumber", {"SerialNumber", AuxKind::text}},
            {"Exif.Canon.LensModel", {"LensModel", AuxKind::text}},
            {"Exif.OlympusEq.LensModel", {"LensModel", AuxKind::text}},
            {"Exif.NikonLd4.LensID", {"LensModel", AuxKind::printed}},
            {"Exif.NikonLd3.LensIDNumber", {"LensModel", AuxKind::printed}},
            {"Exif.NikonLd2.LensIDNumber", {"LensModel", AuxKind::printed}},
            {"Exif.NikonLd1.LensIDNumber", {"LensModel", AuxKind::printed}},
            {"Exif.CanonCs.LensType", {"LensModel", AuxKind::printed}},
            {"Exif.OlympusEq.LensType", {"LensModel", AuxKind::printed}},
            {"Exif.Pentax.LensType", {"LensModel", AuxKind::printed}},
            {"Exif.PentaxDng.LensType", {"LensModel", AuxKind::printed}},
            {"Exif.Sony2.LensID", {"LensModel", AuxKind::printed}},
            {"Exif.Sony1.LensID", {"LensModel", AuxKind::printed}},
            {"Exif.Minolta.LensID", {"LensModel", AuxKind::printed}},
            {"Exif.Samsung2.LensType", {"LensModel", AuxKind::printed}},
            {"Exif.Panasonic.LensType", {"LensModel", AuxKind::text}},
            {"Exif.OlympusEq.LensSerialNumber", {"LensSerialNumber", AuxKind::text}},
            {"Exif.Panasonic.LensSerialNumber", {"LensSerialNumber", AuxKind::text}},
            {"Exif.Nikon3.Lens", {"LensInfo", AuxKind::number}},
            {"Exif.Canon.OwnerName", {"OwnerName", AuxKind::text}},
            {"Exif.Canon.FirmwareVersion", {"Firmware", AuxKind::text}},
            {"Exif.Nikon3.ISOSpeed", {"ISOSpeedRatings", AuxKind::printedNumber, exif}},
            {"Exif.Nikon1.ISOSpeed", {"ISOSpeedRatings", AuxKind::printedNumber, exif}},
            {"Exif.NikonIi.ISO", {"ISOSpeedRatings", AuxKind::printedNumber, exif}},
            {"Exif.CanonSi.ISOSpeed", {"ISOSpeedRatings", AuxKind::printedNumber, exif}},
            {"Exif.Pentax.ISO", {"ISOSpeedRatings", AuxKind::printedNumber, exif}},
            {"Exif.PentaxDng.ISO", {"ISOSpeedRatings", AuxKind::printedNumber, exif}},
            {"Exif.PanasonicRaw.ISOSpeed", {"ISOSpeedRatings", AuxKind::number, exif}},
            {"Exif.Samsung2.ISO", {"ISOSpeedRatings", AuxKind::number, exif}},
            {"Exif.Casio2.ISO", {"ISOSpeedRatings", AuxKind::number, exif}},
        };
        for (const auto& [key, source] : aux) {
            const TagKey tag = keyOf(key);
            // Keys unknown to this exiv2 are skipped, so t.aux holds only keys that resolved.
            if (tag.ifd < 0) continue;
            // auxIndex maps a tag to its position in t.aux; emplace keeps the first position if
            // one TagKey comes twice, while aux still gets both entries.
            t.auxIndex.emplace(tag, t.aux.size());
            t.aux.emplace_back(tag, source);
        }
        // Single keys resolved once here rather than at each lookup.
        t.photoColorSpace = keyOf("Exif.Photo.ColorSpace");
        t.interopIndex = keyOf("Exif.Iop.InteroperabilityIndex");
        t.pixelX = keyOf("Exif.Photo.PixelXDimension");
        t.pixelY = keyOf("Exif.Photo.PixelYDimension");
        t.orientation = keyOf("Exif.Image.Orientation");
        return t;
    }();
    // Every call returns the same table.
    return built;
}

}  // namespace corvane::platform::MetadataNames
