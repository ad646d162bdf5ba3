// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageMetadata.h"
#include "platform/XmlText.h"
#include "platform/XmpPacket.h"
#include "platform/XmpToolkit.h"
#include "testsupport/RunProgram.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

using namespace corvane::platform;

namespace {

// The packet has an attribute with blanks around = and single quotes, an &amp; entity in the Lens
// element, and an empty rdf:Seq. The locate tests compare it byte for byte. Through jpegWithXmp,
// its lens reads as RF35mm F1.8 & more once decoded.
const std::string packet =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
    R"(<rdf:Description xmlns:aux="http://ns.adobe.com/exif/1.0/aux/" aux:SerialNumber="082023000439" aux:LensID = '61182'>)"
    R"(<aux:Lens>RF35mm F1.8 &amp; more</aux:Lens><aux:Info><rdf:Seq/></aux:Info></rdf:Description></rdf:RDF></x:xmpmeta>)";

// Writes value big-endian in two bytes, high byte first; u16(480) gives 0x01 0xE0.
std::string u16(std::size_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
// Writes value big-endian in four bytes, as two u16 halves, high half first.
std::string u32(std::size_t value) { return u16(value >> 16) + u16(value & 0xFFFF); }
// Writes value little-endian in two bytes, low byte first.
std::string le16(std::size_t value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
// Writes value little-endian in four bytes, low half first.
std::string le32(std::size_t value) { return le16(value & 0xFFFF) + le16(value >> 16); }

// These namespace URIs are shared by the packet builders and by the toolkit query in the thread
// test.
const std::string xmpNs = "http://ns.adobe.com/xap/1.0/";
const std::string auxNs = "http://ns.adobe.com/exif/1.0/aux/";
const std::string rdfNs = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// A photo's packet with its lens and body serial, the XMP namespace bound as cameras and older
// Adobe software bound it: to `xmp`, to `xap`, or to both on different elements.
enum class Binding { xmp, xap, both };
std::string photoPacket(Binding binding, const std::string& lens, const std::string& serial) {
    // With Binding::both, xap is bound on the Description and xmp on rdf:RDF, so Rating is written
    // through xap while xmp is also in scope.
    const std::string prefix = binding == Binding::xmp ? "xmp" : "xap";
    // Every packet gives Rating="2", the value the thread test expects from each sidecar.
    return "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"" + rdfNs + "\"" +
           (binding == Binding::both ? " xmlns:xmp=\"" + xmpNs + "\"" : "") + "><rdf:Description rdf:about=\"\" xmlns:" +
           prefix + "=\"" + xmpNs + "\" xmlns:aux=\"" + auxNs + "\" " + prefix + ":Rating=\"2\" aux:SerialNumber=\"" +
           serial + "\"><aux:Lens>" + lens + "</aux:Lens></rdf:Description></rdf:RDF></x:xmpmeta>";
}

// A 16 x 16 TIFF whose first directory carries `xmp` in tag 700, in either byte order.
std::string tiffWithXmp(const std::string& xmp, bool little) {
    // n16 and n32 write numbers in the file's own byte order, chosen by little.
    const auto n16 = [little](std::size_t v) { return little ? le16(v) : u16(v); };
    const auto n32 = [little](std::size_t v) { return little ? le32(v) : u32(v); };
    // Make is ASCII, whose count includes the terminating NUL, so it is 8 bytes and does not fit
    // in an entry's 4-byte value field.
    const std::string make = std::string("Corvane\0", 8);
    // The header is 8 bytes, the entry count 2, four entries 12 each, and the next-directory
    // offset 4, so dataAt is 62. Make is stored at 62 and the packet at 70.
    const std::size_t entries = 4, dataAt = 8 + 2 + 12 * entries + 4;
    // Each entry is tag, type and count, followed by 4 bytes holding either the value itself or an
    // offset to it.
    const auto entry = [&](std::size_t tag, std::size_t type, std::size_t count, const std::string& value) {
        return n16(tag) + n16(type) + n32(count) + value;
    };
    // The directory starts at offset 8 and holds width and height as SHORT 16, padded to 4 bytes.
    // It also holds Make and tag 700 as bytes pointing past the directory. A zero next offset ends
    // the chain.
    return std::string(little ? "II" : "MM") + n16(42) + n32(8) + n16(entries) +
           entry(0x100, 3, 1, n16(16) + n16(0)) + entry(0x101, 3, 1, n16(16) + n16(0)) +
           entry(0x10F, 2, make.size(), n32(dataAt)) + entry(700, 1, xmp.size(), n32(dataAt + make.size())) + n32(0) +
           make + xmp;
}

// An ISO base media box: a 32-bit big-endian size that counts its own 8-byte header, then the
// type.
std::string box(const std::string& type, const std::string& payload) { return u32(8 + payload.size()) + type + payload; }

// A packet in a HEIF's XMP item, and the item it describes ("cdsc"): 1 is the primary image, 2 its
// gain map; nothing when the packet describes the whole file.
struct HeifXmp {
    // The packet's bytes as stored in mdat.
    std::string packet;
    // The item ID named by this XMP item's cdsc reference. When empty, no reference is written.
    std::optional<std::size_t> describes;
};

// A HEIF whose primary item 1 has a gain map, item 2, and whose XMP items 10, 11... hold `xmps` in
// that order, stored in the "mdat" box. `irefVersion` 1 numbers items in four bytes.
std::string heifWithXmps(const std::vector<HeifXmp>& xmps, int irefVersion = 0) {
    // The major brand is heic with minor version 0, followed by the compatible brands mif1 and
    // heic.
    const std::string ftyp = box("ftyp", std::string("heic") + u32(0) + "mif1heic");
    // Version 0 of iref numbers items in two bytes and version 1 in four.
    const auto id = [&](std::size_t item) { return irefVersion == 0 ? u16(item) : u32(item); };
    // mdatAt is needed because iloc extents hold absolute file offsets. Packets start 8 bytes into
    // the mdat box, past its header.
    const auto meta = [&](std::size_t mdatAt) {
        // A full box with version and flags 0, then pre_defined 0, handler pict, 12 reserved bytes
        // and an empty name.
        const std::string hdlr = box("hdlr", u32(0) + u32(0) + "pict" + std::string(12, '\0') + std::string(1, '\0'));
        // Each image item is an infe of version 2 (the top byte of the first word), with its ID,
        // protection index 0, type hvc1 and an empty name.
        const auto image = [](std::size_t item) { return box("infe", u32(0x02000000) + u16(item) + u16(0) + "hvc1" + std::string(1, '\0')); };
        // auxl ties item 2 to item 1 with a count of 1: the gain map is auxiliary to the primary
        // image.
        std::string infes = image(1) + image(2), refs = box("auxl", id(2) + u16(1) + id(1)), extents;
        std::size_t at = mdatAt + 8;
        for (std::size_t i = 0; i < xmps.size(); ++i) {
            // Each XMP item is of type mime, with an empty name and the content type
            // application/rdf+xml; the 20 bytes include its NUL.
            infes += box("infe", u32(0x02000000) + u16(10 + i) + u16(0) + "mime" + std::string(1, '\0') +
                                     std::string("application/rdf+xml\0", 20));
            // cdsc points from the XMP item to the image it describes.
            if (xmps[i].describes) refs += box("cdsc", id(10 + i) + u16(1) + id(*xmps[i].describes));
            // Each location is the item ID, data reference 0 and one extent, then the 4-byte
            // offset and length set by iloc's size byte.
            extents += u16(10 + i) + u16(0) + u16(1) + u32(at) + u32(xmps[i].packet.size());
            // Packets follow one another in mdat in row order, so each offset is the previous one
            // plus its length.
            at += xmps[i].packet.size();
        }
        const std::string iinf = box("iinf", u32(0) + u16(2 + xmps.size()) + infes);
        // Version 0, 0x44 sets 4-byte offsets and lengths, the next byte gives no base offset, and
        // the item count fits 16 bits.
        const std::string iloc = box("iloc", u32(0) + "\x44" + std::string(1, '\0') + u16(xmps.size()) + extents);
        // iref's version sits in the top byte of its version-and-flags word.
        const std::string iref = box("iref", u32(static_cast<std::size_t>(irefVersion) << 24) + refs);
        // meta is a full box holding the handler, the primary item 1, then item info, references
        // and locations.
        return box("meta", u32(0) + hdlr + box("pitm", u32(0) + u16(1)) + iinf + iref + iloc);
    };
    std::string packets;
    for (const HeifXmp& xmp : xmps) packets += xmp.packet;
    // Every offset is written in a fixed width, so meta's size does not depend on mdatAt. Building
    // it once with 0 gives that size, and the real mdat offset is ftyp plus meta.
    return ftyp + meta(ftyp.size() + meta(0).size()) + box("mdat", packets);
}

// A single packet with no cdsc, describing the whole file.
std::string heifWithXmp(const std::string& xmp) { return heifWithXmps({{xmp, std::nullopt}}); }

// Computes the reflected CRC-32 that PNG chunks carry, starting from all ones and inverting at the
// end.
std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// A 16 x 16 PNG with `xmp` in an uncompressed text chunk, as the XMP standard puts it.
std::string pngWithXmp(const std::string& xmp) {
    const auto chunk = [](const std::string& type, const std::string& data) {
        // The length counts only the data, while the CRC covers the type and data together.
        return u32(data.size()) + type + data + u32(crc32(type + data));
    };
    // The iTXt data starts with the keyword and its NUL, a zero compression flag and method, and
    // empty language and translated keyword, 22 bytes in all.
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", u32(16) + u32(16) + std::string("\x08\x02\0\0\0", 5)) +
           chunk("iTXt", std::string("XML:com.adobe.xmp\0\0\0\0\0", 22) + xmp) + chunk("IEND", "");
}

// SOI, the XMP segment, a baseline frame header of 640 x 480, the start of scan and EOI.
std::string jpegWithXmp() {
    // The APP1 payload is the XMP namespace URI with its NUL, 29 bytes, followed by the packet.
    const std::string xmp = std::string("http://ns.adobe.com/xap/1.0/\0", 29) + packet;
    // The frame header gives the height 480 before the width 640, and the metadata layer reports
    // 640 as PixelWidth.
    const std::string sof = std::string("\x08", 1) + u16(480) + u16(640) + "\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01";
    // Each segment length counts its own 2 length bytes but not the marker. Sixteen zero bytes
    // stand in as scan data before EOI.
    return std::string("\xFF\xD8\xFF\xE1", 4) + u16(xmp.size() + 2) + xmp + "\xFF\xC0" + u16(sof.size() + 2) + sof +
           std::string("\xFF\xDA", 2) + u16(12) + std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10) +
           std::string(16, '\0') + "\xFF\xD9";
}

// The bytes are written to a temporary file so that locate reads through a real descriptor. The
// file goes with dir on return, after the descriptor is closed.
std::optional<XmpPacket::Location> locateIn(const std::string& bytes) {
    corvane::testing::TempDir dir;
    const std::string path = dir.write("file", bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    const auto found = XmpPacket::locate(fd, bytes.size());
    ::close(fd);
    return found;
}

}  // namespace

// Every place exiv2 would decode a packet from is found, with the byte that hides it: the first
// of a signature, the low byte of TIFF tag 700 (0x2BC), the "m" of a HEIF item of type "mime".
TEST(XmpPacket, FindsThePacketsExiv2WouldDecode) {
    // The first of these 16 bytes is the one the CR3 row expects hidden.
    const std::string uuid("\xbe\x7a\xcf\xcb\x97\xa9\x42\xe8\x9c\x71\x99\x94\x91\xe3\xaf\xac", 16);
    const std::string cr3 = box("ftyp", "crx " + u32(1) + "crx ") + box("uuid", uuid + packet) + box("mdat", std::string(8, '\0'));
    // A RAF's embedded JPEG, whose Exif block exiv2 reads as a TIFF structure.
    const std::string exif = std::string("\xFF\xD8\xFF\xE1", 4) + u16(2 + 6 + tiffWithXmp(packet, false).size()) +
                             std::string("Exif\0\0", 6) + tiffWithXmp(packet, false);
    // A 16-byte signature padded to 84, then the JPEG's offset and length, then 16 zero bytes: 84
    // + 4 + 4 + 16 = 108, where the embedded JPEG begins.
    const std::string raf = "FUJIFILMCCD-RAW " + std::string(84 - 16, '0') + u32(108) + u32(exif.size()) + std::string(16, '\0') + exif;
    const struct {
        const char* name;
        std::string file;
        // This is the byte expected at the first hidden offset. In a big-endian TIFF, 0xbc is the
        // second byte of the tag, and in a little-endian one the first.
        char hidden;
    } rows[] = {
        {"JPEG", jpegWithXmp(), 'h'},
        {"CR3", cr3, '\xbe'},
        {"TIFF, little-endian", tiffWithXmp(packet, true), '\xbc'},
        {"TIFF, big-endian", tiffWithXmp(packet, false), '\xbc'},
        {"HEIF", heifWithXmp(packet), 'm'},
        {"RAF", raf, '\xbc'},
    };
    for (const auto& row : rows) {
        const auto found = locateIn(row.file);
        ASSERT_TRUE(found) << row.name;
        // The location must cover exactly the packet's bytes, not the segment or box around it.
        EXPECT_EQ(row.file.substr(found->packetOffset, found->packetLength), packet) << row.name;
        ASSERT_EQ(found->hiddenBytes.size(), 1u) << row.name;
        EXPECT_EQ(row.file[found->hiddenBytes[0]], row.hidden) << row.name;
    }

    // Two XMP segments: exiv2 decodes both, so both are hidden; the first is read.
    const std::string jpeg = jpegWithXmp();
    // The segment runs from the APP1 marker through the two length bytes and the 29-byte URI to
    // the end of the packet. It is copied in right after SOI.
    const std::string segment = jpeg.substr(2, 4 + 29 + packet.size());
    const std::string twice = jpeg.substr(0, 2) + segment + jpeg.substr(2);
    const auto both = locateIn(twice);
    ASSERT_TRUE(both);
    // SOI, marker and length put the first URI's h at 6, and the copy pushes the second segment's
    // h on by segment.size().
    EXPECT_EQ(both->hiddenBytes, (std::vector<std::uint64_t>{6, 6 + segment.size()}));

    // A packet outside the TIFF is still hidden, as exiv2 would read it empty.
    std::string outside = tiffWithXmp(packet, true);
    // Cutting half the packet off the file's end leaves tag 700's count running past the last
    // byte.
    outside.resize(outside.size() - packet.size() / 2);
    const auto cut = locateIn(outside);
    ASSERT_TRUE(cut);
    // The packet is reported empty rather than the whole location being refused.
    EXPECT_EQ(cut->packetLength, 0u);
    EXPECT_EQ(cut->hiddenBytes.size(), 1u);

    // Forty bytes end inside the XMP segment its length promises.
    EXPECT_EQ(locateIn(jpeg.substr(0, 40)), std::nullopt);  // a segment running past the end
    // Scan data starts straight after SOI, with no XMP segment before it.
    EXPECT_EQ(locateIn(std::string("\xFF\xD8\xFF\xDA", 4) + std::string(40, '\0')), std::nullopt);
    // A little-endian header with zero for its directory offset.
    EXPECT_EQ(locateIn("II*\0" + std::string(40, '\0')), std::nullopt);
    // The directory needs 62 bytes, so 40 ends inside its third entry.
    EXPECT_EQ(locateIn(tiffWithXmp(packet, true).substr(0, 40)), std::nullopt);  // the directory cut short
}

// A photo's HEIF may hold several XMP items: an iPhone's describes its gain map, and a tool that adds
// the photo's own packet adds an item after it. Every one is hidden; the packet read is the one
// describing the primary item, else the last one describing the whole file, never another image's.
TEST(XmpPacket, AHeifsPacketIsTheOneDescribingThePhoto) {
    const std::string gainMap = "<gain-map/>", photo = "<photo/>", file = "<file/>", otherFile = "<other-file/>";
    const struct {
        const char* name;
        std::vector<HeifXmp> xmps;
        std::string read;  // empty: none
        // 1 makes heifWithXmps number items in four bytes.
        int irefVersion = 0;
    } rows[] = {
        {"the gain map's, then the photo's", {{gainMap, 2}, {photo, 1}}, photo},
        {"the photo's, then the gain map's", {{photo, 1}, {gainMap, 2}}, photo},
        {"items numbered in four bytes", {{gainMap, 2}, {photo, 1}}, photo, 1},
        {"only the gain map's", {{gainMap, 2}}, ""},
        {"two of the whole file's", {{file, std::nullopt}, {otherFile, std::nullopt}}, otherFile},
        {"the photo's before the whole file's", {{photo, 1}, {file, std::nullopt}}, photo},
        {"the gain map's and the whole file's", {{gainMap, 2}, {file, std::nullopt}}, file},
    };
    for (const auto& row : rows) {
        const std::string heif = heifWithXmps(row.xmps, row.irefVersion);
        const auto found = locateIn(heif);
        ASSERT_TRUE(found) << row.name;
        // Every XMP item gets one hidden byte, including one describing the gain map.
        EXPECT_EQ(found->hiddenBytes.size(), row.xmps.size()) << row.name;
        // Each hidden byte is the m of the item's mime type.
        for (const std::uint64_t hidden : found->hiddenBytes) EXPECT_EQ(heif[hidden], 'm') << row.name;
        // Where only the gain map's packet exists, a location is still returned, with an empty
        // packet, so its item stays hidden.
        EXPECT_EQ(heif.substr(found->packetOffset, found->packetLength), row.read) << row.name;
    }
}

namespace {

// Wraps body in xpacket instructions, x:xmpmeta and an rdf:RDF that takes extra attributes, such
// as a namespace declared there.
std::string rdfPacket(const std::string& body, const std::string& rdfAttributes = "") {
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
           "<rdf:RDF xmlns:rdf=\"" + rdfNs + "\"" + rdfAttributes + ">\n" + body + "\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
}

// The first value the packet gives a property, or "(none)".
std::string auxValue(const std::string& packet, const std::string& name) {
    // auxProperties yields local names with decoded values, and only the first pair with a
    // matching name counts.
    for (const auto& [key, value] : XmpPacket::auxProperties(packet))
        if (key == name) return value;
    return "(none)";
}

}  // namespace

// The packet is read as XML readers read it: the lens and serial of each form are the ones exiv2
// and exiftool both read in a JPEG carrying the packet.
TEST(XmpPacket, AuxPropertiesAreReadAsXmlReadersReadThem) {
    // Left unclosed, so each row can add attributes and then end the start tag.
    const std::string described = "<rdf:Description rdf:about=\"\" xmlns:aux=\"" + auxNs + "\"";
    // A second namespace, bound where a row needs properties outside aux.
    const std::string ex = " xmlns:ex=\"http://example.com/ns/\"";
    const struct {
        const char* name;
        std::string packet;
        std::string lens, serial;
    } rows[] = {
        {"attribute and element", rdfPacket(described + " aux:SerialNumber=\"1001\">\n <aux:Lens>Lens A</aux:Lens>\n</rdf:Description>"),
         "Lens A", "1001"},
        {"entities", rdfPacket(described + " aux:SerialNumber=\"10&#48;2&amp;\">\n <aux:Lens>Lens &lt;B&gt; &amp; caf&#233;</aux:Lens>\n</rdf:Description>"),
         "Lens <B> & caf\u00e9", "1002&"},
        {"single quotes", rdfPacket("<rdf:Description rdf:about='' xmlns:aux='" + auxNs + "' aux:SerialNumber='1003' aux:Lens='Lens \"C\"'/>"),
         "Lens \"C\"", "1003"},
        {"another prefix", rdfPacket("<rdf:Description rdf:about=\"\" xmlns:ex=\"" + auxNs + "\" ex:SerialNumber=\"1004\">\n <ex:Lens>Lens D</ex:Lens>\n</rdf:Description>"),
         "Lens D", "1004"},
        {"declared on rdf:RDF", rdfPacket("<rdf:Description rdf:about=\"\" aux:SerialNumber=\"1005\"><aux:Lens>Lens E</aux:Lens></rdf:Description>", " xmlns:aux=\"" + auxNs + "\""),
         "Lens E", "1005"},
        {"several descriptions", rdfPacket("<rdf:Description rdf:about=\"\" xmlns:xmp=\"" + xmpNs + "\" xmp:Rating=\"3\"/>\n" + described +
                                           " aux:SerialNumber=\"1006\"/>\n" + described + ">\n <aux:Lens>Lens F</aux:Lens>\n</rdf:Description>"),
         "Lens F", "1006"},
        {"a comment", rdfPacket(described + ">\n <!-- <aux:SerialNumber>9999</aux:SerialNumber> aux:SerialNumber=\"9998\" -->\n <aux:Lens>Lens G</aux:Lens>\n</rdf:Description>"),
         "Lens G", "(none)"},
        {"a structure's field", rdfPacket(described + " xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\" xmlns:stEvt=\"http://ns.adobe.com/xap/1.0/sType/ResourceEvent#\">\n"
                                          " <xmpMM:History><rdf:Seq><rdf:li rdf:parseType=\"Resource\"><stEvt:action>saved</stEvt:action>"
                                          "<aux:SerialNumber>9997</aux:SerialNumber></rdf:li></rdf:Seq></xmpMM:History>\n <aux:Lens>Lens H</aux:Lens>\n</rdf:Description>"),
         "Lens H", "(none)"},
        {"a caption's words", rdfPacket(described + " xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">"
                                        "shot with aux:SerialNumber=\"9996\" and &lt;aux:Lens&gt;Fake&lt;/aux:Lens&gt;</rdf:li></rdf:Alt></dc:description>\n"
                                        " <aux:Lens>Lens I</aux:Lens>\n</rdf:Description>"),
         "Lens I", "(none)"},
        {"CDATA", rdfPacket(described + " aux:SerialNumber=\"1010\">\n <aux:Lens><![CDATA[Lens <J> & more]]></aux:Lens>\n</rdf:Description>"),
         "Lens <J> & more", "1010"},
        {"blanks and line breaks around =", rdfPacket(described + "\n aux:SerialNumber\n   =\n   \"1011\"\n aux:Lens =\t\"Lens K\"/>"),
         "Lens K", "1011"},
        {"rdf:value of qualified properties", rdfPacket(described + ex + ">\n <aux:Lens rdf:parseType=\"Resource\"><rdf:value>Lens L</rdf:value><ex:note>q</ex:note></aux:Lens>\n"
                                                        " <aux:SerialNumber><rdf:Description><rdf:value>1012</rdf:value><ex:note>q</ex:note></rdf:Description></aux:SerialNumber>\n</rdf:Description>"),
         "Lens L", "1012"},
        {"rdf:resource, and rdf:value as an attribute", rdfPacket(described + ">\n <aux:Lens rdf:resource=\"http://example.com/lens/P\"/>\n <aux:SerialNumber rdf:value=\"1016\"" + ex + " ex:note=\"q\"/>\n</rdf:Description>"),
         "http://example.com/lens/P", "1016"},
        {"a processing instruction", rdfPacket(described + ">\n <?note aux:SerialNumber=\"9995\"?>\n <aux:Lens>Lens O</aux:Lens>\n</rdf:Description>"),
         "Lens O", "(none)"},
        {"a description inside another property", rdfPacket(described + ex + ">\n <ex:Thing><rdf:Description aux:SerialNumber=\"9993\"><aux:Lens>Fake</aux:Lens></rdf:Description></ex:Thing>\n <aux:Lens>Lens V</aux:Lens>\n</rdf:Description>"),
         "Lens V", "(none)"},
        {"a qualifier, an empty value", rdfPacket(described + ">\n <aux:Lens xml:lang=\"en\">Lens R</aux:Lens>\n <aux:SerialNumber></aux:SerialNumber>\n</rdf:Description>"),
         "Lens R", ""},
        {"NULs after the packet", rdfPacket(described + " aux:SerialNumber=\"1022\"><aux:Lens>Lens W</aux:Lens></rdf:Description>") + std::string(3, '\0'),
         "Lens W", "1022"},
        {"no wrapper", "<rdf:RDF xmlns:rdf=\"" + rdfNs + "\">" + described + " aux:SerialNumber=\"1024\"><aux:Lens>Lens Y</aux:Lens></rdf:Description></rdf:RDF>",
         "Lens Y", "1024"},
        {"refused: never closed", rdfPacket(described + " aux:SerialNumber=\"1013\">\n <aux:Lens>Lens M</aux:Lens>\n"), "(none)", "(none)"},
    };
    // Rows show entities and CDATA decoded and the prefix taken from its binding. Comments,
    // instructions, captions, structure fields and nested descriptions give nothing.
    for (const auto& row : rows) {
        EXPECT_EQ(auxValue(row.packet, "Lens"), row.lens) << row.name;
        EXPECT_EQ(auxValue(row.packet, "SerialNumber"), row.serial) << row.name;
    }

    // Packets the XMP toolkit refuses, where exiftool reads on: none is read. A document type
    // declaration would let a packet define entities of its own.
    const std::string valid = described + " aux:SerialNumber=\"2001\"><aux:Lens>Lens A</aux:Lens></rdf:Description>";
    // The rows are a document type declaration, an undeclared prefix, trailing junk, a mismatched
    // end tag, and a byte that is not UTF-8.
    const std::string refused[] = {
        "<!DOCTYPE x:xmpmeta [<!ENTITY s \"2001\">]>" + rdfPacket(valid).substr(rdfPacket(valid).find("<x:xmpmeta")),
        rdfPacket("<rdf:Description rdf:about=\"\" aux:SerialNumber=\"2001\"/>"),  // an undeclared prefix
        rdfPacket(valid) + "junk",
        rdfPacket(described + " aux:SerialNumber=\"2001\"><aux:Lens>Lens A</aux:Lense></rdf:Description>"),
        rdfPacket(described + " aux:SerialNumber=\"2001\"><aux:Lens>Lens \xFF</aux:Lens></rdf:Description>"),
    };
    // A refused packet yields no properties at all, not the part read before the error.
    for (const std::string& packet : refused) EXPECT_TRUE(XmpPacket::auxProperties(packet).empty()) << packet;
}

namespace {

struct PhotoFixture {
    const char* name;
    std::string bytes;
    // Holds the type the metadata layer reports for the photo.
    std::string typeIdentifier;
    std::string lens, serial;  // what its packet gives
};

// Photos whose packets give their lens and serial, in every container a packet is read from.
std::vector<PhotoFixture> photosWithPackets() {
    // Between them the photos cover every binding and every container these builders make. h.heic
    // puts the gain map's packet first, so its lens must not be read.
    return {
        {"a.jpg", jpegWithXmp(), "image/jpeg", "RF35mm F1.8 & more", "082023000439"},
        {"b.dng", tiffWithXmp(photoPacket(Binding::both, "Lens B", "S-B"), true), "image/x-adobe-dng", "Lens B", "S-B"},
        {"c.tif", tiffWithXmp(photoPacket(Binding::xap, "Lens C", "S-C"), false), "image/tiff", "Lens C", "S-C"},
        {"d.dng", tiffWithXmp(photoPacket(Binding::xmp, "Lens D", "S-D"), true), "image/x-adobe-dng", "Lens D", "S-D"},
        {"e.heic", heifWithXmp(photoPacket(Binding::both, "Lens E", "S-E")), "image/heif", "Lens E", "S-E"},
        {"f.heic", heifWithXmp(photoPacket(Binding::xmp, "Lens F", "S-F")), "image/heif", "Lens F", "S-F"},
        {"h.heic", heifWithXmps({{photoPacket(Binding::xmp, "Gain map lens", "S-map"), 2}, {photoPacket(Binding::both, "Lens H", "S-H"), 1}}),
         "image/heif", "Lens H", "S-H"},
        {"g.png", pngWithXmp(photoPacket(Binding::xap, "Lens G", "S-G")), "image/png", "Lens G", "S-G"},
    };
}

// Returns "(none)" when the ExifAux group, the key or a text value is missing.
std::string auxText(const ImageMetadata::Image& image, const char* key) {
    const auto* aux = find(image.properties, "{ExifAux}");
    const auto* value = aux && aux->properties() ? find(*aux->properties(), key) : nullptr;
    return value && value->text() ? *value->text() : std::string("(none)");
}

}  // namespace

TEST(XmpPacket, TheMetadataLayerReadsAuxFromEveryPhotosPacket) {
    corvane::testing::TempDir dir;
    for (const PhotoFixture& photo : photosWithPackets()) {
        const auto image = ImageMetadata::read(dir.write(photo.name, photo.bytes));
        ASSERT_TRUE(image) << photo.name;
        // The type comes from the container's bytes; the fixtures expect MIME-style identifiers.
        EXPECT_EQ(image->typeIdentifier, photo.typeIdentifier) << photo.name;
        // aux:Lens in the packet surfaces under the key LensModel.
        EXPECT_EQ(auxText(*image, "LensModel"), photo.lens) << photo.name;
        EXPECT_EQ(auxText(*image, "SerialNumber"), photo.serial) << photo.name;
    }
    const auto jpeg = ImageMetadata::read(dir.path() + "/a.jpg");
    ASSERT_TRUE(jpeg);
    const auto* width = find(jpeg->properties, "PixelWidth");
    ASSERT_TRUE(width && width->number());
    // 640 is the width the JPEG's frame header carries.
    EXPECT_EQ(*width->number(), 640);
    const auto tiff = ImageMetadata::read(dir.path() + "/c.tif");
    ASSERT_TRUE(tiff);
    const auto* tiffGroup = find(tiff->properties, "{TIFF}");
    const auto* make = tiffGroup && tiffGroup->properties() ? find(*tiffGroup->properties(), "Make") : nullptr;
    ASSERT_TRUE(make && make->text());
    // Make's trailing NUL is not part of the text.
    EXPECT_EQ(*make->text(), "Corvane");
}

// An iPhone HDR photo's only XMP item describes its gain map; exiftool adds the photo's own after it.
TEST(XmpPacket, AnIphonePhotoReadsThePacketExiftoolAddedToIt) {
    CORVANE_REQUIRE_SAMPLES();
    if (!corvane::testing::runAndCapture({"exiftool", "-ver"})) GTEST_SKIP() << "exiftool is not installed (package libimage-exiftool-perl)";
    corvane::testing::TempDir dir;
    const std::string copy = dir.file("IMG_8563.HEIC");
    // The sample is copied so that exiftool rewrites only the copy.
    std::filesystem::copy_file(corvane::testing::sample("heic/IMG_8563.HEIC"), copy);
    ASSERT_TRUE(corvane::testing::runAndCapture(
        {"exiftool", "-q", "-overwrite_original", "-XMP-aux:Lens=Added lens", "-XMP-aux:SerialNumber=A-8563", copy}));
    const auto image = ImageMetadata::read(copy);
    ASSERT_TRUE(image);
    EXPECT_EQ(auxText(*image, "LensModel"), "Added lens");
    EXPECT_EQ(auxText(*image, "SerialNumber"), "A-8563");
}

// Details read on several threads are read as one thread reads them, beside a thread reading
// sidecar packets through the toolkit, also where packets bind the XMP namespace to `xap`: two
// packets decoded at once, one of them rebinding exiv2's namespace registry, read wrong now and then.
TEST(XmpPacket, ThreadsReadDetailsAsOneThreadDoes) {
    corvane::testing::TempDir dir;
    std::vector<std::string> paths;
    for (const PhotoFixture& photo : photosWithPackets()) paths.push_back(dir.write(photo.name, photo.bytes));
    std::vector<ImageMetadata::Image> alone;
    // The single-threaded readings are the reference, with an empty Image standing in for a photo
    // that was not read.
    for (const std::string& path : paths) alone.push_back(ImageMetadata::read(path).value_or(ImageMetadata::Image{}));
    const std::string sidecars[] = {
        photoPacket(Binding::xmp, "Sidecar lens", "1"),
        photoPacket(Binding::both, "Sidecar lens", "2"),
    };
    const std::vector<XmpToolkit::PropertyName> rating = {{xmpNs, "Rating"}};

    // Three readers, 400 rounds and 8 photos make 9600 readings.
    constexpr int readers = 3, rounds = 400;
    std::atomic<int> differing = 0, sidecarsDiffering = 0, readersLeft = readers;
    // Every thread spins until go, so that the reads overlap as much as possible.
    std::atomic<bool> go = false;
    // Each reader writes only its own slot, so the strings need no lock.
    std::vector<std::string> firstDifference(readers);
    std::vector<std::thread> threads;
    for (int t = 0; t < readers; ++t)
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int round = 0; round < rounds; ++round)
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    const auto image = ImageMetadata::read(paths[i]);
                    // The whole property tree must match the single-threaded reading, not just
                    // lens and serial.
                    if (image && image->properties == alone[i].properties) continue;
                    ++differing;
                    if (firstDifference[t].empty())
                        firstDifference[t] = paths[i] + ": lens " + (image ? auxText(*image, "LensModel") : "(unread)") +
                                             ", serial " + (image ? auxText(*image, "SerialNumber") : "(unread)");
                }
            // The sidecar thread keeps decoding until every reader has finished, so its work
            // overlaps all of theirs.
            --readersLeft;
        });
    threads.emplace_back([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; readersLeft > 0; ++i)
            if (XmpToolkit::read(sidecars[i % 2], rating) != std::optional(std::vector<std::vector<std::string>>{{"2"}})) ++sidecarsDiffering;
    });
    go = true;
    for (auto& thread : threads) thread.join();
    // The message gives the number of readings and each reader's first mismatch.
    EXPECT_EQ(differing, 0) << "of " << readers * rounds * paths.size() << " readings; first: " << firstDifference[0] << " | "
                            << firstDifference[1] << " | " << firstDifference[2];
    EXPECT_EQ(sidecarsDiffering, 0);
}

TEST(XmlText, DecodesNamedAndNumericReferences) {
    EXPECT_EQ(XmlText::decodeEntities("a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;"), "a & b <c> \"d\" 'e'");
    EXPECT_EQ(XmlText::decodeEntities("caf&#233; &#x1F600;"), "café 😀");
    // An unknown named entity, a surrogate code point, an empty numeric reference, a bare & and
    // &amp without its semicolon are all kept as written.
    EXPECT_EQ(XmlText::decodeEntities("&nbsp; &#xD800; &#; & alone &amp"), "&nbsp; &#xD800; &#; & alone &amp");
}
