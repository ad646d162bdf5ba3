// SPDX-License-Identifier: LicenseRef-Proprietary
#include "MediaPreview/DecodeObserver.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/tests/ContainerBuilder.h"
#include "MediaPreview/tests/CountingSource.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestImages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <thread>

using namespace corvane;
using namespace corvane::testing;

namespace {

// A TIFF-based RAW with three embedded JPEGs of exact sizes and lengths, as cameras write them:
// a 160 × 120 thumbnail (10 KB) through IFD0's tags 513/514, a 1616 × 1080 preview (300 KB) and a
// 6000 × 4000 full-size JPEG (3 MB) as reduced-resolution strips, and 20 MB of sensor data.
struct SyntheticRaw {
    static constexpr std::uint32_t thumbnailAt = 4096, previewAt = 20000, fullAt = 400000;
    static constexpr std::uint32_t thumbnailBytes = 10000, previewBytes = 300000, fullBytes = 3000000;
    static constexpr std::uint32_t sensorAt = 3500000, sensorBytes = 20000000;
};

std::string writeFile(const TempDir& dir, const std::string& name, const std::string& bytes, std::int64_t size = 0) {
    const std::string path = dir.write(name, bytes);
    if (size > static_cast<std::int64_t>(bytes.size())) {
        EXPECT_EQ(::truncate(path.c_str(), size), 0);  // sparse zeros
    }
    return path;
}

std::string syntheticRaw(int orientation, const std::string& thumbnail, const std::string& preview, const std::string& full) {
    using R = SyntheticRaw;
    TiffFile file;
    std::vector<TiffEntry> ifd0 = {{330, tiffLong, 3, 500}, {513, tiffLong, 1, R::thumbnailAt},
                                   {514, tiffLong, 1, static_cast<std::uint32_t>(thumbnail.size())}};
    if (orientation) ifd0.insert(ifd0.begin(), {274, tiffShort, 1, static_cast<std::uint32_t>(orientation)});
    file.ifd(8, ifd0).u32(500, 600).u32(504, 700).u32(508, 800);
    auto strip = [](std::uint32_t subfile, std::uint32_t compression, std::uint32_t at, std::size_t bytes) {
        return std::vector<TiffEntry>{{254, tiffLong, 1, subfile}, {259, tiffShort, 1, compression}, {273, tiffLong, 1, at},
                                      {279, tiffLong, 1, static_cast<std::uint32_t>(bytes)}};
    };
    file.ifd(600, strip(1, 7, R::previewAt, preview.size()));
    if (!full.empty()) file.ifd(700, strip(1, 6, R::fullAt, full.size()));
    file.ifd(800, strip(0, 7, R::sensorAt, R::sensorBytes));
    file.put(R::thumbnailAt, thumbnail).put(R::previewAt, preview);
    if (!full.empty()) file.put(R::fullAt, full);
    return file.bytes();
}

class PreviewDecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new TempDir;
        thumbnail = new std::string(quadrantJpeg(160, 120, JpegOptions().withLength(SyntheticRaw::thumbnailBytes)));
        preview = new std::string(quadrantJpeg(1616, 1080, JpegOptions().withLength(SyntheticRaw::previewBytes)));
        full = new std::string(quadrantJpeg(6000, 4000, JpegOptions().withLength(SyntheticRaw::fullBytes).withQuality(50)));
        raw = new std::string(writeFile(*dir, "DSC_0001.NEF", syntheticRaw(0, *thumbnail, *preview, *full),
                                        SyntheticRaw::sensorAt + SyntheticRaw::sensorBytes));
    }
    static void TearDownTestSuite() {
        delete raw;
        delete full;
        delete preview;
        delete thumbnail;
        delete dir;
    }
    void TearDown() override { DecodeObserver::remove(); }

    // A decoder whose file reads are recorded in `lastFile`.
    PreviewDecoder decoder(bool accelerator = true) {
        return PreviewDecoder(std::make_shared<DecoderSettings>(accelerator), [this](const std::string& path) -> std::shared_ptr<platform::ByteSource> {
            auto file = platform::ByteSource::openFile(path);
            if (!file) return nullptr;
            lastFile = std::make_shared<CountingSource>(file);
            return lastFile;
        });
    }

    // Whether the part of a stream beyond the head (which every decode reads) was read, or not at all.
    bool read(std::int64_t at, std::int64_t bytes) const {
        const std::int64_t from = std::max(at, EmbeddedPreviews::headBytes);
        return lastFile->bytesReadIn(from, at + bytes) >= at + bytes - from;
    }
    bool untouched(std::int64_t at, std::int64_t bytes) const {
        return lastFile->bytesReadIn(std::max(at, EmbeddedPreviews::headBytes), at + bytes) == 0;
    }

    static TempDir* dir;
    static std::string *thumbnail, *preview, *full, *raw;
    std::shared_ptr<CountingSource> lastFile;
};

TempDir* PreviewDecoderTest::dir;
std::string *PreviewDecoderTest::thumbnail, *PreviewDecoderTest::preview, *PreviewDecoderTest::full, *PreviewDecoderTest::raw;

}  // namespace

TEST_F(PreviewDecoderTest, EachLevelPicksItsStreamAndNeverReadsTheSensorData) {
    using R = SyntheticRaw;
    struct Row {
        PreviewLevel level;
        bool accelerator;
        int width, height;
        std::optional<std::int64_t> fullLongSide;
        std::uint32_t streamAt, streamBytes;  // the one JPEG read
    };
    const Row rows[] = {
        {PreviewLevel::thumbnail(180), true, 180, 120, std::nullopt, R::previewAt, R::previewBytes},
        {PreviewLevel::thumbnail(160), true, 160, 120, std::nullopt, R::thumbnailAt, R::thumbnailBytes},  // the smallest stream
        {PreviewLevel::thumbnail(120), true, 120, 90, std::nullopt, R::thumbnailAt, R::thumbnailBytes},
        {PreviewLevel::small(), true, 1616, 1080, std::nullopt, R::previewAt, R::previewBytes},
        {PreviewLevel::screen(2880), true, 3000, 2000, 6000, R::fullAt, R::fullBytes},  // subsample factor 2
        {PreviewLevel::screen(2880), false, 2880, 1920, 6000, R::fullAt, R::fullBytes},
        {PreviewLevel::full(), true, 6000, 4000, 6000, R::fullAt, R::fullBytes},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.level.description() + (r.accelerator ? " on" : " off"));
        const auto decoded = decoder(r.accelerator).decode(*raw, r.level);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image.width(), r.width);
        EXPECT_EQ(decoded->image.height(), r.height);
        EXPECT_EQ(decoded->level, r.level);
        EXPECT_EQ(decoded->fullLongSide, r.fullLongSide);
        EXPECT_EQ(corners(decoded->image), "rgwb");
        EXPECT_TRUE(read(r.streamAt, r.streamBytes));
        // Levels that size the RAW open it through the image layer, whose RAW reader may glance at the
        // headers of the other streams; the others read nothing but their stream.
        for (const auto& [at, bytes] : {std::pair{R::previewAt, R::previewBytes}, {R::fullAt, R::fullBytes}}) {
            if (at != r.streamAt && !r.fullLongSide) {
                EXPECT_TRUE(untouched(at, bytes)) << "stream at " << at;
            }
        }
        // The head takes one read. The sensor data is never read: at most the image layer's RAW
        // reader looks at the first bytes of the sensor stream's header while it sizes the RAW.
        EXPECT_EQ(lastFile->reads.front(), (std::pair<std::int64_t, std::int64_t>{0, EmbeddedPreviews::headBytes}));
        EXPECT_LE(lastFile->bytesReadIn(R::sensorAt, R::sensorAt + R::sensorBytes), 1024);
    }
}

TEST_F(PreviewDecoderTest, SmallThumbnailStreamFallsBackToTheLargest) {
    // Side 400: the first stream of at least 50,000 bytes is only 320 pixels long, so the largest is used.
    const std::string mid = quadrantJpeg(320, 240, JpegOptions().withLength(60000));
    const std::string path = writeFile(*dir, "fallback.NEF", syntheticRaw(0, *thumbnail, mid, *preview));
    const auto decoded = decoder().decode(path, PreviewLevel::thumbnail(400));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.width(), 400);
    EXPECT_EQ(decoded->image.height(), 267);
    EXPECT_TRUE(read(SyntheticRaw::fullAt, SyntheticRaw::previewBytes));
}

TEST_F(PreviewDecoderTest, ContainerOrientationTurnsEveryLevel) {
    const std::string path = writeFile(*dir, "portrait.NEF", syntheticRaw(8, *thumbnail, *preview, ""));
    for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::small(), PreviewLevel::screen(1000), PreviewLevel::full()}) {
        const auto decoded = decoder().decode(path, level);
        ASSERT_TRUE(decoded) << level.description();
        EXPECT_LT(decoded->image.width(), decoded->image.height()) << level.description();
        EXPECT_EQ(corners(decoded->image), "gwbr") << level.description();  // a quarter turn counter-clockwise
    }
    // An orientation-6 RAF preview of 1920 × 1280 comes out 1280 × 1920.
    const std::string jpeg = quadrantJpeg(1920, 1280, JpegOptions().withOrientation(6).withLength(200000));
    const std::string raf = writeFile(*dir, "DSCF0001.RAF", rafFile(2048, static_cast<std::uint32_t>(jpeg.size()), jpeg));
    const auto decoded = decoder().decode(raf, PreviewLevel::full());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.width(), 1280);
    EXPECT_EQ(decoded->image.height(), 1920);
    EXPECT_EQ(corners(decoded->image), "brgw");
}

TEST_F(PreviewDecoderTest, Cr3ScreenThroughTheLargestJpeg) {
    const std::string track = quadrantJpeg(3000, 2000, JpegOptions().withLength(800000));
    const std::string prvw = quadrantJpeg(1620, 1080, JpegOptions().withLength(300000));
    Cr3Track table;
    table.sampleSize = static_cast<std::uint32_t>(track.size());
    std::string head = cr3File(cr3Moov(1, table) + cr3PreviewBox(prvw));
    // The track's JPEG goes after the boxes; its offset is patched into "stco" once known.
    table.stco = static_cast<std::uint32_t>(head.size() + 1000);
    head = cr3File(cr3Moov(1, table) + cr3PreviewBox(prvw));
    head.resize(table.stco, '\0');
    const std::string path = writeFile(*dir, "IMG_0001.CR3", head + track);
    struct Row {
        bool accelerator;
        int width;
    };
    for (const Row r : {Row{false, 2560}, Row{true, 3000}}) {
        const auto decoded = decoder(r.accelerator).decode(path, PreviewLevel::screen(2560));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->image.width(), r.width);
        EXPECT_EQ(lastFile->reads.size(), 2u);  // the first head, then the 2 MiB head, which holds it all
    }
    EXPECT_EQ(decoder().decode(path, PreviewLevel::thumbnail(120))->image.width(), 120);
}

TEST_F(PreviewDecoderTest, PlainFilesDecodeWhole) {
    const std::string photo = writeFile(*dir, "IMG_0002.JPG", quadrantJpeg(600, 400, JpegOptions().withOrientation(6)));
    struct Row {
        PreviewLevel level;
        int width, height;
    };
    for (const Row r : {Row{PreviewLevel::full(), 400, 600}, Row{PreviewLevel::developed(), 400, 600},
                        Row{PreviewLevel::thumbnail(150), 100, 150}, Row{PreviewLevel::screen(300), 200, 300}}) {
        const auto decoded = decoder().decode(photo, r.level);
        ASSERT_TRUE(decoded) << r.level.description();
        EXPECT_EQ(decoded->image.width(), r.width) << r.level.description();
        EXPECT_EQ(decoded->image.height(), r.height);
        EXPECT_EQ(decoded->fullLongSide, 600);  // the file's long side
        EXPECT_EQ(corners(decoded->image), "brgw");
    }
}

TEST_F(PreviewDecoderTest, TheContentDecidesTheDecoder) {
    // A JPEG under a RAW name, as renaming and export tools write them: the photo, not its EXIF thumbnail.
    const std::string path = writeFile(*dir, "renamed.NEF", quadrantJpeg(600, 400, JpegOptions().withExifThumbnail(quadrantJpeg(160, 107))));
    struct Row {
        PreviewLevel level;
        int width, height;
    };
    for (const Row r : {Row{PreviewLevel::thumbnail(180), 180, 120}, Row{PreviewLevel::small(), 600, 400},
                        Row{PreviewLevel::screen(300), 300, 200}, Row{PreviewLevel::full(), 600, 400}, Row{PreviewLevel::developed(), 600, 400}}) {
        const auto decoded = decoder().decode(path, r.level);
        ASSERT_TRUE(decoded) << r.level.description();
        EXPECT_EQ(decoded->image.width(), r.width) << r.level.description();
        EXPECT_EQ(decoded->image.height(), r.height) << r.level.description();
        EXPECT_EQ(decoded->fullLongSide, 600) << r.level.description();
        EXPECT_FALSE(decoded->damaged);
    }
}

TEST_F(PreviewDecoderTest, DamagedJpegShowsItsThumbnailAndSaysSo) {
    const std::string withThumbnail = quadrantJpeg(1200, 800, JpegOptions().withExifThumbnail(quadrantJpeg(160, 107)).withLength(60000));
    const std::string bare = quadrantJpeg(1200, 800, JpegOptions().withLength(60000));
    // Corrupt in the middle: a restart marker in a stream without restarts ("corrupt JPEG data").
    std::string corrupt = withThumbnail;
    const std::size_t scan = corrupt.rfind("\xFF\xDA");  // the photo's scan, after the thumbnail's
    ASSERT_NE(scan, std::string::npos);
    corrupt.replace(scan + 40, 2, "\xFF\xD3");
    const std::string intact = writeFile(*dir, "intact.JPG", withThumbnail);
    const std::string cut = writeFile(*dir, "cut.JPG", withThumbnail.substr(0, withThumbnail.size() / 2));
    const std::string broken = writeFile(*dir, "corrupt.JPG", corrupt);
    const std::string cutBare = writeFile(*dir, "cutbare.JPG", bare.substr(0, bare.size() / 2));
    for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::small(), PreviewLevel::screen(1000), PreviewLevel::full()}) {
        SCOPED_TRACE(level.description());
        const auto whole = decoder().decode(intact, level);
        ASSERT_TRUE(whole);
        EXPECT_FALSE(whole->damaged);
        EXPECT_GT(whole->image.width(), 160);
        for (const auto& path : {cut, broken}) {
            const auto decoded = decoder().decode(path, level);
            ASSERT_TRUE(decoded) << path;
            EXPECT_TRUE(decoded->damaged) << path;
            EXPECT_EQ(decoded->image.width(), 160) << path;  // the thumbnail, never enlarged
            EXPECT_EQ(corners(decoded->image), "rgwb") << path;
            EXPECT_EQ(decoded->fullLongSide, 1200) << path;
        }
        // Without a thumbnail there is nothing whole to show.
        EXPECT_EQ(decoder().decode(cutBare, level).error(), PreviewError::unreadable);
    }
    EXPECT_EQ(decoder().decode(cut, PreviewLevel::developed()).error(), PreviewError::unreadable);
}

TEST_F(PreviewDecoderTest, Cr3FallsBackToItsThumbnail) {
    const std::string thumbnailJpeg = quadrantJpeg(160, 120);
    const std::string prvw = quadrantJpeg(1620, 1080, JpegOptions().withLength(300000));
    // Cut in the middle of the PRVW JPEG: the THMB before it is intact.
    const std::string whole = cr3File(cr3Moov(1, Cr3Track{}, thumbnailJpeg) + cr3PreviewBox(prvw));
    const std::string cut = writeFile(*dir, "cut.CR3", whole.substr(0, whole.find("PRVW") + 1000));
    // A large file whose full-size JPEG runs past its end: only the thumbnail is left, which the
    // no-preview rule sets aside for a whole-file decode; LibRaw cannot develop it either.
    Cr3Track track;
    track.sampleSize = 5000000;
    track.stco = 100000;
    const std::string large = writeFile(*dir, "large.CR3", cr3File(cr3Moov(1, track, thumbnailJpeg)), 3000000);
    for (const auto& path : {cut, large})
        for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::small(), PreviewLevel::screen(2880), PreviewLevel::full()}) {
            const auto decoded = decoder().decode(path, level);
            ASSERT_TRUE(decoded) << path << " " << level.description();
            EXPECT_EQ(decoded->image.width(), 160);
            EXPECT_EQ(decoded->image.height(), 120);
            EXPECT_EQ(corners(decoded->image), "rgwb");
        }
}

TEST_F(PreviewDecoderTest, DamagedFilesFailCleanly) {
    std::string garbage = std::string("\xFF\xD8\xFF", 3) + std::string(5000, '\x42');
    const std::string notJpeg(60000, '\x42');
    const struct {
        std::string name;
        std::string bytes;
        std::int64_t size;
    } files[] = {
        // A RAF whose JPEG is no JPEG, a RAW cut in the middle of its preview, a RAW whose
        // preview does not decode, an empty file, text with a photo's name.
        {"broken.RAF", rafFile(1000, static_cast<std::uint32_t>(garbage.size()), garbage), 0},
        {"cut.NEF", syntheticRaw(0, *thumbnail, *preview, *full).substr(0, SyntheticRaw::fullAt + 1000), 0},
        {"bad.NEF", syntheticRaw(0, fakeJpeg(10000), notJpeg, ""), 0},
        {"empty.CR2", "", 0},
        {"notes.JPG", "nothing to see", 0},
    };
    for (const auto& f : files) {
        const std::string path = writeFile(*dir, f.name, f.bytes, f.size);
        for (const auto level : {PreviewLevel::thumbnail(180), PreviewLevel::screen(2880), PreviewLevel::full(), PreviewLevel::developed()})
            EXPECT_EQ(decoder().decode(path, level).error(), PreviewError::unreadable) << f.name << " " << level.description();
    }
    // A RAW cut after its smaller previews still shows them: the full-size JPEG is dropped.
    const std::string cut = writeFile(*dir, "cut2.NEF", syntheticRaw(0, *thumbnail, *preview, *full).substr(0, SyntheticRaw::fullAt + 1000));
    const auto decoded = decoder().decode(cut, PreviewLevel::full());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.width(), 1616);
}

TEST_F(PreviewDecoderTest, ObserverSeesEveryDecode) {
    std::mutex mutex;
    std::vector<std::string> events;
    DecodeObserver::install([&](const std::string& url) { std::lock_guard g(mutex); events.push_back("begin " + url); },
                            [&](const std::string& url) { std::lock_guard g(mutex); events.push_back("end " + url); });
    const std::string vanished = dir->path() + "/vanished.CR3";
    EXPECT_EQ(decoder().decode(vanished, PreviewLevel::screen(2880)).error(), PreviewError::unreadable);
    EXPECT_TRUE(decoder().decode(*raw, PreviewLevel::thumbnail(120)));
    EXPECT_EQ(events, (std::vector<std::string>{"begin " + vanished, "end " + vanished, "begin " + *raw, "end " + *raw}));

    // Decodes on several threads; a callback may replace the pair while decodes run, and no lock is
    // held while it runs.
    std::atomic<int> begun{0}, ended{0};
    DecodeObserver::install([&](const std::string&) { ++begun; }, [&](const std::string&) {
        ++ended;
        DecodeObserver::install([&](const std::string&) { ++begun; }, [&](const std::string&) { ++ended; });
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            const PreviewDecoder local(std::make_shared<DecoderSettings>(true));
            for (int i = 0; i < 5; ++i) EXPECT_TRUE(local.decode(*raw, PreviewLevel::thumbnail(120)));
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(begun.load(), 20);
    EXPECT_EQ(ended.load(), 20);
    DecodeObserver::remove();
    EXPECT_TRUE(decoder().decode(*raw, PreviewLevel::thumbnail(120)));
    EXPECT_EQ(begun.load(), 20);
}

TEST(DecoderSettings, AcceleratorSettingIsOnUnlessOff) {
    auto settings = platform::Settings::inMemory();
    EXPECT_TRUE(DecoderSettings::fromSettings(*settings)->hardwareAcceleration());
    settings->setString("acceleratoreHardware", "no");
    EXPECT_TRUE(DecoderSettings::fromSettings(*settings)->hardwareAcceleration());
    settings->setBoolean("acceleratoreHardware", false);
    const auto shared = DecoderSettings::fromSettings(*settings);
    EXPECT_FALSE(shared->hardwareAcceleration());
    // Decoders share the switch by reference.
    const PreviewDecoder viewer(shared), grid(shared);
    shared->setHardwareAcceleration(true);
    EXPECT_TRUE(grid.settings()->hardwareAcceleration());
}

TEST(PreviewDecoder, SubsampleFactorKeepsAtLeastTheSide) {
    struct Row {
        int longSide, side, factor;
    };
    for (const Row r : {Row{6000, 2880, 2}, Row{6000, 3000, 2}, Row{6000, 3001, 1}, Row{6000, 1400, 4}, Row{6000, 750, 8},
                        Row{6000, 751, 4}, Row{1000, 2880, 1}, Row{6000, 100, 8}})
        EXPECT_EQ(PreviewDecoder::subsampleFactor(r.longSide, r.side), r.factor) << r.longSide << " " << r.side;
    EXPECT_EQ(PreviewDecoder::rawExtensions().size(), 24u);
    EXPECT_TRUE(PreviewDecoder::rawExtensions().contains("dng"));
    EXPECT_FALSE(PreviewDecoder::rawExtensions().contains("jpg"));
}
