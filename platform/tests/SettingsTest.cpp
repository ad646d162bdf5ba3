// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Files.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace corvane::platform;
using corvane::testing::TempDir;

TEST(Settings, KeepsValueTypesAcrossAReload) {
    TempDir dir;
    // The test never creates cfg itself, so saving has to create the file's parent folders.
    const std::string file = dir.path() + "/cfg/settings.json";
    {
        // The braces end this instance before the file is opened again. Everything read below must
        // therefore have reached the file by then.
        auto settings = Settings::file(file);
        settings->setBoolean("autoAdvance", false);
        settings->setNumber("autoAdvanceDelay", 0.5);
        settings->setInteger("gridThumbnailSide", 180);
        settings->setString("appLanguage", "it");
        settings->setStrings("favoriteFolders", {"/a", "/b"});
        ASSERT_TRUE(settings->setJson("discardLast", R"({"choice":"trash"})"));
        // Malformed JSON is refused with false, and nothing is stored under the key.
        EXPECT_FALSE(settings->setJson("bad", "{"));
    }
    auto settings = Settings::file(file);
    EXPECT_EQ(settings->boolean("autoAdvance"), false);
    EXPECT_EQ(settings->number("autoAdvanceDelay"), 0.5);
    EXPECT_EQ(settings->integer("gridThumbnailSide"), 180);
    // An integer also reads as a number. The reverse does not hold: 0.25, stored as a number, does
    // not read as an integer below.
    EXPECT_EQ(settings->number("gridThumbnailSide"), 180.0);
    EXPECT_EQ(settings->string("appLanguage"), "it");
    EXPECT_EQ(settings->strings("favoriteFolders"), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(settings->json("discardLast"), R"({"choice":"trash"})");
    EXPECT_FALSE(settings->contains("bad"));
}

TEST(Settings, ReadersAnswerNothingForAnotherType) {
    auto settings = Settings::inMemory();
    settings->setString("showsGuideAtLaunch", "yes");
    settings->setNumber("autoAdvanceDelay", 0.25);
    // Each typed reader gives an empty optional when the stored value has another type. The string
    // "yes" is not converted.
    EXPECT_FALSE(settings->boolean("showsGuideAtLaunch"));
    EXPECT_TRUE(settings->flagDefaultOn("showsGuideAtLaunch"));  // not a Boolean: the default holds
    // flagDefaultOn is false only when a Boolean false is stored. A missing key and a value of
    // another type both read as true.
    EXPECT_TRUE(settings->flagDefaultOn("absent"));
    EXPECT_FALSE(settings->integer("autoAdvanceDelay"));
    EXPECT_FALSE(settings->strings("showsGuideAtLaunch"));
    settings->setBoolean("showsGuideAtLaunch", false);
    EXPECT_FALSE(settings->flagDefaultOn("showsGuideAtLaunch"));
    EXPECT_FALSE(settings->number("showsGuideAtLaunch"));  // a Boolean is not a number
    settings->remove("showsGuideAtLaunch");
    EXPECT_FALSE(settings->contains("showsGuideAtLaunch"));
}

TEST(Settings, ADamagedFileCountsAsEmptyAndIsReplacedOnTheNextChange) {
    TempDir dir;
    const std::string file = dir.write("settings.json", "{not json");
    auto settings = Settings::file(file);
    // Content that is not JSON is read as an empty store instead of failing.
    EXPECT_FALSE(settings->contains("x"));
    settings->setBoolean("x", true);
    settings->flush();
    // flush rewrites the whole file with valid content, so a fresh instance reads x.
    EXPECT_EQ(Settings::file(file)->boolean("x"), true);
}

TEST(Settings, ChangesFromManyThreadsEndInTheFileWithTheLastValueOfEach) {
    TempDir dir;
    const std::string file = dir.path() + "/settings.json";
    auto settings = Settings::file(file);
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&, t] {
            // Each thread writes 0 through 300 in order to its own key, so 300 is the last value
            // each key receives.
            for (int i = 0; i <= 300; ++i) settings->setInteger("thread" + std::to_string(t), i);
        });
    for (auto& writer : writers) writer.join();
    // This change comes after every writer has joined. The reread file must hold it as well as the
    // threads' last values.
    settings->setString("openTabs", "last");
    settings->flush();
    const auto reread = Settings::file(file);
    for (int t = 0; t < 3; ++t) EXPECT_EQ(reread->integer("thread" + std::to_string(t)), 300);
    EXPECT_EQ(reread->string("openTabs"), "last");
}

TEST(Settings, AFailedWriteIsToldAndTheValuesStayInMemory) {
    TempDir dir;
    // A regular file stands where the settings folder would be, so the settings file cannot be
    // created under it.
    const std::string blocker = dir.write("file", "not a folder");
    auto settings = Settings::file(blocker + "/settings.json");
    std::vector<Status> failures;
    // The list is guarded so that the test does not depend on which thread delivers the failure.
    std::mutex guard;
    // The result is held in hearing until the test ends, so the listener stays registered through
    // the flush.
    auto hearing = settings->onWriteFailure([&](const Status& status) {
        std::lock_guard lock(guard);
        failures.push_back(status);
    });
    settings->setBoolean("autoAdvance", false);
    settings->flush();
    // The failed write loses nothing in memory.
    EXPECT_EQ(settings->boolean("autoAdvance"), false);
    std::lock_guard lock(guard);
    // One change followed by one flush gives exactly one failure report, and that report carries a
    // message.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(failures[0].ok());
    EXPECT_FALSE(failures[0].message.empty());
}
