// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/AlignTime.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "platform/DistributedNotifications.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace corvane;
using Origin = CameraBodies::ClockOrigin;

namespace {

// Each test gets a new fixture: a new temporary directory, so the table file starts absent, and a
// local notification centre installed for the whole process.
class BodyClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        notifications = std::make_shared<platform::LocalNotifications>();
        platform::DistributedNotifications::install(notifications);
        file = {dir.path() + "/Corvane/Camera Bodies.json", true, nullptr};
    }
    // Uninstalled so that nothing later posts into this fixture's centre after it is gone.
    void TearDown() override { platform::DistributedNotifications::install(nullptr); }
    // Counts every callback, so a test can check how many changes, steps and failures one call
    // caused.
    std::unique_ptr<BodyClock> make() {
        auto clock = std::make_unique<BodyClock>(file, notifications);
        clock->onChange = [this] { ++changes; };
        clock->setOnStep([this] { ++steps; });
        clock->onFailure = [this](const QString&) { ++failures; };
        return clock;
    }
    // What the sibling application would write.
    void sibling(const std::function<void(CameraBodies&)>& change) {
        // Writes through the file directly, bypassing the clock, as another process would.
        ASSERT_TRUE(file.update(change).ok());
    }
    // A missing file reads as an empty table.
    CameraBodies onDisk() const { return file.load().value_or(CameraBodies{}); }

    corvane::testing::TempDir dir;
    std::shared_ptr<platform::LocalNotifications> notifications;
    CameraBodiesFile file;
    int changes = 0;
    int steps = 0;
    int failures = 0;
};

// The capture time is a fixed base plus `seconds`; `subseconds` is text whose digits the clock
// reads as a fraction ("80" is 0.80 s).
PhotoDetails photo(const char* serial, int seconds, const char* subseconds = nullptr) {
    PhotoDetails details;
    details.cameraSerial = serial;
    details.model = "Model X";
    details.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000 + seconds));
    if (subseconds) details.subseconds = subseconds;
    return details;
}

TEST_F(BodyClockTest, SetRoundsHalvesAwayFromZeroAndZeroRemovesOffsetAndOrigin) {
    auto clock = make();
    clock->set("A", Origin::manual, 12.5);
    EXPECT_EQ(onDisk().clockOffsets.at("A"), 13);
    clock->set("B", Origin::manual, -12.5);
    EXPECT_EQ(onDisk().clockOffsets.at("B"), -13);
    // "a" reaches body A, so keys match regardless of case. 0.4 rounds to 0, which removes A's
    // offset and origin, and the step records the 13 that A had.
    const auto step = clock->set("a", Origin::proposal, 0.4);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->items[0].before, 13);
    EXPECT_EQ(step->items[0].beforeOrigin, Origin::manual);
    EXPECT_FALSE(step->items[0].after);
    EXPECT_FALSE(onDisk().clockOffsets.count("A"));
    EXPECT_FALSE(onDisk().clockOrigins.count("A"));
    EXPECT_EQ(clock->bodies(), onDisk());
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(changes, 3);
    EXPECT_GE(notifications->postCount(CameraBodiesFile::changedNotification), 3);
}

TEST_F(BodyClockTest, SettingWhatTheBodyHasRecordsNothing) {
    auto clock = make();
    ASSERT_TRUE(clock->set("A", Origin::proposal, 60));
    // 60.2 rounds to the stored 60 with the same origin, so no step is recorded and no callback
    // fires.
    EXPECT_FALSE(clock->set("A", Origin::proposal, 60.2));
    EXPECT_EQ(clock->undoStack().size(), 1u);
    EXPECT_TRUE(clock->redoStack().empty());
    EXPECT_EQ(steps, 1);
    // The same offset with another origin is a change.
    EXPECT_TRUE(clock->set("A", Origin::manual, 60));
}

TEST_F(BodyClockTest, UndoRestoresTheSiblingsValueAndLeavesOtherBodiesAlone) {
    auto clock = make();
    ASSERT_TRUE(clock->set("A", Origin::manual, 10));
    // The sibling changes A and tags B without announcing it.
    sibling([](CameraBodies& t) {
        t.setClock("A", 20, std::nullopt);
        t.tags["B"] = "Second";
    });
    // The step's before value is 20 with no origin, which is what the file held, not the clock's
    // own 10: set reads the file before changing it.
    const auto step = clock->set("A", Origin::proposal, 30);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->items[0].before, 20);
    EXPECT_EQ(step->items[0].beforeOrigin, std::nullopt);
    EXPECT_EQ(onDisk().tags.at("B"), "Second");

    // Undo writes back only A's entry, so the tag the sibling gave B survives.
    EXPECT_TRUE(clock->undoStep());
    EXPECT_EQ(onDisk().clockOffsets.at("A"), 20);
    EXPECT_FALSE(onDisk().clockOrigins.count("A"));
    EXPECT_EQ(onDisk().tags.at("B"), "Second");
    EXPECT_TRUE(clock->redoStep());
    EXPECT_EQ(onDisk().clockOffsets.at("A"), 30);
    EXPECT_EQ(onDisk().clockOrigins.at("A"), Origin::proposal);
    EXPECT_EQ(steps, 2) << "undo and redo record no step";
}

TEST_F(BodyClockTest, UndoWithNothingToWriteStillMovesTheStep) {
    auto clock = make();
    EXPECT_FALSE(clock->undoStep());
    EXPECT_FALSE(clock->redoStep());
    ASSERT_TRUE(clock->set("A", Origin::manual, 10));
    // The sibling's 0 with no origin already matches what undo would restore, so undo writes
    // nothing and fires no change, yet the step still moves to the redo stack.
    sibling([](CameraBodies& t) { t.setClock("A", 0, std::nullopt); });
    clock->reload();
    const int before = changes;
    const auto written = platform::Files::readAll(file.path);
    EXPECT_TRUE(clock->undoStep());
    EXPECT_EQ(changes, before);
    EXPECT_EQ(platform::Files::readAll(file.path), written);
    EXPECT_EQ(clock->redoStack().size(), 1u);
}

TEST_F(BodyClockTest, NotificationReloadsOnlyARealChange) {
    auto clock = make();
    sibling([](CameraBodies& t) { t.setClock("A", 5, std::nullopt); });
    EXPECT_EQ(changes, 1) << "the sibling's save posts the notification";
    EXPECT_EQ(clock->bodies().clockOffsets.at("A"), 5);
    // A notification with no change in the file reloads nothing and fires no onChange.
    notifications->post(CameraBodiesFile::changedNotification);
    EXPECT_EQ(changes, 1);
}

// A write that fails must not look like a success: no change, no undo step, and the user is told.
TEST_F(BodyClockTest, FailedWriteKeepsTableAndHistoryAndIsReported) {
    // A regular file named blocker makes any directory below it impossible to create, so every
    // write to the table fails.
    ASSERT_TRUE(platform::AtomicFile::write(dir.path() + "/blocker", "x").ok());
    file = {dir.path() + "/blocker/Corvane/Camera Bodies.json", true, nullptr};
    auto clock = make();
    EXPECT_FALSE(clock->set("A", Origin::proposal, 60));
    EXPECT_TRUE(clock->bodies().clockOffsets.empty());
    EXPECT_TRUE(clock->undoStack().empty());
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(BodyClockTest, ASiblingHoldingTheLockCostsAShortWaitAndAMessageNeverAHang) {
    auto clock = make();
    QString told;
    clock->onFailure = [&](const QString& message) {
        ++failures;
        told = message;
    };
    ASSERT_TRUE(clock->set("A", Origin::manual, 30));  // makes the folder and the lock file
    // The sibling hangs while it holds the lock.
    const int held = ::open(file.lockPath().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(clock->set("A", Origin::manual, 60));
    // undoStep returns true because the step moves, but its write fails too, so A keeps 30.
    EXPECT_TRUE(clock->undoStep());  // the step moves; the table keeps what the file holds
    EXPECT_EQ(clock->offset("A"), 30.0);
    const auto waited = std::chrono::steady_clock::now() - started;
    // Two changes, each given up after the limit with the lock still held: the window answered
    // within 100 ms each time, as far as the change's own waiting goes (the rest is the machine's
    // speed, not the change's).
    static_assert(BodyClock::lockLimit <= std::chrono::milliseconds(100));
    // Each of the two refused writes waited the full limit, so together they waited at least twice
    // that.
    EXPECT_GE(waited, 2 * BodyClock::lockLimit);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(told, BodyClock::busyText());
    EXPECT_EQ(onDisk().clockOffsets, (std::map<std::string, double>{{"A", 30}}));
    ::flock(held, LOCK_UN);
    ::close(held);
    // Once the sibling lets go, changes go through again.
    EXPECT_TRUE(clock->set("A", Origin::manual, 60));
    EXPECT_EQ(onDisk().clockOffsets, (std::map<std::string, double>{{"A", 60}}));
}

TEST_F(BodyClockTest, WithoutAFileChangesStayInMemory) {
    // With no file, changes and undo act only on the in-memory table; lookups ignore case, as "a"
    // finding A shows.
    BodyClock clock(std::nullopt);
    ASSERT_TRUE(clock.set("A", Origin::manual, 7));
    EXPECT_EQ(clock.offset("a"), 7);
    EXPECT_TRUE(clock.undoStep());
    EXPECT_FALSE(clock.offset("A"));
}

// One align scenario: A moves to match B unless `swapped` is set, and `expected` is the moved
// body's rounded offset.
struct AlignCase {
    const char* name;
    double movingOffset;     // already stored for the moving body (A)
    double referenceOffset;  // stored for the reference body (B)
    bool swapped;            // B moves, A is the reference
    const char* movingSub;
    double expected;
};

TEST_F(BodyClockTest, AlignSetsTheMovingBodysOffsetFromTheReferencesCorrectedTime) {
    // Worked through: A is at 0.25 s; B is at 5.80 s, plus its 60 s offset gives 65.80, so A needs
    // 65.55, which rounds to 66. A's own 30 is replaced, not added. Swapped, B needs 0.25 − 5.80 =
    // −5.55, so −6. "4a" puts A at 0.00, giving 5.80, so 6.
    const AlignCase cases[] = {
        {"reference offset counts", 0, 60, false, "25", 66},
        {"own earlier offset does not", 30, 60, false, "25", 66},
        {"other way round", 0, 0, true, "25", -6},
        {"sub-seconds with a letter count as 0", 0, 0, false, "4a", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BodyClock clock(std::nullopt);
        // Zero offsets are left unset, since setting zero would store nothing anyway.
        if (c.movingOffset) clock.set("A", Origin::proposal, c.movingOffset);
        if (c.referenceOffset) clock.set("B", Origin::manual, c.referenceOffset);
        // A at 10:00:00.xx, B at 10:00:05.80.
        const PhotoDetails a = photo("A", 0, c.movingSub);
        const PhotoDetails b = photo("B", 5, "80");
        const auto step = c.swapped ? clock.align(b, a) : clock.align(a, b);
        ASSERT_TRUE(step);
        const std::string moved = c.swapped ? "B" : "A";
        EXPECT_EQ(clock.offset(moved), c.expected);
        // An aligned offset is stored as manual, whatever origin the body had before.
        EXPECT_EQ(clock.bodies().origin(moved), Origin::manual);
    }
}

TEST_F(BodyClockTest, AlignToZeroRemovesTheOffsetAndUndoBringsItBack) {
    auto clock = make();
    clock->set("A", Origin::proposal, 30);
    // Both photos are at the same second and B has no offset, so A's offset becomes 0, which
    // removes it and its origin.
    ASSERT_TRUE(clock->align(photo("A", 0), photo("B", 0)));
    EXPECT_FALSE(clock->offset("A"));
    EXPECT_FALSE(clock->bodies().origin("A"));
    EXPECT_TRUE(clock->undoStep());
    EXPECT_EQ(clock->offset("A"), 30);
    EXPECT_EQ(clock->bodies().origin("A"), Origin::proposal);
}

TEST_F(BodyClockTest, AlignRefusesPhotosThatCannotBeAligned) {
    BodyClock clock(std::nullopt);
    PhotoDetails noDate = photo("B", 0);
    noDate.captureDate.reset();
    PhotoDetails noKey = photo("B", 0);
    noKey.cameraSerial.reset();
    noKey.model.reset();
    // Without a capture date, or without both serial and model, there is nothing to align.
    EXPECT_FALSE(clock.align(photo("A", 0), noDate));
    EXPECT_FALSE(clock.align(photo("A", 0), noKey));
    // "abc" and "ABC" are one body because keys ignore case, so aligning a body to itself is
    // refused.
    EXPECT_FALSE(clock.align(photo("abc", 0), photo("ABC", 5)));
    EXPECT_TRUE(clock.undoStack().empty());
}

}  // namespace
