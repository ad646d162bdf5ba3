// SPDX-License-Identifier: LicenseRef-Proprietary
// The folder listing, the prefetcher and the thumbnail loader together over real camera files and
// the real decoder.
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Paths.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace corvane;
using corvane::testing::TempDir;

TEST(LoadingSamples, PrefetcherAndThumbnailLoaderFillTheirCaches) {
    CORVANE_REQUIRE_SAMPLES();
    TempDir dir;
    // Camera names, so the listing orders them; one file that only looks like a photo.
    const std::pair<const char*, const char*> copies[] = {{"raw/nikon-nef/NEF.exif", "DSC_0010.NEF"},
                                                          {"raw/sony-arw/ARW.exif", "DSC_0002.ARW"},
                                                          {"raw/canon-cr3/Canon-R6-pruned.CR3", "DSC_0003.CR3"},
                                                          {"jpeg/DSC_0001.JPG", "DSC_0001.JPG"}};
    for (const auto& [from, to] : copies) dir.write(to, *platform::Files::readAll(corvane::testing::sample(from)));
    // This file has a photo's extension but holds only filler bytes, so the decoders fail on it;
    // sorted by name it lands at position 3, which the loop below expects to be unreadable.
    dir.write("DSC_0004.NEF", std::string(100000, 'x'));
    const auto folder = PhotoFolder::open(dir.path(), false);
    ASSERT_TRUE(folder);
    // Four copied samples plus the filler file make five; in name order they are 0001, 0002, 0003,
    // 0004, 0010, so the filler is fourth and the NEF sample is last.
    ASSERT_EQ(folder->files.size(), 5u);
    EXPECT_EQ(platform::Paths::fileName(folder->files[3]), "DSC_0004.NEF");
    EXPECT_EQ(platform::Paths::fileName(folder->files[4]), "DSC_0010.NEF");

    platform::ManualDispatcher main;
    const auto settings = std::make_shared<DecoderSettings>(true);
    const PreviewLevel screen = PreviewLevel::screen(1440);
    // Each loader gets its own cache and decoder, sharing one settings object; the thumbnail
    // lookups below never see what the prefetcher cached.
    Prefetcher prefetcher(std::make_shared<PreviewCache>(std::int64_t{1} << 30), std::make_shared<PreviewDecoder>(settings), screen,
                          Prefetcher::defaultConcurrency(), main);
    ThumbnailLoader thumbnails(std::make_shared<PreviewCache>(std::int64_t{64} << 20), std::make_shared<PreviewDecoder>(settings),
                               ThumbnailLoader::defaultConcurrency, main);
    prefetcher.setFiles(folder->files);
    thumbnails.setFiles(folder->files);
    std::set<std::int64_t> announced;
    // Only thumbnail arrivals are recorded, and the expected set includes position 3: a failed
    // decode is announced like a finished one.
    const auto subscription = thumbnails.updates([&](const PreviewArrival& arrival) { announced.insert(arrival.position); });
    // A window of six ahead from position 0 covers all five photos at screen size.
    prefetcher.update(0, +1, {6, 3, 0});
    // The side of 180 is the one looked up with cachedThumbnail below.
    thumbnails.request(0, 2, 3, 180);
    // Both settle on the same manual dispatcher, one after the other, so each one's arrivals are
    // run on the main thread before the checks.
    ASSERT_TRUE(corvane::testing::settle(prefetcher, main));
    ASSERT_TRUE(corvane::testing::settle(thumbnails, main));

    EXPECT_EQ(announced, (std::set<std::int64_t>{0, 1, 2, 3, 4}));
    for (std::int64_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(folder->files[static_cast<std::size_t>(i)]);
        // Position 3 is the filler file: it is marked unreadable and has neither a preview nor a
        // thumbnail.
        if (i == 3) {
            EXPECT_TRUE(prefetcher.isUnreadable(i));
            EXPECT_FALSE(prefetcher.cachedPreview(i));
            EXPECT_FALSE(thumbnails.cachedThumbnail(i, 180));
            continue;
        }
        EXPECT_FALSE(prefetcher.isUnreadable(i));
        const auto preview = prefetcher.cachedPreview(i);
        ASSERT_TRUE(preview);
        EXPECT_EQ(preview->level, screen);
        EXPECT_GT(preview->image.longSide(), 0);
        const auto thumbnail = thumbnails.cachedThumbnail(i, 180);
        ASSERT_TRUE(thumbnail);
        // A thumbnail's long side is never above the side asked for, and here never below 120.
        EXPECT_LE(thumbnail->image.longSide(), 180);
        EXPECT_GE(thumbnail->image.longSide(), 120);
    }
}
