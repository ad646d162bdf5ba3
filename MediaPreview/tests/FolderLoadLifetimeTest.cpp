// SPDX-License-Identifier: LicenseRef-Proprietary
// Dispatchers destroyed at random moments of a folder listing: run under the sanitizer builds too.
#include "MediaPreview/PhotoFolder.h"
#include "platform/ManualDispatcher.h"
#include "platform/TaskPool.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

using namespace corvane;
using corvane::testing::TempDir;

TEST(FolderLoadLifetime, AListingThatEndsAfterItsDispatcherIsGoneIsDropped) {
    TempDir dir;
    for (int i = 0; i < 300; ++i) dir.write("IMG_" + std::to_string(i) + ".JPG", "x");
    std::mt19937 random(28);
    std::atomic<int> delivered{0};
    for (int round = 0; round < 30; ++round) {
        auto main = std::make_unique<platform::ManualDispatcher>();
        auto alive = std::make_shared<int>(0);
        std::weak_ptr<int> listing = alive;
        PhotoFolder::load(dir.path(), false, *main, [&delivered, alive = std::move(alive)](std::optional<PhotoFolder>) {
            ++delivered;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
        main.reset();
        // The listing ends by itself and lets go of its callback without calling it.
        // However long that takes; napping rather than spinning leaves the processor to it.
        while (!listing.expired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(listing.expired()) << "round " << round;
    }
    EXPECT_EQ(delivered.load(), 0);
}
