// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ImageSource.h"
#include "platform/Files.h"
#include "platform/ImageOps.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestImages.h"

#include <gtest/gtest.h>
#include <libheif/heif.h>
#include <png.h>
#include <tiffio.h>

#include <cstring>

using namespace corvane::platform;
using corvane::testing::corners;
using corvane::testing::quadrantJpeg;
using corvane::testing::TempDir;

namespace {

const char* completeCanonRaw = "/usr/share/doc/rawtran/IMG_5952.CR2";

std::string pngBytes(int w, int h, bool alpha, std::uint32_t rgba) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const int channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        for (int c = 0; c < channels; ++c) pixels.push_back(static_cast<std::uint8_t>(rgba >> (24 - 8 * c)));
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string bytes(size, '\0');
    png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    return bytes;
}

// An RGB TIFF of the quadrant picture with an orientation tag, plus a second small directory.
std::string tiffFile(const std::string& path, int w, int h, int orientation) {
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    const Image picture = corvane::testing::quadrants(w, h);
    for (int directory = 0; directory < 2; ++directory) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = picture.pixel(x, y);
                row[x * 3] = static_cast<std::uint8_t>(p >> 16);
                row[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
                row[x * 3 + 2] = static_cast<std::uint8_t>(p);
            }
            TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
        }
        TIFFWriteDirectory(tiff);
    }
    TIFFClose(tiff);
    return *Files::readAll(path);
}

// A minimal uncompressed DNG: a 64 × 48 Bayer mosaic of 16-bit samples (a smooth ramp) whose strip
// starts at 4096, after the directory and its values.
std::string smallDng() {
    constexpr std::uint32_t w = 64, h = 48, dataAt = 4096, valuesAt = 1024;
    std::string file(dataAt + w * h * 2, '\0');
    auto put16 = [&](std::size_t at, std::uint32_t v) {
        file[at] = static_cast<char>(v & 0xFF);
        file[at + 1] = static_cast<char>(v >> 8);
    };
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    file.replace(0, 4, std::string("II*\0", 4));
    put32(4, 8);
    // An identity colour matrix (nine signed rationals), then the camera's names.
    for (int i = 0; i < 9; ++i) {
        put32(valuesAt + i * 8, i % 4 == 0 ? 10000 : 0);
        put32(valuesAt + i * 8 + 4, 10000);
    }
    file.replace(valuesAt + 80, 12, std::string("Test Camera\0", 12));
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    const Entry entries[] = {{254, 4, 1, 0},          {256, 4, 1, w},       {257, 4, 1, h},           {258, 3, 1, 16},
                             {259, 3, 1, 1},          {262, 3, 1, 32803},   {271, 2, 12, valuesAt + 80}, {273, 4, 1, dataAt},
                             {274, 3, 1, 1},          {277, 3, 1, 1},       {278, 4, 1, h},           {279, 4, 1, w * h * 2},
                             {33421, 3, 2, 2 | 2 << 16}, {33422, 1, 4, 0x02010100}, {50706, 1, 4, 0x00000401},
                             {50708, 2, 12, valuesAt + 80}, {50721, 10, 9, valuesAt}};
    put16(8, static_cast<std::uint32_t>(std::size(entries)));
    std::size_t at = 10;
    for (const Entry& e : entries) {
        put16(at, e.tag);
        put16(at + 2, e.type);
        put32(at + 4, e.count);
        put32(at + 8, e.value);
        at += 12;
    }
    for (std::uint32_t y = 0; y < h; ++y)
        for (std::uint32_t x = 0; x < w; ++x) put16(dataAt + (y * w + x) * 2, 1000 + (x * 50 + y * 30) % 3000);
    return file;
}

}  // namespace

TEST(ImageSource, JpegSizesOrientationAndScaledDecodes) {
    auto source = ImageSource::openBytes(quadrantJpeg(400, 300, corvane::testing::JpegOptions().withOrientation(6)));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->type(), ImageType::jpeg);
    EXPECT_EQ(source->count(), 1);
    EXPECT_EQ(*source->properties(), (ImageProperties{400, 300, 6}));

    struct Row {
        int subsample, w, h;
    };
    for (const Row r : {Row{1, 400, 300}, Row{2, 200, 150}, Row{8, 50, 38}, Row{3, 400, 300}}) {
        const auto image = source->image(r.subsample);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width(), r.w) << r.subsample;
        EXPECT_EQ(image->height(), r.h) << r.subsample;
        EXPECT_EQ(corners(*image), "rgwb");  // never turned
    }
    // A thumbnail is at most the asked side and never larger than the image; the transform turns it
    // a quarter clockwise for orientation 6.
    auto thumbnail = source->thumbnail({100, false, ThumbnailSource::image});
    EXPECT_EQ(thumbnail->width(), 100);
    EXPECT_EQ(thumbnail->height(), 75);
    thumbnail = source->thumbnail({100, true, ThumbnailSource::image});
    EXPECT_EQ(thumbnail->width(), 75);
    EXPECT_EQ(thumbnail->height(), 100);
    EXPECT_EQ(corners(*thumbnail), "brgw");
    thumbnail = source->thumbnail({1000, false, ThumbnailSource::image});
    EXPECT_EQ(thumbnail->width(), 400);
    thumbnail = source->thumbnail({0, false, ThumbnailSource::image});
    EXPECT_EQ(thumbnail->width(), 400);
}

TEST(ImageSource, JpegTurnedWhileDecodingMatchesTurningAfterwards) {
    // Busy content and a size that is not a multiple of the decoder's bands or blocks.
    Image picture = Image::allocate(203, 117);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t v = 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 | static_cast<std::uint32_t>((y * 5) & 0xFF) << 8 |
                                    static_cast<std::uint32_t>((x * y) & 0xFF);
            std::memcpy(picture.row(y) + x * 4, &v, 4);
        }
    auto source = ImageSource::openBytes(corvane::testing::jpeg(picture));
    for (const int subsample : {1, 2, 8}) {
        const Image plain = *source->image(subsample);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const Image expected = ImageOps::oriented(plain, orientation);
            const auto turned = source->image(subsample, orientation);
            ASSERT_TRUE(turned);
            ASSERT_EQ(turned->width(), expected.width());
            ASSERT_EQ(turned->height(), expected.height());
            EXPECT_EQ(std::memcmp(turned->data(), expected.data(), static_cast<std::size_t>(expected.byteCount())), 0)
                << "subsample " << subsample << " orientation " << orientation;
        }
    }
}

TEST(ImageSource, JpegFittedInOnePassMatchesTurningAfterwards) {
    // Reduced to a side by the decoder's scaling and the row resampler, then turned: the same pixels
    // as the upright reduction turned afterwards, at every orientation; the side is met exactly and
    // never exceeded. Sizes: a reduction by a few pixels, one below a scale step, one to a thumbnail.
    Image picture = Image::allocate(403, 297);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t v = 0xFF000000u | static_cast<std::uint32_t>((x * 3) & 0xFF) << 16 | static_cast<std::uint32_t>((y * 2) & 0xFF) << 8 |
                                    static_cast<std::uint32_t>((x + y) & 0xFF);
            std::memcpy(picture.row(y) + x * 4, &v, 4);
        }
    auto source = ImageSource::openBytes(corvane::testing::jpeg(picture));
    ASSERT_TRUE(source);
    for (const int side : {400, 300, 45, 0}) {
        const Image upright = *source->fitted(side, 1);
        EXPECT_EQ(upright.longSide(), side > 0 ? side : 403) << side;
        const auto thumbnail = source->thumbnail({side, false, ThumbnailSource::image});
        ASSERT_EQ(thumbnail->byteCount(), upright.byteCount());
        EXPECT_EQ(std::memcmp(thumbnail->data(), upright.data(), static_cast<std::size_t>(upright.byteCount())), 0) << side;
        for (int orientation = 2; orientation <= 8; ++orientation) {
            const Image expected = ImageOps::oriented(upright, orientation);
            const auto turned = source->fitted(side, orientation);
            ASSERT_TRUE(turned);
            ASSERT_EQ(turned->width(), expected.width());
            ASSERT_EQ(turned->height(), expected.height());
            EXPECT_EQ(std::memcmp(turned->data(), expected.data(), static_cast<std::size_t>(expected.byteCount())), 0)
                << "side " << side << " orientation " << orientation;
        }
    }
}

TEST(ImageSource, CmykJpegComesOutInColour) {
    auto source = ImageSource::openBytes(quadrantJpeg(64, 48, corvane::testing::JpegOptions().withCmyk()));
    ASSERT_TRUE(source);
    EXPECT_EQ(corners(*source->image()), "rgwb");
    EXPECT_EQ(corners(*source->image(1, 6)), "brgw");  // also when turned while decoding
    EXPECT_EQ(corners(*source->thumbnail({32, false, ThumbnailSource::image})), "rgwb");
}

TEST(ImageSource, JpegEmbeddedThumbnailOnlyWhenAskedFor) {
    auto withThumbnail = ImageSource::openBytes(quadrantJpeg(400, 300, corvane::testing::JpegOptions().withExifThumbnail(quadrantJpeg(80, 60))));
    ASSERT_TRUE(withThumbnail);
    EXPECT_EQ(withThumbnail->thumbnail({200, false, ThumbnailSource::embeddedIfPresent})->width(), 80);
    EXPECT_EQ(withThumbnail->thumbnail({50, false, ThumbnailSource::embeddedIfPresent})->width(), 50);
    EXPECT_EQ(withThumbnail->thumbnail({200, false, ThumbnailSource::image})->width(), 200);
    auto without = ImageSource::openBytes(quadrantJpeg(400, 300));
    EXPECT_EQ(without->thumbnail({200, false, ThumbnailSource::embeddedIfPresent})->width(), 200);
}

TEST(ImageSource, DamagedAndUnknownBytes) {
    EXPECT_FALSE(ImageSource::openBytes(""));
    EXPECT_FALSE(ImageSource::openBytes("just some text, no picture"));
    auto garbage = ImageSource::openBytes(std::string("\xFF\xD8\xFF", 3) + std::string(500, '\x13'));
    ASSERT_TRUE(garbage);  // looks like a JPEG ...
    EXPECT_FALSE(garbage->image());  // ... but has no frame
    EXPECT_FALSE(garbage->thumbnail({100, true, ThumbnailSource::embeddedIfPresent}));
    // A JPEG cut in half still tells its frame size, but it is damaged: no image, rather than one
    // whose missing half is grey, at every size and turned or not.
    const std::string whole = quadrantJpeg(400, 300);
    auto cut = ImageSource::openBytes(whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->properties()->pixelWidth, 400);
    EXPECT_FALSE(cut->image());
    EXPECT_FALSE(cut->image(2, 6));
    EXPECT_FALSE(cut->thumbnail({100, true, ThumbnailSource::image}));
}

TEST(ImageSource, PngPremultipliesAlpha) {
    auto translucent = ImageSource::openBytes(pngBytes(3, 2, true, 0xFF000080));  // red at half opacity
    ASSERT_TRUE(translucent);
    EXPECT_EQ(translucent->type(), ImageType::png);
    EXPECT_EQ(*translucent->properties(), (ImageProperties{3, 2, std::nullopt}));
    const auto image = translucent->image();
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->opaque());
    EXPECT_EQ(image->pixel(2, 1), 0x80800000u);
    const auto opaque = ImageSource::openBytes(pngBytes(3, 2, false, 0x00FF00FF))->image();
    EXPECT_TRUE(opaque->opaque());
    EXPECT_EQ(opaque->pixel(0, 0), 0xFF00FF00u);
}

TEST(ImageSource, TiffByNameAndOrientation) {
    TempDir dir;
    const std::string bytes = tiffFile(dir.file("picture.tif"), 40, 30, 8);
    auto source = ImageSource::open(ByteSource::fromBytes(bytes), "picture.tif");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->type(), ImageType::tiff);
    EXPECT_EQ(source->count(), 2);
    EXPECT_EQ(*source->properties(), (ImageProperties{40, 30, 8}));
    EXPECT_EQ(corners(*source->image()), "rgwb");
    const auto upright = source->thumbnail({0, true, ThumbnailSource::image});
    EXPECT_EQ(upright->width(), 30);
    EXPECT_EQ(upright->height(), 40);
    EXPECT_EQ(corners(*upright), "gwbr");  // a quarter turn counter-clockwise
    // The same bytes named as a camera RAW file are a RAW file that LibRaw cannot read, not a TIFF.
    EXPECT_FALSE(ImageSource::open(ByteSource::fromBytes(bytes), "picture.nef"));
}

TEST(ImageSource, HeifThumbnailItemAndRotation) {
    CORVANE_REQUIRE_SAMPLES();
    // Stored landscape with a rotation: libheif shows it upright; its thumbnail item is 240 × 320.
    auto rotated = ImageSource::openFile(corvane::testing::sample("heic/IMG_8563.HEIC"));
    ASSERT_TRUE(rotated);
    EXPECT_EQ(rotated->type(), ImageType::heif);
    EXPECT_EQ(rotated->count(), 1);
    EXPECT_EQ(*rotated->properties(), (ImageProperties{3024, 4032, std::nullopt}));
    const auto thumbnail = rotated->thumbnail({400, true, ThumbnailSource::embeddedIfPresent});
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width(), 240);
    EXPECT_EQ(thumbnail->height(), 320);
    // A 10-bit camera HEIF decodes to 8 bits.
    auto canon = ImageSource::openFile(corvane::testing::sample("heic/Canon.HIF"));
    const auto image = canon->thumbnail({600, true, ThumbnailSource::image});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 600);
    EXPECT_EQ(image->height(), 400);
}

TEST(ImageSource, LargeHeifImagesKeepEveryPixelOfLibheifsDecode) {
    CORVANE_REQUIRE_SAMPLES();
    // A 12-megapixel frame: its rows are converted on several threads; each pixel must be libheif's
    // own, in our byte order, as stored (the image is turned apart).
    const std::string path = corvane::testing::sample("heic/IMG_8563.HEIC");
    auto source = ImageSource::openFile(path);
    ASSERT_TRUE(source);
    const auto image = source->image(1);
    ASSERT_TRUE(image);
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    heif_image* decoded = nullptr;
    ASSERT_EQ(heif_context_read_from_file(context, path.c_str(), nullptr).code, heif_error_Ok);
    ASSERT_EQ(heif_context_get_primary_image_handle(context, &handle).code, heif_error_Ok);
    heif_decoding_options* options = heif_decoding_options_alloc();
    options->ignore_transformations = 1;
    ASSERT_EQ(heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB, options).code, heif_error_Ok);
    heif_decoding_options_free(options);
    ASSERT_EQ(image->width(), heif_image_get_width(decoded, heif_channel_interleaved));
    ASSERT_EQ(image->height(), heif_image_get_height(decoded, heif_channel_interleaved));
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    int differing = 0;
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            const std::uint8_t* rgb = plane + static_cast<std::ptrdiff_t>(y) * stride + x * 3;
            const std::uint32_t expected = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
            differing += image->pixel(x, y) != expected;
        }
    EXPECT_EQ(differing, 0);
    heif_image_release(decoded);
    heif_image_handle_release(handle);
    heif_context_free(context);
}

TEST(ImageSource, HeifThumbnailItemsServeTheSizesTheyCover) {
    CORVANE_REQUIRE_SAMPLES();
    struct Row {
        const char* path;
        int side, width, height;
    };
    // Sizes tell the source: a thumbnail item's shape differs a little from its image's. (A side no
    // item covers decodes the image: the Canon frame at 600 in the test above.)
    const Row rows[] = {
        {"heic/Canon.HIF", 300, 300, 201},    // the 320 × 214 item (coded 320 × 320), not 2400 × 1600 (300 × 200)
        {"heic/Sony.HIF", 300, 300, 199},     // the 320 × 212 item
        {"heic/Sony.HIF", 1616, 1616, 1080},  // the 1616 × 1080 item
        {"heic/IMG_8563.HEIC", 300, 225, 300},  // the 240 × 320 item, turned like its image
    };
    for (const Row& r : rows) {
        auto source = ImageSource::openFile(corvane::testing::sample(r.path));
        ASSERT_TRUE(source) << r.path;
        const auto image = source->thumbnail({r.side, true, ThumbnailSource::image});
        ASSERT_TRUE(image) << r.path << " " << r.side;
        EXPECT_EQ(image->width(), r.width) << r.path << " " << r.side;
        EXPECT_EQ(image->height(), r.height) << r.path << " " << r.side;
    }
}

TEST(ImageSource, RawThumbnailAndHalfSizeDevelopment) {
    if (!Files::exists(completeCanonRaw)) GTEST_SKIP() << "the complete Canon RAW of the rawtran-doc package is not installed";
    auto raw = ImageSource::openFile(completeCanonRaw);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->type(), ImageType::raw);
    EXPECT_EQ(*raw->properties(), (ImageProperties{3522, 2348, 1}));
    const auto embedded = raw->thumbnail({16384, true, ThumbnailSource::embeddedIfPresent});
    ASSERT_TRUE(embedded);
    EXPECT_EQ(embedded->width(), 1728);
    // Made from the image: developed (at half size, which the side allows) and scaled down.
    const auto developed = raw->thumbnail({1000, true, ThumbnailSource::image});
    ASSERT_TRUE(developed);
    EXPECT_EQ(developed->width(), 1000);
    EXPECT_EQ(developed->height(), 667);
    std::uint32_t brightest = 0;
    for (int y = 0; y < developed->height(); y += 10)
        for (int x = 0; x < developed->width(); x += 10) brightest = std::max(brightest, developed->pixel(x, y) & 0xFF);
    EXPECT_GT(brightest, 100u);  // a picture, not an empty buffer
}

TEST(ImageSource, RawWithoutItsWholeSensorDataIsNotDeveloped) {
    TempDir dir;
    const std::string whole = smallDng();
    constexpr std::size_t dataAt = 4096;
    // LibRaw fills sensor data it cannot read with zeros or noise; such a development must not pass
    // for the photo. The file's metadata still reads.
    struct Row {
        const char* name;
        std::string bytes;
        bool develops;
    };
    const Row rows[] = {{"whole.dng", whole, true},
                        {"stripped.dng", whole.substr(0, dataAt), false},
                        {"cut.dng", whole.substr(0, dataAt + (whole.size() - dataAt) / 2), false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto raw = ImageSource::openFile(dir.write(r.name, r.bytes));
        ASSERT_TRUE(raw);
        EXPECT_EQ(raw->type(), ImageType::raw);
        EXPECT_EQ(raw->properties()->pixelWidth, 64);
        const auto developed = raw->thumbnail({0, true, ThumbnailSource::image});
        EXPECT_EQ(developed.has_value(), r.develops);
        if (developed) EXPECT_EQ(developed->width(), 64);
    }
}

TEST(ImageSource, CameraRawsCutBeforeTheirSensorDataKeepTheirPreviewButDoNotDevelop) {
    CORVANE_REQUIRE_SAMPLES();
    TempDir dir;
    // Copies under their real extensions: the sensor data lies beyond the end of both files.
    for (const auto& [sample, name] : {std::pair{"raw/sony-arw/ARW.exif", "cut.arw"}, std::pair{"raw/nikon-nef/NEF.exif", "cut.nef"}}) {
        SCOPED_TRACE(name);
        const auto bytes = Files::readAll(corvane::testing::sample(sample));
        ASSERT_TRUE(bytes);
        auto raw = ImageSource::openFile(dir.write(name, *bytes));
        ASSERT_TRUE(raw);
        EXPECT_TRUE(raw->thumbnail({1000, true, ThumbnailSource::embeddedIfPresent}));
        EXPECT_FALSE(raw->thumbnail({0, true, ThumbnailSource::image}));
    }
}

namespace {

// Bytes in memory that count the reads asked of them and give up past a bound that no real opening
// comes near, so that a parser stuck on reading nothing fails the test instead of hanging it.
class CountedBytes final : public ByteSource {
public:
    explicit CountedBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t readInto(std::int64_t offset, std::int64_t length, void* out) override {
        if (++reads > 1'000'000) {
            gaveUp = true;
            throw std::runtime_error("read without end");
        }
        if (offset >= size()) return 0;
        const auto n = std::min(length, size() - offset);
        std::memcpy(out, bytes_.data() + offset, static_cast<std::size_t>(n));
        return n;
    }
    std::int64_t reads = 0;
    bool gaveUp = false;

private:
    std::string bytes_;
};

}  // namespace

// Half of a Phase One IIQ: the parser reads a directory whose entries run past the end of the file.
// The opening fails after a bounded number of reads, rather than reading nothing for billions of
// rounds while every other RAW opening waits its turn behind it.
TEST(ImageSource, RawHeaderCutInsideItsDirectoryFailsInBoundedReads) {
    CORVANE_REQUIRE_SAMPLES();
    const auto whole = *Files::readAll(corvane::testing::sample("raw/phaseone-iiq/PhaseOne.iiq"));
    const auto bytes = std::make_shared<CountedBytes>(whole.substr(0, whole.size() / 2));
    std::optional<ImageSource> source;
    try {
        source = ImageSource::open(bytes, "cut.iiq");
    } catch (const std::exception&) {
    }
    EXPECT_FALSE(bytes->gaveUp) << bytes->reads << " reads";
    if (source) EXPECT_FALSE(source->thumbnail({0, true, ThumbnailSource::image}));
}
