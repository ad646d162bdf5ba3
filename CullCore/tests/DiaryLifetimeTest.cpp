// SPDX-License-Identifier: LicenseRef-Proprietary
// Stores and dispatchers destroyed at random moments of a diary read: run under the sanitizer builds too.
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "platform/ManualDispatcher.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

using namespace corvane;
using corvane::testing::TempDir;

TEST(DiaryLifetime, AQuitDuringADiaryReadNeitherCrashesNorDeliversLate) {
    TempDir dir;
    const std::string file = dir.path() + "/diario.jsonl";
    {
        CullDiary diary(file);
        std::vector<DiaryEntry> batch;
        for (int i = 0; i < 4000; ++i)
            batch.push_back({DiaryEntry::Kind::marks, "/shoot/IMG_" + std::to_string(i) + ".NEF",
                             Marks(i % 6, std::nullopt, Flag::none), platform::Clock::now(), std::nullopt});
        diary.append(std::move(batch));
    }
    std::mt19937 random(28);
    std::atomic<int> lateCalls{0};
    for (int round = 0; round < 40; ++round) {
        auto main = std::make_unique<platform::ManualDispatcher>();
        auto diary = std::make_shared<CullDiary>(file);
        std::weak_ptr<CullDiary> reading = diary;
        auto store = std::make_unique<CullStore>(diary);
        diary.reset();
        std::atomic<bool> gone{false};
        store->loadDiary(*main, [&] {
            if (gone) ++lateCalls;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        // The application's order (the store, then the dispatcher) and the other one.
        if (round % 2) main->runPending();
        if (round % 3) {
            store.reset();
            gone = true;
            main.reset();
        } else {
            gone = true;
            main.reset();
            store.reset();
        }
        // The read ends by itself and lets go of the diary, having delivered nothing.
        // However long that takes; napping rather than spinning leaves the processor to it.
        while (!reading.expired()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(reading.expired()) << "round " << round;
    }
    EXPECT_EQ(lateCalls.load(), 0);
}
