// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/MimeTypes.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

// These read the shared MIME database installed with shared-mime-info.
TEST(MimeTypes, TypesFromFileNames) {
    // Extensions match regardless of letter case.
    EXPECT_EQ(MimeTypes::forFileName("IMG_0001.CR3"), "image/x-canon-cr3");
    EXPECT_EQ(MimeTypes::forFileName("dsc_1.nef"), "image/x-nikon-nef");
    EXPECT_EQ(MimeTypes::forFileName("Canon.HIF"), "image/heif");
    EXPECT_EQ(MimeTypes::forFileName("photo.JPG"), "image/jpeg");
    // A name with no extension gives no type. So does one whose last extension is unknown, even
    // when a known extension appears earlier in the name.
    EXPECT_EQ(MimeTypes::forFileName("README"), std::nullopt);
    EXPECT_EQ(MimeTypes::forFileName("NEF.exif"), std::nullopt);
    // canonical maps an alias to its main type and returns a main type unchanged.
    EXPECT_EQ(MimeTypes::canonical("image/pjpeg"), "image/jpeg");
    EXPECT_EQ(MimeTypes::canonical("image/x-canon-cr3"), "image/x-canon-cr3");
}

TEST(MimeTypes, DescriptionsInTheUsersLanguage) {
    // An empty language gives the default English text. A full locale such as it_IT falls back to
    // its language part, and an unknown language falls back to the default.
    EXPECT_EQ(MimeTypes::description("image/x-nikon-nef", ""), "Nikon NEF raw image");
    const auto italian = MimeTypes::description("image/jpeg", "it_IT");
    ASSERT_TRUE(italian);
    EXPECT_NE(*italian, "JPEG image");  // the Italian name, found through "it"
    EXPECT_EQ(MimeTypes::description("image/jpeg", "xx"), "JPEG image");
    EXPECT_EQ(MimeTypes::description("image/x-no-such-type", ""), std::nullopt);
    // Type strings containing .. give nothing, whether the climb comes first or after a real media
    // group.
    EXPECT_EQ(MimeTypes::description("../../etc/passwd", ""), std::nullopt);
    EXPECT_EQ(MimeTypes::description("image/../../x", ""), std::nullopt);
}
