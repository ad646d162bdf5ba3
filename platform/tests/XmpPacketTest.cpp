// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageMetadata.h"
#include "platform/XmlText.h"
#include "platform/XmpPacket.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace corvane::platform;

namespace {

const std::string packet =
    R"(<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">)"
    R"(<rdf:Description xmlns:aux="http://ns.adobe.com/exif/1.0/aux/" aux:SerialNumber="082023000439" aux:LensID = '61182'>)"
    R"(<aux:Lens>RF35mm F1.8 &amp; more</aux:Lens><aux:Info><rdf:Seq/></aux:Info></rdf:Description></rdf:RDF></x:xmpmeta>)";

std::string u16(std::size_t value) { return {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)}; }
std::string u32(std::size_t value) { return u16(value >> 16) + u16(value & 0xFFFF); }

// SOI, the XMP segment, a baseline frame header of 640 x 480, the start of scan and EOI.
std::string jpegWithXmp() {
    const std::string xmp = std::string("http://ns.adobe.com/xap/1.0/\0", 29) + packet;
    const std::string sof = std::string("\x08", 1) + u16(480) + u16(640) + "\x03\x01\x11\x00\x02\x11\x01\x03\x11\x01";
    return std::string("\xFF\xD8\xFF\xE1", 4) + u16(xmp.size() + 2) + xmp + "\xFF\xC0" + u16(sof.size() + 2) + sof +
           std::string("\xFF\xDA", 2) + u16(12) + std::string("\x03\x01\x00\x02\x11\x03\x11\x00\x3F\x00", 10) +
           std::string(16, '\0') + "\xFF\xD9";
}

std::optional<XmpPacket::Location> locateIn(const std::string& bytes) {
    corvane::testing::TempDir dir;
    const std::string path = dir.write("file", bytes);
    const int fd = ::open(path.c_str(), O_RDONLY);
    const auto found = XmpPacket::locate(fd, bytes.size());
    ::close(fd);
    return found;
}

}  // namespace

TEST(XmpPacket, FindsThePacketOfJpegAndBaseMediaFiles) {
    const std::string jpeg = jpegWithXmp();
    const auto inJpeg = locateIn(jpeg);
    ASSERT_TRUE(inJpeg);
    EXPECT_EQ(jpeg.substr(inJpeg->packetOffset, inJpeg->packetLength), packet);
    EXPECT_EQ(jpeg.substr(inJpeg->signatureOffset, 4), "http");

    const std::string uuid("\xbe\x7a\xcf\xcb\x97\xa9\x42\xe8\x9c\x71\x99\x94\x91\xe3\xaf\xac", 16);
    const std::string bmff = u32(20) + "ftypcrx " + u32(1) + "crx " + u32(8 + 16 + packet.size()) + "uuid" + uuid + packet +
                             u32(16) + "mdat" + std::string(8, '\0');
    const auto inBmff = locateIn(bmff);
    ASSERT_TRUE(inBmff);
    EXPECT_EQ(bmff.substr(inBmff->packetOffset, inBmff->packetLength), packet);

    EXPECT_EQ(locateIn(jpeg.substr(0, 40)), std::nullopt);  // a segment running past the end
    EXPECT_EQ(locateIn(std::string("\xFF\xD8\xFF\xDA", 4) + std::string(40, '\0')), std::nullopt);
    EXPECT_EQ(locateIn("II*\0" + std::string(40, '\0')), std::nullopt);
}

TEST(XmpPacket, AuxPropertiesAsAttributesAndElements) {
    const auto found = XmpPacket::auxProperties(packet);
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                         {"SerialNumber", "082023000439"}, {"LensID", "61182"}, {"Lens", "RF35mm F1.8 & more"}}));
    const std::string otherPrefix = R"(<rdf:Description xmlns:ex="http://ns.adobe.com/exif/1.0/aux/" ex:SerialNumber="9"/>)";
    EXPECT_EQ(XmpPacket::auxProperties(otherPrefix), (std::vector<std::pair<std::string, std::string>>{{"SerialNumber", "9"}}));
    EXPECT_TRUE(XmpPacket::auxProperties("<aux:Lens>unclosed").empty());
}

TEST(XmpPacket, TheMetadataLayerReadsAuxFromThePacketItHidesFromExiv2) {
    corvane::testing::TempDir dir;
    const auto image = ImageMetadata::read(dir.write("xmp.jpg", jpegWithXmp()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->typeIdentifier, "image/jpeg");
    const auto* width = find(image->properties, "PixelWidth");
    ASSERT_TRUE(width && width->number());
    EXPECT_EQ(*width->number(), 640);
    const auto* aux = find(image->properties, "{ExifAux}");
    ASSERT_TRUE(aux && aux->properties());
    const auto* serial = find(*aux->properties(), "SerialNumber");
    ASSERT_TRUE(serial && serial->text());
    EXPECT_EQ(*serial->text(), "082023000439");
    const auto* lens = find(*aux->properties(), "LensModel");
    ASSERT_TRUE(lens && lens->text());
    EXPECT_EQ(*lens->text(), "RF35mm F1.8 & more");
}

TEST(XmlText, DecodesNamedAndNumericReferences) {
    EXPECT_EQ(XmlText::decodeEntities("a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;"), "a & b <c> \"d\" 'e'");
    EXPECT_EQ(XmlText::decodeEntities("caf&#233; &#x1F600;"), "café 😀");
    EXPECT_EQ(XmlText::decodeEntities("&nbsp; &#xD800; &#; & alone &amp"), "&nbsp; &#xD800; &#; & alone &amp");
}
