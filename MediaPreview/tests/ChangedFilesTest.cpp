// SPDX-License-Identifier: LicenseRef-Proprietary
// Files that change while their folder is open (a copy that completes, a file rewritten): what the
// caches keep of a file is of the version it was read from, and a file shown again after a change
// is read again, whether its first read gave a preview, a damaged one or nothing.
#include "MediaPreview/FileStamp.h"
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/PhotoExtensions.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace corvane;
using namespace corvane::testing;

namespace {

void appendTo(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

DecodedPreview stampedPreview(int side, PreviewLevel level, std::optional<FileStamp> stamp) {
    DecodedPreview preview(platform::Image::allocate(side, side / 2), level);
    preview.stamp = stamp;
    return preview;
}

}  // namespace

TEST(PreviewCacheChanged, DropsOnlyThePreviewsReadFromAnotherVersionOfTheFile) {
    const FileStamp read{1000, 1700000000.25};
    struct Row {
        const char* what;
        std::optional<FileStamp> now;
        bool dropped;
    };
    const Row rows[] = {
        {"the same file", read, false},
        {"grown", FileStamp{3000, 1700000000.25}, true},
        {"rewritten at the same size", FileStamp{1000, 1700000009.5}, true},
        {"gone", std::nullopt, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        PreviewCache cache(std::int64_t{1} << 30);
        cache.insert(stampedPreview(180, PreviewLevel::thumbnail(180), read), {"/a.CR2", PreviewLevel::thumbnail(180)});
        cache.insert(stampedPreview(2880, PreviewLevel::screen(2880), read), {"/a.CR2", PreviewLevel::screen(2880)});
        cache.insert(stampedPreview(180, PreviewLevel::thumbnail(180), read), {"/b.CR2", PreviewLevel::thumbnail(180)});
        EXPECT_EQ(cache.forgetChanged("/a.CR2", r.now), r.dropped);
        EXPECT_EQ(cache.best("/a.CR2", PreviewLevel::full()).has_value(), !r.dropped);
        EXPECT_EQ(cache.count(), r.dropped ? 1u : 3u);
        EXPECT_EQ(cache.usedBytes(), r.dropped ? 180 * 90 * 4 : 2 * 180 * 90 * 4 + 2880 * 1440 * 4);
        EXPECT_TRUE(cache.preview({"/b.CR2", PreviewLevel::thumbnail(180)})) << "another photo stays";
        EXPECT_FALSE(cache.forgetChanged("/a.CR2", r.now)) << "nothing more to drop";
    }
}

class ChangedFiles : public ::testing::Test {
protected:
    void TearDown() override {
        decoder->release();
        decoder->waitUntilIdle();
    }
    std::size_t callsFor(const std::string& url) const {
        std::size_t n = 0;
        for (const auto& call : decoder->calls()) n += call.url == url;
        return n;
    }

    TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<FakeDecoder> decoder = std::make_shared<FakeDecoder>();
};

// The grid asks again for what it shows on every scroll and selection: a photo it would leave alone
// (its thumbnail good enough, or its decode failed) is read again once its file changed, and only then.
TEST_F(ChangedFiles, TheGridReadsAChangedFileAgainAtTheNextRequest) {
    const std::string whole = dir.write("A.JPG", "first half");
    const std::string failing = dir.write("B.JPG", "first half");
    decoder->fail(failing);
    auto cache = std::make_shared<PreviewCache>(std::int64_t{1} << 30);
    ThumbnailLoader loader(cache, decoder, 2, main);
    loader.setFiles({whole, failing});
    loader.request(0, 2, 0, 180);
    ASSERT_TRUE(settle(loader, main));
    ASSERT_TRUE(loader.cachedThumbnail(0, 180));
    ASSERT_EQ(decoder->calls().size(), 2u);

    loader.request(0, 2, 0, 180);  // nothing changed: nothing read
    ASSERT_TRUE(settle(loader, main));
    EXPECT_EQ(decoder->calls().size(), 2u);

    appendTo(whole, " and the rest");
    appendTo(failing, " and the rest");
    decoder->heal(failing);
    loader.request(0, 2, 0, 180);
    ASSERT_TRUE(settle(loader, main));
    EXPECT_EQ(callsFor(whole), 2u);
    EXPECT_EQ(callsFor(failing), 2u);
    ASSERT_TRUE(loader.cachedThumbnail(1, 180)) << "the file that failed has its thumbnail now";
    EXPECT_EQ(loader.cachedThumbnail(0, 180)->stamp, FileStamp::of(whole));
}

// The viewer tells the prefetcher about the photo it steps to: previews and an unreadable mark
// from an older version of the file go, and the next update reads it again.
TEST_F(ChangedFiles, TheViewerForgetsWhatItKeptOfAChangedFile) {
    const std::string whole = dir.write("A.JPG", "first half");
    const std::string failing = dir.write("B.JPG", "first half");
    decoder->fail(failing);
    auto cache = std::make_shared<PreviewCache>(std::int64_t{1} << 40);
    Prefetcher prefetcher(cache, decoder, PreviewLevel::screen(2880), 2, main);
    prefetcher.setFiles({whole, failing});
    prefetcher.update(0, +1, PrefetchWindow{1, 0, 0});
    ASSERT_TRUE(settle(prefetcher, main));
    ASSERT_TRUE(prefetcher.cachedPreview(0));
    ASSERT_TRUE(prefetcher.isUnreadable(1));

    EXPECT_FALSE(prefetcher.forgetChanged(whole, FileStamp::of(whole)));
    EXPECT_FALSE(prefetcher.forgetChanged(failing, FileStamp::of(failing)));
    EXPECT_TRUE(prefetcher.isUnreadable(1));

    appendTo(whole, " and the rest");
    appendTo(failing, " and the rest");
    decoder->heal(failing);
    EXPECT_TRUE(prefetcher.forgetChanged(whole, FileStamp::of(whole)));
    EXPECT_TRUE(prefetcher.forgetChanged(failing, FileStamp::of(failing)));
    EXPECT_FALSE(prefetcher.cachedPreview(0));
    EXPECT_FALSE(prefetcher.isUnreadable(1));
    prefetcher.update(1, -1, PrefetchWindow{1, 0, 0});
    ASSERT_TRUE(settle(prefetcher, main));
    EXPECT_TRUE(prefetcher.cachedPreview(0));
    EXPECT_TRUE(prefetcher.cachedPreview(1));
    EXPECT_FALSE(prefetcher.isUnreadable(1));
}

namespace {

// Every photo file of the samples, copied under a photo extension (those kept as ".exif" are RAW
// files of the camera their folder names).
std::vector<std::pair<std::string, std::string>> everySampleFile() {
    std::vector<std::pair<std::string, std::string>> found;  // (sample path, name of the copy)
    int n = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(samplesDir())) {
        if (!entry.is_regular_file()) continue;
        const std::string path = entry.path().string();
        std::string extension = entry.path().extension().string();
        if (extension == ".exif") {
            const std::string folder = entry.path().parent_path().filename().string();
            extension = "." + folder.substr(folder.rfind('-') + 1);
        }
        const std::string name = "P" + std::to_string(++n) + extension;
        if (platform::PhotoExtensions::has(platform::PhotoExtensions::listedPhotos(), name)) found.emplace_back(path, name);
    }
    return found;
}

struct Kept {
    bool decoded = false;
    bool damaged = false, rawDataCut = false, standIn = false;
    int width = 0, height = 0;
    bool operator==(const Kept&) const = default;
};

Kept keptOf(const std::optional<DecodedPreview>& preview) {
    if (!preview) return {};
    return {true, preview->damaged, preview->rawDataCut, preview->standIn, preview->image.width(), preview->image.height()};
}

std::ostream& operator<<(std::ostream& out, const Kept& s) {
    if (!s.decoded) return out << "nothing";
    return out << s.width << "x" << s.height << (s.damaged ? " damaged" : "") << (s.rawDataCut ? " cut" : "")
               << (s.standIn ? " stand-in" : "");
}

}  // namespace

// Every real file of the samples, first as half a copy and then completed while it is shown: once
// shown again, the grid's thumbnail and the viewer's preview are those of the whole file, exactly as
// a first read of it gives them.
TEST(ChangedSamples, EveryCompletedCopyIsShownAsTheWholeFile) {
    CORVANE_REQUIRE_SAMPLES();
    TempDir dir;
    platform::ManualDispatcher main;
    const auto decoder = std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true));
    // The grid's thumbnails, and the viewer's first preview of a photo (its screen level kept below
    // `small`, so that one read per photo serves both and the run stays short).
    const PreviewLevel thumbnail = PreviewLevel::thumbnail(180), small = PreviewLevel::small();
    std::vector<std::string> files, rests;
    for (const auto& [sample, name] : everySampleFile()) {
        const std::string bytes = *platform::Files::readAll(sample);
        files.push_back(dir.write(name, bytes.substr(0, bytes.size() / 2)));
        rests.push_back(bytes.substr(bytes.size() / 2));
    }
    ASSERT_GT(files.size(), 50u);
    ThumbnailLoader loader(std::make_shared<PreviewCache>(std::int64_t{1} << 32), decoder, 4, main);
    Prefetcher prefetcher(std::make_shared<PreviewCache>(std::int64_t{1} << 32), decoder, PreviewLevel::thumbnail(320), 4, main);
    const auto count = static_cast<std::int64_t>(files.size());
    const auto show = [&] {
        // One photo at a time, as a user steps through them.
        for (std::int64_t i = 0; i < count; ++i) {
            loader.request(i, i + 1, 0, 180);
            ASSERT_TRUE(settle(loader, main));
            prefetcher.forgetChanged(files[static_cast<std::size_t>(i)], FileStamp::of(files[static_cast<std::size_t>(i)]));
            prefetcher.update(i, +1, PrefetchWindow{});
            ASSERT_TRUE(settle(prefetcher, main));
        }
    };
    loader.setFiles(files);
    prefetcher.setFiles(files);
    ASSERT_NO_FATAL_FAILURE(show());
    for (std::size_t i = 0; i < files.size(); ++i) appendTo(files[i], rests[i]);
    ASSERT_NO_FATAL_FAILURE(show());
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string& file = files[static_cast<std::size_t>(i)];
        SCOPED_TRACE(file);
        const auto fresh = [&](PreviewLevel level) {
            auto decoded = decoder->decode(file, level);
            return decoded ? std::optional<DecodedPreview>(*decoded) : std::nullopt;
        };
        EXPECT_EQ(keptOf(loader.cachedThumbnail(i, 180)), keptOf(fresh(thumbnail)));
        const auto whole = fresh(small);
        EXPECT_EQ(keptOf(prefetcher.cache()->preview({file, small})), keptOf(whole));
        EXPECT_EQ(prefetcher.isUnreadable(i), !whole);
    }
}
