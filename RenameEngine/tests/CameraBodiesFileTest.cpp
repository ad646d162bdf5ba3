// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/CameraBodiesFile.h"
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/DistributedNotifications.h"
#include "platform/Files.h"
#include "platform/JsonLines.h"
#include "testsupport/TempDir.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace corvane;

namespace {

// Each test gets a fresh temporary folder and a local notification center, so the posts of
// changedNotification can be counted. The file under test notifies.
class CameraBodiesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        notifications = std::make_shared<platform::LocalNotifications>();
        platform::DistributedNotifications::install(notifications);
        file = {dir.path() + "/Corvane/Camera Bodies.json", true, nullptr};
    }
    // Uninstalled so that no later test posts to this center.
    void TearDown() override { platform::DistributedNotifications::install(nullptr); }

    int posts() const { return notifications->postCount(CameraBodiesFile::changedNotification); }
    std::string contents(const std::string& path) const { return platform::Files::readAll(path).value_or("<none>"); }

    corvane::testing::TempDir dir;
    std::shared_ptr<platform::LocalNotifications> notifications;
    CameraBodiesFile file;
};


TEST_F(CameraBodiesFileTest, AnUpdateWithALimitGivesUpOnAHeldLockAndLeavesTheFileAlone) {
    // The first update creates the table and its lock file, which the test then holds exclusively,
    // as another program would.
    ASSERT_TRUE(file.update([](CameraBodies& table) { table.setClock("A", 30, std::nullopt); }).ok());
    const int held = ::open(file.lockPath().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Only the copy gets the 30 ms limit.
    CameraBodiesFile limited = file;
    limited.lockLimit = std::chrono::milliseconds(30);
    const auto started = std::chrono::steady_clock::now();
    const auto updated = limited.update([](CameraBodies& table) { table.setClock("A", 60, std::nullopt); });
    // It waited its limit and gave up with the lock still held: it never waits for the holder. How
    // soon after the limit it answers is the machine's speed, not the update's.
    EXPECT_GE(std::chrono::steady_clock::now() - started, *limited.lockLimit);
    EXPECT_EQ(updated.status.code, CameraBodiesFile::lockBusy);
    // The busy update wrote nothing: the table still holds 30.
    EXPECT_EQ(file.load()->clockOffsets, (std::map<std::string, double>{{"A", 30}}));
    ::flock(held, LOCK_UN);
    ::close(held);
    // Once the lock is free, the same limited copy succeeds.
    EXPECT_TRUE(limited.update([](CameraBodies& table) { table.setClock("A", 60, std::nullopt); }).ok());
    EXPECT_EQ(file.load()->clockOffsets, (std::map<std::string, double>{{"A", 60}}));
}

}  // namespace

TEST_F(CameraBodiesFileTest, NamesBesideTheTable) {
    // The lock is a hidden file named from the table's name without ".json" plus ".lock". The
    // damaged copy puts ".damaged" before ".json".
    EXPECT_EQ(file.lockPath(), dir.path() + "/Corvane/.Camera Bodies.lock");
    EXPECT_EQ(file.damagedPath(), dir.path() + "/Corvane/Camera Bodies.damaged.json");
    // "bodies.v2.json" shows that only the final ".json" is cut off.
    const CameraBodiesFile other{"/x/bodies.v2.json", true, nullptr};
    EXPECT_EQ(other.lockPath(), "/x/.bodies.v2.lock");
    EXPECT_EQ(other.damagedPath(), "/x/bodies.v2.damaged.json");
    const auto standard = CameraBodiesFile::standard();
    EXPECT_EQ(standard.path, platform::AppFolders::sharedCorvane() + "/Camera Bodies.json");
    EXPECT_TRUE(standard.notifies);
}

// On a missing file, update hands the mutator an empty table, writes the result, posts once and
// leaves the lock file in place.
TEST_F(CameraBodiesFileTest, UpdateOnAMissingFileCreatesItAndNotifiesOnce) {
    bool sawEmpty = false;
    const auto updated = file.update([&](CameraBodies& table) {
        sawEmpty = table == CameraBodies{};
        table.tags["123"] = "Left";
    });
    ASSERT_TRUE(updated.ok()) << updated.status.message;
    EXPECT_TRUE(sawEmpty);
    EXPECT_EQ(file.load(), updated.table);
    EXPECT_EQ(posts(), 1);
    EXPECT_TRUE(platform::Files::exists(file.lockPath()));
    EXPECT_FALSE(file.isDamaged());
}

// A wrong value type makes the whole file undecodable: isDamaged is true and load gives nothing.
TEST_F(CameraBodiesFileTest, AnUndecodableFileIsMovedAsideAndReplaced) {
    EXPECT_TRUE(platform::Files::createDirectories(dir.path() + "/Corvane").ok());
    dir.write("Corvane/Camera Bodies.damaged.json", "older damaged copy");
    dir.write("Corvane/Camera Bodies.json", R"({"clockOffsets":{"A":"not a number"}})");
    EXPECT_TRUE(file.isDamaged());
    EXPECT_EQ(file.load(), std::nullopt);
    // The update starts from an empty table rather than from the damaged one.
    const auto updated = file.update([](CameraBodies& table) { table.setClock("B", 60, CameraBodies::ClockOrigin::manual); });
    ASSERT_TRUE(updated.ok());
    // The undecodable text now sits at the damaged path, and the older damaged copy is gone.
    EXPECT_EQ(contents(file.damagedPath()), R"({"clockOffsets":{"A":"not a number"}})");
    CameraBodies expected;
    expected.setClock("B", 60, CameraBodies::ClockOrigin::manual);
    EXPECT_EQ(file.load(), expected);
    EXPECT_EQ(posts(), 1);
}

// A folder at the damaged path makes the move aside fail. The update then fails without touching
// either path, posts nothing and logs exactly one error that names the file.
TEST_F(CameraBodiesFileTest, AnUnreadableFileThatCannotBeMovedAsideIsNeverOverwritten) {
    auto log = std::make_shared<EventLog>(dir.path() + "/events.jsonl", "test", "0", 1'000'000);
    file.eventLog = log;
    EXPECT_TRUE(platform::Files::createDirectories(dir.path() + "/Corvane").ok());
    const std::string sibling = "{ \"tags\" : { \"999\" : \"Sibling's body\" }, truncated by a crash";
    dir.write("Corvane/Camera Bodies.json", sibling);
    // Something that a rename cannot replace stands where the damaged copy would go.
    dir.write("Corvane/Camera Bodies.damaged.json/keep", "x");
    const auto updated = file.update([](CameraBodies& table) { table.tags["123"] = "Mine"; });
    EXPECT_FALSE(updated.ok());
    EXPECT_EQ(contents(file.path), sibling);
    EXPECT_EQ(contents(file.damagedPath() + "/keep"), "x");
    EXPECT_EQ(posts(), 0);
    const auto lines = platform::JsonLines::read(log->file());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "error");
    EXPECT_EQ(lines[0]["message"], "corpi macchina non salvati");
    EXPECT_EQ(lines[0]["details"]["file"], file.path);
}

// A file with notifies off saves without posting. Keys are written sorted, with " : " between key
// and value.
TEST_F(CameraBodiesFileTest, SaveWritesSortedKeysAndSilentFilesDoNotNotify) {
    CameraBodies table;
    table.tags = {{"z", "Z"}, {"a", "A"}};
    table.clockOffsets = {{"a", 3}};
    file.notifies = false;
    ASSERT_TRUE(file.save(table).ok());
    EXPECT_EQ(posts(), 0);
    EXPECT_EQ(file.load(), table);
    const std::string text = contents(file.path);
    EXPECT_LT(text.find("\"a\" : \"A\""), text.find("\"z\" : \"Z\""));
    // Nothing but the table is left in the folder (no temporary file).
    const auto names = platform::Files::list(dir.path() + "/Corvane");
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, std::vector<std::string>{"Camera Bodies.json"});
}

// A missing file is not damaged, "{}" decodes, and empty text is damaged.
TEST_F(CameraBodiesFileTest, IsDamaged) {
    EXPECT_FALSE(file.isDamaged());  // missing
    EXPECT_TRUE(platform::Files::createDirectories(dir.path() + "/Corvane").ok());
    dir.write("Corvane/Camera Bodies.json", "{}");
    EXPECT_FALSE(file.isDamaged());
    dir.write("Corvane/Camera Bodies.json", "");
    EXPECT_TRUE(file.isDamaged());
}

// Import keeps the file's value for each key it already has and adds the incoming keys. A's
// incoming manual origin is dropped because A keeps the file's offset of 10, while C's proposal
// stays with its new offset.
TEST_F(CameraBodiesFileTest, ImportKeepsWhatTheFileSays) {
    CameraBodies onDisk;
    onDisk.tags = {{"A", "file tag"}};
    onDisk.clockOffsets = {{"A", 10}};
    ASSERT_TRUE(file.save(onDisk).ok());
    const int before = posts();

    CameraBodies incoming;
    incoming.tags = {{"A", "incoming tag"}, {"B", "new"}};
    incoming.clockOffsets = {{"A", 99}, {"C", 7}};
    incoming.clockOrigins = {{"A", CameraBodies::ClockOrigin::manual}, {"C", CameraBodies::ClockOrigin::proposal}};
    const CameraBodies merged = file.importBodies(incoming.encoded());
    EXPECT_EQ(merged.tags, (std::map<std::string, std::string>{{"A", "file tag"}, {"B", "new"}}));
    EXPECT_EQ(merged.clockOffsets, (std::map<std::string, double>{{"A", 10}, {"C", 7}}));
    EXPECT_EQ(merged.clockOrigins, (std::map<std::string, CameraBodies::ClockOrigin>{{"C", CameraBodies::ClockOrigin::proposal}}));
    EXPECT_EQ(file.load(), merged);
    EXPECT_EQ(posts(), before + 1);

    // An import that adds nothing neither writes nor posts. Undecodable or absent input returns
    // the stored table unchanged.
    EXPECT_EQ(file.importBodies(merged.encoded()), merged);  // nothing new: nothing written
    EXPECT_EQ(posts(), before + 1);
    EXPECT_EQ(file.importBodies("garbage"), merged);
    EXPECT_EQ(file.importBodies(std::nullopt), merged);

    // With a damaged file, import returns the incoming table as it is and leaves the file
    // untouched.
    dir.write("Corvane/Camera Bodies.json", "damaged");
    EXPECT_EQ(file.importBodies(incoming.encoded()), incoming);
    EXPECT_EQ(contents(file.path), "damaged");
}

TEST_F(CameraBodiesFileTest, UpdatesOfTwoProgramsNeverLoseEachOthersEntries) {
    // The first update creates the table, so both processes start from the same file.
    ASSERT_TRUE(file.update([](CameraBodies&) {}).ok());
    // Another program holds the lock while it changes the table; our update waits for it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses its own non-notifying file object on the same path. It takes the lock,
        // reports when through the pipe, holds the lock for 300 ms, then adds its entry.
        const CameraBodiesFile other{file.path, false, nullptr};
        const auto result = other.update([&](CameraBodies& table) {
            // When it took the lock, on the clock both processes share.
            const auto heldFrom = std::chrono::steady_clock::now().time_since_epoch().count();
            (void)!::write(ready[1], &heldFrom, sizeof heldFrom);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            table.tags["sibling"] = "S";
        });
        ::_exit(result.ok() ? 0 : 1);
    }
    std::chrono::steady_clock::rep heldFrom = 0;
    // The parent blocks until the child holds the lock, so its own update starts while the lock is
    // taken.
    ASSERT_EQ(::read(ready[0], &heldFrom, sizeof heldFrom), static_cast<ssize_t>(sizeof heldFrom));
    const auto updated = file.update([](CameraBodies& table) { table.tags["mine"] = "M"; });
    // Measured from the other's taking of the lock, not from our start, which a slow machine may
    // put late into its 300 ms.
    const auto waited = std::chrono::steady_clock::now() - std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(heldFrom));
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Exit code 0 means the child's update succeeded.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(updated.ok());
    EXPECT_GE(waited, std::chrono::milliseconds(300));  // ours ended only once the other had let go
    // Both entries survive: the parent's mutator ran on the table the child had written, not on an
    // older read.
    EXPECT_EQ(file.load()->tags, (std::map<std::string, std::string>{{"mine", "M"}, {"sibling", "S"}}));
}
