// SPDX-License-Identifier: LicenseRef-Proprietary
// Real camera files: every level of every sample comes out at the size and orientation its
// container promises.
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/RawContainers.h"
#include "MediaPreview/tests/CountingSource.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::TempDir;

namespace {

const char* completeCanonRaw = "/usr/share/doc/rawtran/IMG_5952.CR2";

struct Size {
    Size(int width, int height, std::optional<std::int64_t> fullLongSide = std::nullopt)
        : width(width), height(height), fullLongSide(fullLongSide) {}
    int width, height;
    std::optional<std::int64_t> fullLongSide;  // for `full`, its own long side when none is given
};

struct Sample {
    std::string path;      // under the samples folder
    std::string copyAs;    // a file name with the real extension, when the sample's name lacks it
    Size thumbnail180, small, screen2880, full;
};

// Sizes follow from each file's embedded JPEGs (see the samples' provenance) and the RAW's own size.
const Sample samples[] = {
    // 6000 × 4000 and 1620 × 1080 JPEGs in a 6036-pixel NEF: the large JPEG is the full size.
    {"raw/nikon-nef/NEF.exif", "NEF.nef", {180, 120}, {1616, 1077}, {3000, 2000, 6000}, {6000, 4000, 6000}},
    // A 1616 × 1080 JPEG in a 4928-pixel ARW: smaller than three quarters of the RAW.
    {"raw/sony-arw/ARW.exif", "ARW.arw", {180, 120}, {1616, 1080}, {1616, 1080, 4928}, {1616, 1080, 4928}},
    // LibRaw cannot open these two, whose sensor data was stripped: their metadata gives the
    // sensor's size (5616 and 3408 pixels), which their JPEGs fall well short of.
    {"raw/canon-cr2/CR2.exif", "CR2.cr2", {180, 120}, {1616, 1077}, {2784, 1856, 5616}, {2784, 1856, 5616}},
    {"raw/canon-cr3/Canon-R6-pruned.CR3", "", {180, 120}, {1616, 1077}, {1620, 1080, 3408}, {1620, 1080, 3408}},
    // Only the 160 × 120 thumbnail is found (the 720 × 480 preview sits in Pentax maker notes).
    {"raw/pentax-pef/jølstravatnet.pef", "", {160, 120}, {160, 120}, {160, 120, 6040}, {160, 120, 6040}},
    {"raw/sony-arw/sample.arw", "", {160, 120}, {160, 120}, {160, 120, 3880}, {160, 120, 3880}},
    // Placeholders of 8 × 8 pixels stand in for the previews of these stripped files.
    {"raw/fujifilm-raf/FujiFilm.raf", "", {8, 8}, {8, 8}, {8, 8, 3584}, {8, 8, 3584}},
    {"raw/panasonic-rw2/Panasonic.rw2", "", {8, 8}, {8, 8}, {8, 8, 3664}, {8, 8, 3664}},
    // HEIF decodes whole, upright: a landscape Canon frame, a portrait iPhone frame stored turned.
    // Whole-file previews know the file's long side at every level.
    {"heic/Canon.HIF", "", {180, 120, 2400}, {1616, 1077, 2400}, {2400, 1600, 2400}, {2400, 1600, 2400}},
    {"heic/IMG_8563.HEIC", "", {135, 180, 4032}, {1212, 1616, 4032}, {2160, 2880, 4032}, {3024, 4032, 4032}},
    // A JPEG with an EXIF orientation.
    {"jpeg/DSC_0001.JPG", "", {120, 180, 4608}, {1077, 1616, 4608}, {1920, 2880, 4608}, {3072, 4608, 4608}},
    // A JPEG under a RAW name: the 2000 × 3008 photo, never its 106 × 160 EXIF thumbnail.
    {"raw/nikon-nef/Issue 247-1.nef", "", {120, 180, 3008}, {1074, 1616, 3008}, {1915, 2880, 3008}, {2000, 3008, 3008}},
};

// The mean level (0 to 255) of an image's grey.
double meanLevel(const platform::Image& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* p = image.row(y);
        for (int x = 0; x < image.width(); ++x, p += 4) sum += (p[0] + p[1] + p[2]) / 3.0;
    }
    return sum / (static_cast<double>(image.width()) * image.height());
}

std::string prepared(const TempDir& dir, const Sample& sample) {
    const std::string path = corvane::testing::sample(sample.path);
    if (path.empty() || sample.copyAs.empty()) return path;
    return dir.write(sample.copyAs, *platform::Files::readAll(path));
}

}  // namespace

TEST(SampleFiles, EveryLevelHasTheExpectedSize) {
    CORVANE_REQUIRE_SAMPLES();
    TempDir dir;
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    for (const auto& sample : samples) {
        const std::string path = prepared(dir, sample);
        ASSERT_FALSE(path.empty()) << sample.path;
        const std::pair<PreviewLevel, Size> levels[] = {{PreviewLevel::thumbnail(180), sample.thumbnail180},
                                                        {PreviewLevel::small(), sample.small},
                                                        {PreviewLevel::screen(2880), sample.screen2880},
                                                        {PreviewLevel::full(), sample.full}};
        for (const auto& [level, size] : levels) {
            SCOPED_TRACE(sample.path + " " + level.description());
            const auto decoded = decoder.decode(path, level);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->image.width(), size.width);
            EXPECT_EQ(decoded->image.height(), size.height);
            // `full` takes its own long side when nothing else is known.
            EXPECT_EQ(decoded->fullLongSide, level == PreviewLevel::full() ? size.fullLongSide.value_or(size.width) : size.fullLongSide);
        }
    }
}

TEST(SampleFiles, DamagedSamplesFailCleanly) {
    CORVANE_REQUIRE_SAMPLES();
    // The first 64 KiB of a RAF (its JPEG cut off), a CR3 and a CR2 stripped of their pictures,
    // the first kilobytes of a NEF and a DNG, a Leaf back's header.
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    for (const char* name : {"raw/fujifilm-raf/fujifilm_x_t1_01.raf.meta", "raw/canon-cr2/CanonRaw.cr2", "raw/nikon-nef/sample.nef",
                             "raw/dng/IMG_1361.dng", "raw/dng/sample.dng", "raw/phaseone-iiq/PhaseOne.iiq", "raw/canon-cr3/CanonRaw.cr3"})
        for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::full()}) {
            const auto decoded = decoder.decode(corvane::testing::sample(name), level);
            if (decoded) {
                EXPECT_GT(decoded->image.width(), 0) << name;  // a preview, or an honest unreadable
            } else {
                EXPECT_EQ(decoded.error(), PreviewError::unreadable) << name;
            }
        }
}

TEST(SampleFiles, CutFilesShowWhatIsLeftAtTheRightSize) {
    CORVANE_REQUIRE_SAMPLES();
    TempDir dir;
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    struct Row {
        const char* path;
        const char* copyAs;
        std::size_t keep;           // the first bytes kept
        int width, height;          // of `full`
        std::int64_t fullLongSide;  // the sensor's, although LibRaw cannot open the cut file
        bool damaged;
    };
    const Row rows[] = {
        // Cut in its PRVW JPEG: the THMB thumbnail is left; the size comes from the metadata. Its
        // image data runs past its end: damaged.
        {"raw/canon-cr3/Canon-R6-pruned.CR3", "R6.CR3", 400000, 160, 120, 3408, true},
        // Only the IFD1 thumbnail is left of an ARW, whose larger JPEG and sensor data are cut off.
        {"raw/sony-arw/ARW.exif", "ARW.arw", 100000, 160, 120, 4928, true},
        // A camera JPEG cut to its first 16 KB: its EXIF thumbnail, and it says it is damaged.
        {"jpeg/burst-iphone-xr/IMG_3580.JPG", "IMG_3580.JPG", 16384, 160, 120, 4032, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        std::string bytes = *platform::Files::readAll(corvane::testing::sample(r.path));
        bytes.resize(r.keep);
        const std::string path = dir.write(r.copyAs, bytes);
        for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::screen(2880), PreviewLevel::full()}) {
            const auto decoded = decoder.decode(path, level);
            ASSERT_TRUE(decoded) << level.description();
            EXPECT_EQ(decoded->image.width(), r.width) << level.description();
            EXPECT_EQ(decoded->image.height(), r.height) << level.description();
            EXPECT_EQ(decoded->damaged, r.damaged) << level.description();
            if (level != PreviewLevel::thumbnail(180)) EXPECT_EQ(decoded->fullLongSide, r.fullLongSide) << level.description();
        }
    }
}

TEST(SampleFiles, HeifThumbnailsComeFromTheThumbnailItem) {
    CORVANE_REQUIRE_SAMPLES();
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    struct Row {
        const char* path;
        PreviewLevel level;
        int width, height;
    };
    const Row rows[] = {
        {"heic/IMG_3579.HEIC", PreviewLevel::thumbnail(180), 180, 135},  // a 320 × 240 item
        {"heic/IMG_8563.HEIC", PreviewLevel::thumbnail(180), 135, 180},  // 240 × 320, turned like the image
        {"heic/Canon.HIF", PreviewLevel::thumbnail(180), 180, 120},      // 320 × 214
        // The 1616 × 1080 item of an 8640 × 5760 frame (the frame scaled down would be 1616 × 1077).
        {"heic/Sony.HIF", PreviewLevel::small(), 1616, 1080},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const auto decoded = decoder.decode(corvane::testing::sample(r.path), r.level);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image.width(), r.width);
        EXPECT_EQ(decoded->image.height(), r.height);
    }
}

TEST(SampleFiles, CompleteRawDevelopsAndIsReadSparingly) {
    if (!platform::Files::exists(completeCanonRaw)) GTEST_SKIP() << "the complete Canon RAW of the rawtran-doc package is not installed";
    // Its sensor data: the strip of the fourth directory.
    constexpr std::int64_t sensorAt = 751441, sensorBytes = 6771845;
    std::shared_ptr<corvane::testing::CountingSource> file;
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true), [&](const std::string& path) {
        file = std::make_shared<corvane::testing::CountingSource>(platform::ByteSource::openFile(path));
        return file;
    });
    struct Row {
        PreviewLevel level;
        int width, height;
        std::int64_t fullLongSide;
    };
    // The embedded 1728 × 1152 JPEG is less than three quarters of the 3522-pixel RAW.
    for (const Row r : {Row{PreviewLevel::screen(2880), 1728, 1152, 3522}, Row{PreviewLevel::full(), 1728, 1152, 3522}}) {
        const auto decoded = decoder.decode(completeCanonRaw, r.level);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image.width(), r.width);
        EXPECT_EQ(decoded->fullLongSide, r.fullLongSide);
        EXPECT_EQ(decoded->isSmallerThanRaw(), r.level == PreviewLevel::full());
        EXPECT_LE(file->bytesReadIn(sensorAt, sensorAt + sensorBytes), 1024);  // a glance at the stream's header
    }
    const auto developed = decoder.decode(completeCanonRaw, PreviewLevel::developed());
    ASSERT_TRUE(developed);
    EXPECT_EQ(developed->image.width(), 3522);
    EXPECT_EQ(developed->image.height(), 2348);
    EXPECT_EQ(developed->fullLongSide, 3522);
    EXPECT_GE(file->bytesReadIn(sensorAt, sensorAt + sensorBytes), sensorBytes);
    // Developed with the camera's exposure: as bright as the camera's own rendering, within 10 levels.
    const auto embedded = decoder.decode(completeCanonRaw, PreviewLevel::full());
    ASSERT_TRUE(embedded);
    EXPECT_NEAR(meanLevel(developed->image), meanLevel(embedded->image), 10);
}

// Every RAW sample, judged by its container's own offsets against its size: those cut by their
// sources (or by an interrupted copy) are damaged at every level, and the complete ones never are.
// A thumbnail left alone stands in for the larger levels rather than passing for them.
TEST(SampleFiles, RawsCutShortAreDamagedAtEveryLevel) {
    CORVANE_REQUIRE_SAMPLES();
    TempDir dir;
    const PreviewDecoder decoder(std::make_shared<DecoderSettings>(true));
    struct Row {
        std::string path;  // a sample, or an absolute path
        bool cut;
        bool standIn;      // at `screen(2880)` and `full`
    };
    const Row rows[] = {
        // Sensor data cut off after whole embedded JPEGs (a NEF's 6000 × 4000 one is its full size).
        {"raw/nikon-nef/NEF.exif", true, false},
        {"raw/sony-arw/ARW.exif", true, false},
        {"raw/canon-cr2/CR2.exif", true, false},
        {"raw/canon-cr3/Canon-R6-pruned.CR3", true, false},  // tracks point past the end
        {"raw/pentax-pef/jølstravatnet.pef", true, true},
        // First kilobytes of a RAW: only a thumbnail, or nothing, is left.
        {"raw/sony-arw/sample.arw", true, true},
        {"raw/nikon-nef/sample.nef", true, true},
        {"raw/canon-cr2/sample.cr2", true, true},
        {"raw/dng/sample.dng", true, true},
        {"raw/dng/IMG_1361.dng", true, true},
        {"raw/fujifilm-raf/fujifilm_x_t1_01.raf.meta", true, true},
        {"raw/canon-cr3/CanonRaw.cr3", true, true},
        {"raw/panasonic-rw2/Panasonic.rw2", true, true},  // its strip offset stripped to 0xFFFFFFFF
        // Stripped to placeholders whose offsets were mended to fit: nothing runs past the end.
        {"raw/canon-cr2/CanonRaw.cr2", false, false},
        {"raw/fujifilm-raf/FujiFilm.raf", false, true},
        {"raw/phaseone-iiq/PhaseOne.iiq", false, false},
        // Whole files, and a JPEG under a RAW name.
        {"pairs/gopro-hero7/GOPR8508.GPR", false, false},
        {completeCanonRaw, false, false},
        {"raw/nikon-nef/Issue 247-1.nef", false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const std::string path = r.path.front() == '/' ? r.path : corvane::testing::sample(r.path);
        if (!platform::Files::exists(path)) continue;  // the complete RAW is an optional package
        const auto file = platform::ByteSource::openFile(path);
        ASSERT_TRUE(file);
        const auto head = EmbeddedPreviews::readHead(*file);
        ASSERT_TRUE(head);
        EXPECT_EQ(RawContainers::imageDataCut(*head, file->size()), r.cut);
        for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::small(), PreviewLevel::screen(2880), PreviewLevel::full()}) {
            const auto decoded = decoder.decode(path, level);
            if (!decoded) continue;  // nothing left to show: said unreadable instead
            EXPECT_EQ(decoded->damaged, r.cut) << level.description();
            EXPECT_EQ(decoded->rawDataCut, r.cut) << level.description();
            if (level >= PreviewLevel::screen(2880))
                EXPECT_EQ(decoded->standIn, r.standIn) << level.description() << " " << decoded->image.width();
        }
    }
}
