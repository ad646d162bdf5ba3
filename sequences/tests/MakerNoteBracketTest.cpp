// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/MakerNoteBracket.h"

#include "sequences/tests/BracketFixtures.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Every reader test goes through an in-memory source, so a case is just its bytes. The path
// overload is tested on its own in ReadsAFileByPathAndNothingForAMissingOne.
std::optional<BracketTag> readBytes(std::string bytes) { return MakerNoteBracket::read(platform::ByteSource::fromBytes(std::move(bytes))); }

// The arguments are position, then the sequence length when known, then the flag. Every Sony case
// expects the flag false, and every other maker expects true.
BracketTag tag(std::int64_t position, std::optional<int> length, bool experimental) { return {position, length, experimental}; }

// Sony: the maker-note directory (after an optional "SONY DSC " header) with ReleaseMode,
// SequenceNumber and, when given, a 0x9400 block at 800.
std::string sonyFile(bool bigEndian, std::optional<std::uint32_t> releaseMode, std::optional<std::uint32_t> sequenceNumber,
                     const std::string& block = {}, bool header = false) {
    // With `header`, the 12-byte "SONY DSC " prefix sits at makerNoteAt and the directory follows
    // it, so the reader must find entries at the note's start or 12 bytes in. The tags are 0xB049
    // ReleaseMode (SHORT), 0xB04A SequenceNumber (LONG) and 0x9400, the ciphered block.
    return cameraTiff(bigEndian, "SONY", [&](TiffFile& tiff) {
        std::vector<TiffEntry> entries;
        if (releaseMode) entries.push_back({0xB049, tiffShort, 1, *releaseMode});
        if (sequenceNumber) entries.push_back({0xB04A, tiffLong, 1, *sequenceNumber});
        if (!block.empty()) {
            entries.push_back({0x9400, tiffUndefined, static_cast<std::uint32_t>(block.size()), 800});
            tiff.put(800, block);
        }
        if (header) tiff.put(makerNoteAt, std::string("SONY DSC \0\0\0", 12));
        tiff.ifd(makerNoteAt + (header ? 12 : 0), entries);
    });
}

std::string panasonicNote(TiffFile& tiff, std::uint32_t burstMode, std::uint32_t sequence, std::optional<std::uint32_t> settings) {
    // The directory follows a 12-byte header. 0x002A is the burst mode, 0x002B the sequence
    // number, and 0x0045 the optional setting the expected lengths depend on.
    tiff.put(makerNoteAt, std::string("Panasonic\0\0\0", 12));
    std::vector<TiffEntry> entries = {{0x002A, tiffShort, 1, burstMode}, {0x002B, tiffLong, 1, sequence}};
    if (settings) entries.push_back({0x0045, tiffShort, 1, *settings});
    tiff.ifd(makerNoteAt + 12, entries);
    return {};
}

std::string panasonicFile(std::string_view make, std::uint32_t burstMode, std::uint32_t sequence, std::optional<std::uint32_t> settings) {
    // Magic 0x55 instead of 42, so every Panasonic and Leica case also checks that the header's
    // magic is ignored.
    return cameraTiff(false, make, [&](TiffFile& tiff) { panasonicNote(tiff, burstMode, sequence, settings); }, 200, 0x55);
}

// Canon: the maker-note directory itself with FileInfo (six SHORTs at 700).
std::string canonFile(bool bigEndian, std::uint32_t bracketMode, std::uint32_t shotNumber, std::uint32_t count = 6) {
    return cameraTiff(bigEndian, "Canon", [&](TiffFile& tiff) {
        // FileInfo is one SHORT array. Index 3 holds the bracket mode and index 5 the shot number,
        // and the rest are filled with 9. A `count` below 6 declares a shorter array while all six
        // values stay written.
        tiff.ifd(makerNoteAt, {{0x0093, tiffShort, count, 700}});
        for (std::uint32_t i = 0; i < 6; ++i) tiff.u16(700 + 2 * i, i == 3 ? bracketMode : i == 5 ? shotNumber : 9);
    });
}

// Fujifilm: "FUJIFILM" + the little-endian directory offset, whatever the outer byte order.
std::string fujifilmFile(bool outerBigEndian, std::uint32_t autoBracketing, std::uint32_t sequence) {
    TiffFile note(false);
    // The note is its own little-endian TIFF whose first 12 bytes are overwritten by "FUJIFILM"
    // and the little-endian offset 12. Its directory offset is therefore relative to the note's
    // start, not to the outer file.
    note.ifd(12, {{0x1100, tiffShort, 1, autoBracketing}, {0x1101, tiffShort, 1, sequence}});
    std::string noteBytes = note.bytes();
    noteBytes.replace(0, 12, std::string("FUJIFILM\x0C\0\0\0", 12));
    return cameraTiff(outerBigEndian, "FUJIFILM", [&](TiffFile& tiff) { tiff.put(makerNoteAt, noteBytes); });
}

// Olympus or OM System: header, directory with the camera-settings pointer, DriveMode at +200.
struct OlympusLayout {
    // The defaults are a 12-byte header, an IFD-typed camera-settings pointer, and DriveMode as
    // two SHORTs with mode 2 and shot 3. Each case changes one or two of these fields.
    std::string header = std::string("OLYMPUS\0II\3\0", 12);
    bool bigEndian = false;
    std::uint16_t pointerType = tiffIFD;
    std::uint32_t pointerCount = 1;
    std::uint32_t driveCount = 2;
    std::uint32_t driveMode = 2;
    std::uint32_t driveShot = 3;
};

std::string olympusFile(const OlympusLayout& layout) {
    TiffFile note(layout.bigEndian);
    // The header length decides where the top directory sits. The offsets 100 and 200 stay
    // relative to the note's start whatever the header.
    const auto headerLength = static_cast<std::uint32_t>(layout.header.size());
    note.ifd(headerLength, {{0x2020, layout.pointerType, layout.pointerCount, 100}});
    // DriveMode as a SHORT array of `driveCount` values; two SHORTs (4 bytes) sit inside the entry.
    note.ifd(100, {{0x0600, tiffShort, layout.driveCount, 200}});
    note.u16(200, layout.driveMode).u16(202, layout.driveShot);
    std::string noteBytes = note.bytes();
    // Overwrites the TiffFile's own 8-byte header and what follows up to headerLength with the
    // maker's header. The directory already written at headerLength does not move.
    noteBytes.replace(0, headerLength, layout.header);
    return cameraTiff(false, "OLYMPUS IMAGING CORP.", [&](TiffFile& tiff) { tiff.put(makerNoteAt, noteBytes); });
}

struct Case {
    const char* name;
    std::string bytes;
    std::optional<BracketTag> expected;
};

// SCOPED_TRACE names the failing case in the test output, since every case runs through the same
// EXPECT_EQ.
void expectCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readBytes(c.bytes), c.expected);
    }
}

}  // namespace

TEST(MakerNoteBracket, SonyReleaseModeSequenceNumberAndBlock) {
    // A SequenceNumber of 0 or 65535 defers to the block, whose 0-based image number plus one is
    // the position: 3 gives 4 and 0 gives 1. Position 64 passes and 65 does not. Lengths 1 and 17
    // are dropped while 16 is kept. A block of an unknown version, a block cut to 39 bytes, or
    // ReleaseMode 0 with ReleaseMode2 0 gives nothing.
    expectCases({
        {"ReleaseMode 5 with its number", sonyFile(false, 5, 3), tag(3, std::nullopt, false)},
        {"big-endian file", sonyFile(true, 5, 2), tag(2, std::nullopt, false)},
        {"after a SONY DSC header", sonyFile(false, 5, 4, {}, true), tag(4, std::nullopt, false)},
        {"continuous without a block", sonyFile(false, 2, 2), std::nullopt},
        {"number 0 takes the block's image number", sonyFile(false, 5, 0, sonyBlock(12, 2, 3, 5)), tag(4, 5, false)},
        {"number 65535 takes the block's image number", sonyFile(false, 5, 65535, sonyBlock(35, 2, 0, 3)), tag(1, 3, false)},
        {"number 0 without a block", sonyFile(false, 5, 0), std::nullopt},
        {"ReleaseMode2 23 of a version-7 block", sonyFile(false, 0, std::nullopt, sonyBlock(7, 23, 1, 5)), tag(2, 5, false)},
        {"ReleaseMode2 of a version-51 block", sonyFile(true, std::nullopt, std::nullopt, sonyBlock(51, 2, 2, 7)), tag(3, 7, false)},
        {"ReleaseMode2 normal", sonyFile(false, 0, 1, sonyBlock(12, 0, 0, 5)), std::nullopt},
        {"unknown block version", sonyFile(false, 0, 1, sonyBlock(8, 2, 0, 5)), std::nullopt},
        {"block of 39 bytes", sonyFile(false, 0, 1, sonyBlock(12, 2, 0, 5).substr(0, 39)), std::nullopt},
        {"frame 65", sonyFile(false, 5, 65), std::nullopt},
        {"frame 64", sonyFile(false, 5, 64), tag(64, std::nullopt, false)},
        {"length 1 is no length", sonyFile(false, 5, 1, sonyBlock(12, 2, 0, 1)), tag(1, std::nullopt, false)},
        {"length 17 is no length", sonyFile(false, 5, 2, sonyBlock(12, 2, 1, 17)), tag(2, std::nullopt, false)},
        {"length 16", sonyFile(false, 5, 2, sonyBlock(12, 2, 1, 16)), tag(2, 16, false)},
    });
}

TEST(MakerNoteBracket, SonyTableUndoesTheCubeSubstitution) {
    const auto& table = MakerNoteBracket::sonyTable();
    for (int b = 0; b < 256; ++b) {
        // Applies the fixture's forward rule to every byte. The table must map each stored value
        // back, with 249 to 255 stored unchanged.
        const int stored = b < 249 ? (b * b * b) % 249 : b;
        EXPECT_EQ(table[static_cast<std::size_t>(stored)], b) << b;
    }
}

TEST(MakerNoteBracket, PanasonicLeicaCanonFujifilmOlympus) {
    // Layouts built as copies, such as bigArray, start from another layout and change one more
    // field.
    OlympusLayout bigEndian;
    bigEndian.header = std::string("OLYMPUS\0MM\0\3", 12);
    bigEndian.bigEndian = true;
    OlympusLayout omSystem;
    omSystem.header = std::string("OM SYSTEM\0\0\0II\3\0", 16);
    omSystem.driveShot = 5;
    OlympusLayout longPointer;
    longPointer.pointerType = tiffLong;
    OlympusLayout undefinedPointer;
    undefinedPointer.pointerType = tiffUndefined;
    undefinedPointer.pointerCount = 300;  // the size of the camera-settings directory; its offset in the entry
    OlympusLayout shortUndefined = undefinedPointer;
    shortUndefined.pointerCount = 4;
    OlympusLayout inlineDrive;
    inlineDrive.driveCount = 2;
    OlympusLayout notBracket;
    notBracket.driveMode = 1;
    OlympusLayout arrayDrive;
    arrayDrive.driveCount = 3;
    OlympusLayout bigArray = bigEndian;
    bigArray.driveCount = 3;
    OlympusLayout omArray = omSystem;
    omArray.driveCount = 4;
    OlympusLayout undefinedArray = undefinedPointer;
    undefinedArray.driveCount = 3;
    OlympusLayout noShot = arrayDrive;
    noShot.driveShot = 0;

    // Panasonic and Leica lengths follow setting 0x0045: 1 and 2 give 3, 4 gives 5, 6 gives 7,
    // while 0, 7 or no setting give no length. Burst mode 1 or sequence 0 give nothing. Canon
    // needs bracket mode 1, a shot above 0 and all six values. For Olympus, two DriveMode SHORTs
    // fit inside the entry, where this fixture stores the offset 200, so the mode and shot written
    // at 200 do not count. The same holds for a 4-byte UNDEFINED pointer.
    expectCases({
        {"Panasonic, settings 4", panasonicFile("Panasonic", 2, 2, 4), tag(2, 5, true)},
        {"Panasonic, settings 1", panasonicFile("Panasonic", 2, 1, 1), tag(1, 3, true)},
        {"Panasonic, settings 6", panasonicFile("Panasonic", 2, 3, 6), tag(3, 7, true)},
        {"Panasonic, settings 0", panasonicFile("Panasonic", 2, 2, 0), tag(2, std::nullopt, true)},
        {"Panasonic, settings 7", panasonicFile("Panasonic", 2, 2, 7), tag(2, std::nullopt, true)},
        {"Panasonic, no settings", panasonicFile("Panasonic", 2, 2, std::nullopt), tag(2, std::nullopt, true)},
        {"Leica", panasonicFile("LEICA CAMERA AG", 2, 3, 2), tag(3, 3, true)},
        {"Panasonic, not a bracket", panasonicFile("Panasonic", 1, 2, 4), std::nullopt},
        {"Panasonic, sequence 0", panasonicFile("Panasonic", 2, 0, 4), std::nullopt},
        {"Canon AEB frame", canonFile(false, 1, 2), tag(2, std::nullopt, true)},
        {"Canon big-endian", canonFile(true, 1, 3), tag(3, std::nullopt, true)},
        {"Canon mode 2", canonFile(false, 2, 2), std::nullopt},
        {"Canon shot 0", canonFile(false, 1, 0), std::nullopt},
        {"Canon short FileInfo", canonFile(false, 1, 2, 5), std::nullopt},
        {"Fujifilm", fujifilmFile(false, 1, 3), tag(3, std::nullopt, true)},
        {"Fujifilm in a big-endian file", fujifilmFile(true, 1, 2), tag(2, std::nullopt, true)},
        {"Fujifilm, no auto bracketing", fujifilmFile(false, 0, 3), std::nullopt},
        {"Olympus, two values inside the entry", olympusFile(inlineDrive), std::nullopt},
        {"Olympus", olympusFile(arrayDrive), tag(3, std::nullopt, true)},
        {"Olympus big-endian note", olympusFile(bigArray), tag(3, std::nullopt, true)},
        {"OM System header of 16", olympusFile(omArray), tag(5, std::nullopt, true)},
        {"Olympus LONG pointer", olympusFile([&] { auto l = longPointer; l.driveCount = 3; return l; }()), tag(3, std::nullopt, true)},
        {"Olympus UNDEFINED pointer", olympusFile(undefinedArray), tag(3, std::nullopt, true)},
        {"Olympus UNDEFINED pointer of 4 bytes", olympusFile([&] { auto l = shortUndefined; l.driveCount = 3; return l; }()), std::nullopt},
        {"Olympus not bracketing", olympusFile([&] { auto l = notBracket; l.driveCount = 3; return l; }()), std::nullopt},
        {"Olympus shot 0", olympusFile(noShot), std::nullopt},
    });
}

TEST(MakerNoteBracket, FilesWithoutATagOrWithAnUnknownMake) {
    // Each variant starts from a Sony file that on its own gives a tag, so only the one change
    // differs between cases.
    const std::string sony = sonyFile(false, 5, 3);
    std::string nikon = sony;
    // Overwrites the five Make bytes at 100, so the entry now reads NIKON.
    nikon.replace(100, 5, std::string("NIKON", 5));
    std::string noExif = sony;
    // 8 + 2 + 12 is IFD0 at 8, then its two-byte count, then the 12-byte Make entry. The next two
    // bytes are the Exif pointer entry's tag.
    noExif[8 + 2 + 12] = 0x00;  // the Exif pointer's tag becomes 0x0000
    noExif[8 + 2 + 13] = 0x00;
    // The PNG signature replaces the 8-byte TIFF header and the rest stays the same.
    std::string pngLike = "\x89PNG\r\n\x1A\n" + sony.substr(8);
    // A bare JPEG gives nothing, although the same Exif inside a RAF's JPEG gives a tag in
    // CutFilesNeverReadPastTheirEnd.
    expectCases({
        {"JPEG", exifJpeg(sony), std::nullopt},
        {"PNG", pngLike, std::nullopt},
        {"unknown make", nikon, std::nullopt},
        {"no Exif pointer", noExif, std::nullopt},
        {"empty", "", std::nullopt},
        {"header only", sony.substr(0, 8), std::nullopt},
    });
}

TEST(MakerNoteBracket, DirectoriesHoldOneTo999Entries) {
    for (const std::uint32_t count : {0u, 1u, 999u, 1000u}) {
        TiffFile tiff(false);
        tiff.u16(8, count);
        tiff.put(10 + 12 * count + 4, "");
        // The zeros appended after the built bytes make every one of `count` entries present, so
        // only the count decides the result: 0 and 1000 are refused, while 1 and 999 are read.
        const auto view = TIFF::open(platform::ByteSource::fromBytes(tiff.bytes() + std::string(12 * count + 8, '\0')), 0);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->directory(8).has_value(), count == 1 || count == 999) << count;
    }
}

TEST(MakerNoteBracket, ValueReaders) {
    TiffFile tiff(true);
    // The file is big-endian, so SHORT and short ASCII values sit at the start of the raw field.
    // Type 9 is SLONG; type 5 takes 8 bytes, so its data is stored at 200.
    tiff.ifd(8, {{1, tiffAscii, 3, 0}, {2, tiffAscii, 12, 100}, {3, tiffShort, 1, 0xBEEF}, {4, 9, 1, 0xFFFFFFFF}, {5, 5, 1, 200}});
    // 8 + 2 + 8 is the first entry's value field: IFD0 at 8, then its count, then the entry's tag,
    // type and count bytes.
    tiff.put(8 + 2 + 8, "ab\0\0");
    // Twelve bytes: a leading space and tab, an invalid byte, text after it, and a zero that hides
    // "zz".
    tiff.put(100, std::string(" \tCanon\xFF x \0zz", 12));
    const auto view = TIFF::open(platform::ByteSource::fromBytes(tiff.bytes()), 0);
    ASSERT_TRUE(view);
    const auto directory = view->directory(view->firstIFD);
    ASSERT_TRUE(directory);
    EXPECT_EQ(view->string(directory->at(1)), "ab");
    EXPECT_EQ(view->string(directory->at(2)), "Canon\xEF\xBF\xBD x");  // invalid UTF-8 repaired, trimmed
    EXPECT_EQ(view->integer(directory->at(3)), 0xBEEF);
    EXPECT_EQ(view->integer(directory->at(4)), 0xFFFFFFFF);  // signed read as unsigned
    EXPECT_EQ(view->integer(directory->at(5)), std::nullopt);  // a RATIONAL
    EXPECT_EQ(view->dataOffset(directory->at(3)), 0);
    EXPECT_EQ(view->dataOffset(directory->at(5)), 200);
    EXPECT_EQ(view->string(directory->at(3)), std::nullopt);
}

TEST(MakerNoteBracket, RW2TakesTheTagOfItsEmbeddedJpegButAJpegIsNeverSearchedFurther) {
    // The RW2's own maker note has no bracket fields; the JPEG it embeds at 2000 has them.
    const std::string inner = panasonicFile("Panasonic", 2, 2, 3);
    const std::string jpeg = exifJpeg(inner);
    const std::string rw2 = cameraTiff(false, "Panasonic", [&](TiffFile& tiff) {
        panasonicNote(tiff, 0, 0, std::nullopt);
        tiff.put(2000, jpeg);
    }, 200, 0x55, {{0x002E, tiffUndefined, static_cast<std::uint32_t>(jpeg.size()), 2000}});
    EXPECT_EQ(readBytes(rw2), tag(2, 5, true));

    // A JPEG whose own Exif points at a further JPEG with a tag: not followed.
    const std::string nested = cameraTiff(false, "Panasonic", [&](TiffFile& tiff) {
        panasonicNote(tiff, 0, 0, std::nullopt);
        tiff.put(2000, jpeg);
    }, 200, 0x55, {{0x002E, tiffUndefined, static_cast<std::uint32_t>(jpeg.size()), 2000}});
    const std::string outerJpeg = exifJpeg(nested);
    // The wrapper's own note and the first JPEG's note both have burst mode 0. Only the JPEG
    // nested one level further holds a tag, and that JPEG is not read.
    const std::string wrapper = cameraTiff(false, "Panasonic", [&](TiffFile& tiff) {
        panasonicNote(tiff, 0, 0, std::nullopt);
        tiff.put(4000, outerJpeg);
    }, 200, 0x55, {{0x002E, tiffUndefined, static_cast<std::uint32_t>(outerJpeg.size()), 4000}});
    EXPECT_EQ(readBytes(wrapper), std::nullopt);

    // An embedded JPEG that is not an Exif APP1 first: the RW2's own note is used.
    const std::string ownTag = cameraTiff(false, "Panasonic", [&](TiffFile& tiff) {
        panasonicNote(tiff, 2, 4, 2);
        // A JFIF APP0 start instead of an Exif APP1 leaves the RW2's own note to decide: burst 2,
        // sequence 4 and setting 2 give tag(4, 3).
        tiff.put(2000, "\xFF\xD8\xFF\xE0\0\x10JFIF");
    }, 200, 0x55, {{0x002E, tiffUndefined, 16, 2000}});
    EXPECT_EQ(readBytes(ownTag), tag(4, 3, true));
}

TEST(MakerNoteBracket, RafReadsTheExifOfItsJpeg) {
    const std::string jpeg = exifJpeg(fujifilmFile(false, 1, 2));
    // The RAF's JPEG carries a Fujifilm note, and its tag is read through that JPEG's Exif.
    EXPECT_EQ(readBytes(rafFile(200, static_cast<std::uint32_t>(jpeg.size()), jpeg)), tag(2, std::nullopt, true));
    // A JPEG whose first segment is not an Exif APP1, a JPEG position far past what the file
    // holds, and a file cut to 84 bytes each give nothing.
    EXPECT_EQ(readBytes(rafFile(200, 100, "\xFF\xD8\xFF\xDB")), std::nullopt);
    EXPECT_EQ(readBytes(rafFile(90000, 100, "")), std::nullopt);
    EXPECT_EQ(readBytes(rafFile(200, 0, "").substr(0, 84)), std::nullopt);
}

TEST(MakerNoteBracket, Cr3ReadsCanonFileInfoFromCMT3) {
    TiffFile cmt3(false);
    // CMT3 is a plain little-endian TIFF holding only the Canon FileInfo, with bracket mode 1 at
    // index 3 and shot 3 at index 5.
    cmt3.ifd(8, {{0x0093, tiffShort, 6, 100}});
    for (std::uint32_t i = 0; i < 6; ++i) cmt3.u16(100 + 2 * i, i == 3 ? 1 : i == 5 ? 3 : 0);
    const std::string metadata = box("CMT1", TiffFile(false).bytes()) + box("CMT3", cmt3.bytes());
    const auto file = [&](std::string_view identifier, std::string_view before = {}) {
        return cr3File(std::string(before) + box("moov", box("mvhd", std::string(8, '\0')) + uuidBox(identifier, metadata)));
    };
    EXPECT_EQ(readBytes(file(MakerNoteBracket::cr3MetadataIdentifier)), tag(3, std::nullopt, true));
    std::string otherIdentifier(MakerNoteBracket::cr3MetadataIdentifier);
    // Changing one byte of the uuid box's identifier is enough for the metadata to be ignored.
    otherIdentifier[15] = 'x';
    EXPECT_EQ(readBytes(file(otherIdentifier)), std::nullopt);

    std::string boxes63, boxes64;
    // 62 free boxes keep moov within the top-level boxes that are searched, and one more pushes it
    // out.
    for (int i = 0; i < 62; ++i) boxes63 += box("free", "");
    boxes64 = boxes63 + box("free", "");
    EXPECT_EQ(readBytes(file(MakerNoteBracket::cr3MetadataIdentifier, boxes63)), tag(3, std::nullopt, true));  // moov is the 64th
    EXPECT_EQ(readBytes(file(MakerNoteBracket::cr3MetadataIdentifier, boxes64)), std::nullopt);               // moov is the 65th
}

TEST(MakerNoteBracket, BoxListSizes) {
    // Boxes are {type, content start, content end}. ftyp's 12 bytes give 8 to 12. "big " has size
    // 1, so a 64-bit size follows; that size is 0, so the box runs to the end, with content
    // starting after 16 header bytes at 12 + 16 = 28.
    const std::string bytes = box("ftyp", "abcd") + be32(1) + "big " + be64(0) + "rest" + "more";
    const auto source = platform::ByteSource::fromBytes(bytes);
    using Box = MakerNoteBracket::Box;
    EXPECT_EQ(MakerNoteBracket::boxes(*source, 0, source->size()),
              (std::vector<Box>{{"ftyp", 8, 12}, {"big ", 28, static_cast<std::int64_t>(bytes.size())}}));
    // A 32-bit size of 0 also runs to the given end, here 12.
    const auto zero = platform::ByteSource::fromBytes(be32(0) + "zero" + "tail");
    EXPECT_EQ(MakerNoteBracket::boxes(*zero, 0, 12), (std::vector<Box>{{"zero", 8, 12}}));
    // A size past the end, such as 100 bytes in a 9-byte range or 2^40 as a 64-bit size, gives an
    // empty list.
    const auto tooLong = platform::ByteSource::fromBytes(be32(100) + "long" + "x");
    EXPECT_TRUE(MakerNoteBracket::boxes(*tooLong, 0, 9).empty());
    const auto huge = platform::ByteSource::fromBytes(be32(1) + "huge" + be64(std::uint64_t{1} << 40));
    EXPECT_TRUE(MakerNoteBracket::boxes(*huge, 0, 16).empty());
}

TEST(MakerNoteBracket, CutFilesNeverReadPastTheirEnd) {
    // Every prefix of a good file gives nothing or the whole file's tag.
    const std::string jpeg = exifJpeg(sonyFile(true, 5, 3, sonyBlock(12, 2, 2, 5), true));
    // A big-endian Sony note with the "SONY DSC " header and a version-12 block of image 2 and
    // length 5, inside a JPEG inside a RAF, so the cuts fall in every layer.
    const std::string raf = rafFile(120, static_cast<std::uint32_t>(jpeg.size()), jpeg);
    // The loop includes length 0 and the whole file.
    for (std::size_t length = 0; length <= raf.size(); ++length) {
        const auto found = readBytes(raf.substr(0, length));
        // A cut 0x9400 block leaves the number without the length.
        if (found) EXPECT_TRUE(*found == tag(3, 5, false) || *found == tag(3, std::nullopt, false)) << length;
    }
    EXPECT_EQ(readBytes(raf), tag(3, 5, false));
}

TEST(MakerNoteBracket, ReadsAFileByPathAndNothingForAMissingOne) {
    const TempDir dir;
    // A file read by path gives the same tag as its bytes in memory. A missing file and a
    // directory both give nothing.
    const std::string path = dir.write("DSC00001.ARW", sonyFile(false, 5, 2));
    EXPECT_EQ(MakerNoteBracket::read(path), tag(2, std::nullopt, false));
    EXPECT_EQ(MakerNoteBracket::read(dir.file("missing.ARW")), std::nullopt);
    EXPECT_EQ(MakerNoteBracket::read(dir.path()), std::nullopt);
}

TEST(BracketTag, JsonKeepsTheLengthOnlyWhenKnown) {
    const BracketTag withLength{2, 5, false};
    const BracketTag without{3, std::nullopt, true};
    // nlohmann dumps keys in sorted order. An unknown length is left out rather than written as
    // null.
    EXPECT_EQ(withLength.toJson().dump(), R"({"experimental":false,"length":5,"position":2})");
    EXPECT_EQ(without.toJson().dump(), R"({"experimental":true,"position":3})");
    EXPECT_EQ(BracketTag::fromJson(withLength.toJson()), withLength);
    EXPECT_EQ(BracketTag::fromJson(without.toJson()), without);
    // fromJson needs both position and experimental, and position must be a JSON number, not a
    // quoted "2".
    EXPECT_EQ(BracketTag::fromJson(nlohmann::json::parse(R"({"position":2})")), std::nullopt);
    EXPECT_EQ(BracketTag::fromJson(nlohmann::json::parse(R"({"experimental":true})")), std::nullopt);
    EXPECT_EQ(BracketTag::fromJson(nlohmann::json::parse(R"({"position":"2","experimental":true})")), std::nullopt);
}
