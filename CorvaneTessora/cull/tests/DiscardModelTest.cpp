// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/DiscardModel.h"

#include "CorvaneTessora/cull/DiscardQuestion.h"
#include "CullCore/CullAction.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

using namespace corvane;
using platform::Files::exists;

namespace {

struct Reports {
    std::vector<std::pair<QString, QString>> shown;
};

// A trash of the test's own (a folder), so nothing lands in the desktop's.
DiscardMover::Trash folderTrash(const std::string& folder) {
    return {[folder](const std::string& file, std::string& place) {
                (void)platform::Files::createDirectories(folder);
                place = folder + "/" + file.substr(file.rfind('/') + 1);
                return platform::Files::rename(file, place);
            },
            {}, {}, {}};
}

struct ModelTest : ::testing::Test {
    corvane::testing::TempDir dir;
    std::string shoot = dir.path() + "/shoot";
    platform::ManualDispatcher main;
    CullStore store;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::shared_ptr<DiscardJournal> journal = std::make_shared<DiscardJournal>(dir.path() + "/spostamenti.jsonl");
    std::unique_ptr<DiscardModel> model;
    std::vector<DiscardQuestion> asked;
    DiscardAnswer answer{DiscardChoice::subfolder, false};
    Reports reports;
    int steps = 0;
    std::vector<std::string> moved;

    void make(std::shared_ptr<DiscardJournal> with) {
        model = std::make_unique<DiscardModel>(store, std::move(with), folderTrash(dir.path() + "/trash"), settings, main);
        model->ask = [this](const DiscardQuestion& q) {
            asked.push_back(q);
            return answer;
        };
        model->report = [this](const QString& t, const QString& m) { reports.shown.emplace_back(t, m); };
        model->setOnStep([this] { ++steps; });
        model->onMoved = [this](const std::string& folder) { moved.push_back(folder); };
        idle();
    }
    void SetUp() override { make(journal); }
    void idle() {
        bool done = false;
        model->waitUntilIdle([&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
    }
    std::string photo(const std::string& name, bool reject = true) {
        const std::string path = dir.write("shoot/" + name, "photo " + name);
        if (reject) (void)store.apply(CullAction::setFlag(Flag::reject), {path});
        return path;
    }
    DiscardModel::Folder folder(bool subfolders = false) const { return {shoot, subfolders}; }
    // The answer of the background look-up, once it has reached the main thread.
    bool needs(const DiscardModel::Folder& f) {
        std::optional<bool> answered;
        model->needsQuestion(f, [&](bool needed) { answered = needed; });
        EXPECT_TRUE(main.runUntil([&] { return answered.has_value(); }));
        return answered.value_or(false);
    }
    void offer(const DiscardModel::Folder& f) {
        bool done = false;
        model->offer(f, [&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
    }
};

}  // namespace

TEST_F(ModelTest, ClosingAsksCountsGroupsAndMovesTheAnswer) {
    const std::string raw = photo("IMG_1.CR3");
    photo("IMG_1.JPG");
    dir.write("shoot/IMG_1.xmp", "<x:xmpmeta/>");
    photo("sub/IMG_2.CR3");
    ASSERT_TRUE(needs(folder()));
    offer(folder());
    ASSERT_EQ(asked.size(), 1u);
    // The pair counts once, and as its two photo files, both rejected.
    EXPECT_EQ(asked[0], (DiscardQuestion{1, "shoot", std::nullopt, false, 0, 2, 2}));
    EXPECT_TRUE(exists(shoot + "/_Scartate/IMG_1.CR3"));
    EXPECT_TRUE(exists(shoot + "/_Scartate/IMG_1.xmp"));
    EXPECT_TRUE(exists(shoot + "/sub/IMG_2.CR3"));  // not below the tab's folder without subfolders
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(model->pendingFolders(), (std::set<std::string>{shoot}));
    EXPECT_EQ(model->last().at(shoot), DiscardChoice::subfolder);
    EXPECT_EQ(moved, (std::vector<std::string>{shoot}));
    EXPECT_EQ(model->lastMovedFolder(), shoot);  // what Restore means once the tab is closed

    // Undo brings the batch back; redo moves it again; neither records a step.
    model->undo();
    idle();
    EXPECT_TRUE(exists(raw));
    EXPECT_TRUE(model->pendingFolders().empty());
    EXPECT_FALSE(model->lastMovedFolder());
    model->redo();
    idle();
    EXPECT_FALSE(exists(raw));
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(reports.shown.empty());

    // With subfolders the one below is asked for too.
    EXPECT_EQ(model->rejectedPaths(folder()).size(), 2u);
    EXPECT_EQ(model->rejectedPaths(folder(true)).size(), 3u);
}

TEST_F(ModelTest, RememberedChoicesAndUnverifiedRejects) {
    photo("IMG_1.CR3");
    model->setRemembered(DiscardChoice::leave, shoot);
    EXPECT_FALSE(model->mayNeedQuestion(folder()));
    EXPECT_FALSE(needs(folder()));
    offer(folder());
    EXPECT_TRUE(asked.empty());

    // A remembered Trash moves without asking…
    model->setRemembered(DiscardChoice::trash, shoot);
    offer(folder());
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(exists(dir.path() + "/trash/IMG_1.CR3"));

    // …unless a reject carries no identity: then the question comes, Trash as its default.
    const std::string older = dir.write("shoot/IMG_2.CR3", "rejected by an older version");
    store.adopt({{older, Marks(0, std::nullopt, Flag::reject)}});
    offer(folder());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].previous, DiscardChoice::trash);
    EXPECT_EQ(asked[0].unverified, 1);

    // The choices survive a restart; a dictionary holding a number is ignored whole.
    make(journal);
    EXPECT_EQ(model->remembered().at(shoot), DiscardChoice::trash);
    (void)settings->setJson(DiscardModel::rememberedKey, "{\"/a\":\"trash\",\"/b\":3}");
    (void)settings->setJson(DiscardModel::lastKey, "{\"/a\":\"trash\",\"/b\":\"never\"}");
    make(journal);
    EXPECT_TRUE(model->remembered().empty());
    EXPECT_EQ(model->last(), (std::map<std::string, DiscardChoice>{{"/a", DiscardChoice::trash}}));
}

TEST_F(ModelTest, ChangedRejectsAreLeftOutAndLeaveIsRemembered) {
    const std::string raw = photo("IMG_1.CR3");
    const timespec later[2] = {{1'700'000'000, 0}, {1'700'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, raw.c_str(), later, 0), 0);
    EXPECT_TRUE(model->mayNeedQuestion(folder()));  // only the file tells
    EXPECT_FALSE(needs(folder()));

    photo("IMG_2.CR3");
    answer = {DiscardChoice::leave, true};
    offer(folder());
    EXPECT_EQ(model->remembered().at(shoot), DiscardChoice::leave);
    EXPECT_EQ(model->last().at(shoot), DiscardChoice::leave);
    EXPECT_TRUE(exists(shoot + "/IMG_2.CR3"));
    // The command still asks.
    bool done = false;
    model->moveRejected(folder(), [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[1].manual);
    EXPECT_EQ(asked[1].previous, DiscardChoice::leave);
}

// The run ends with nobody to answer while the question is open: the answer it comes back with
// (the dialog closed as Escape closes it) is no answer, so nothing is stored and nothing moves; from
// then on nothing is asked or set aside, a remembered choice included, while a move already queued
// still runs.
TEST_F(ModelTest, OnceAskingStopsAnOpenQuestionCountsAsUnansweredAndNothingMoves) {
    const std::string first = photo("IMG_1.CR3");
    answer = {DiscardChoice::trash, true};
    model->ask = [this](const DiscardQuestion& question) {
        asked.push_back(question);
        model->stopAsking();  // a signal while the question is open
        return answer;
    };
    offer(folder());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(exists(first));
    EXPECT_TRUE(model->last().empty());
    EXPECT_TRUE(model->remembered().empty());
    EXPECT_FALSE(settings->contains(DiscardModel::lastKey));

    model->setRemembered(DiscardChoice::subfolder, shoot);
    offer(folder());
    bool done = false;
    model->moveRejected(folder(), [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(exists(first));
    EXPECT_FALSE(exists(shoot + "/_Scartate"));

    // A move asked for before still goes on.
    model->move(DiscardChoice::subfolder, {DiscardGroup{{first}}}, shoot, [] {});
    idle();
    EXPECT_TRUE(exists(shoot + "/_Scartate/IMG_1.CR3"));
}

TEST_F(ModelTest, RestoreAfterARestartAndThePendingFolders) {
    photo("IMG_1.CR3");
    photo("IMG_2.CR3");
    offer(folder());
    ASSERT_FALSE(exists(shoot + "/IMG_1.CR3"));
    // A new run knows from the journal that the folder has moves to restore.
    make(journal);
    EXPECT_EQ(model->pendingFolders(), (std::set<std::string>{shoot}));
    bool done = false;
    model->restoreMoved(shoot, [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_TRUE(exists(shoot + "/IMG_1.CR3"));
    EXPECT_TRUE(exists(shoot + "/IMG_2.CR3"));
    EXPECT_FALSE(exists(shoot + "/_Scartate"));
    EXPECT_TRUE(model->pendingFolders().empty());

    // In the same run, a restore prunes the undo stack: a later undo finds nothing to do.
    offer(folder());
    ASSERT_EQ(model->undoStack().size(), 1u);
    done = false;
    model->restoreMoved(shoot, [&] { done = true; });
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    EXPECT_TRUE(model->undoStack().empty());
}

// A move that happened but could not be journaled is told, in the event log and to the user.
TEST_F(ModelTest, AJournalThatCannotBeWrittenIsReported) {
    dir.write("blocker", "");
    make(std::make_shared<DiscardJournal>(dir.path() + "/blocker/spostamenti.jsonl"));
    photo("IMG_1.CR3");
    offer(folder());
    EXPECT_FALSE(exists(shoot + "/IMG_1.CR3"));
    ASSERT_EQ(reports.shown.size(), 1u);
    EXPECT_NE(reports.shown[0].second.indexOf("Restore Moved Rejects will not find them"), -1);
    model->undo();  // undo still works in this run
    idle();
    EXPECT_TRUE(exists(shoot + "/IMG_1.CR3"));
}

// The question counts photos (a pair once), their photo files, and of those the ones rejected, as
// the status bar counts them: a twin that goes along unrejected is a file, not a rejected one.
TEST_F(ModelTest, TheQuestionCountsPhotosFilesAndRejectedFiles) {
    photo("IMG_1.CR3");
    photo("IMG_1.JPG", false);
    photo("IMG_2.CR3");
    photo("IMG_2.JPG");
    photo("IMG_3.JPG");
    answer = {DiscardChoice::leave, false};
    offer(folder());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].count, 3);
    EXPECT_EQ(asked[0].files, 5);
    EXPECT_EQ(asked[0].rejectedFiles, 4);
}

TEST_F(ModelTest, FailedGroupsAreReportedOnceAndChangeNothing) {
    photo("IMG_1.CR3");
    photo("IMG_2.CR3");
    dir.write("shoot/_Scartate", "a file where the folder should be");
    offer(folder());
    ASSERT_EQ(reports.shown.size(), 1u);
    EXPECT_EQ(reports.shown[0].first, "Some photos could not be moved");
    EXPECT_TRUE(reports.shown[0].second.startsWith("2 photos stay where they are, nothing was lost. IMG_1.CR3: "));
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(moved.empty());
    EXPECT_TRUE(model->undoStack().empty());
    EXPECT_TRUE(model->pendingFolders().empty());
}

// Holds every worker of the shared background pool until released, so a test can see what waits
// for it; released at the latest when it goes.
class BlockedPool {
public:
    BlockedPool() : threads_(platform::TaskPool::background().threadCount()) {
        for (std::size_t i = 0; i < threads_; ++i)
            platform::TaskPool::background().submit([gate = gate_] {
                std::unique_lock lock(gate->mutex);
                ++gate->waiting;
                gate->changed.notify_all();
                gate->changed.wait(lock, [&] { return gate->release; });
            });
        std::unique_lock lock(gate_->mutex);
        gate_->changed.wait(lock, [&] { return gate_->waiting == threads_; });
    }
    ~BlockedPool() { release(); }
    void release() {
        {
            std::lock_guard lock(gate_->mutex);
            gate_->release = true;
        }
        gate_->changed.notify_all();
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t waiting = 0;
        bool release = false;
    };
    std::size_t threads_;
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
};

// Closing and quitting look at every reject's file and list its folder: on a slow share that takes
// seconds, so the main thread only starts the look-ups and hears the answer later.
TEST_F(ModelTest, TheFilesAreLookedAtOffTheMainThread) {
    photo("IMG_1.CR3");
    const std::string kept = photo("IMG_2.CR3");
    const std::string twin = photo("IMG_2.JPG", false);
    (void)store.apply(CullAction::setFlag(Flag::pick), {twin});
    (void)store.apply(CullAction::setStars(3), {twin});
    std::optional<bool> needed;
    std::optional<DiscardModel::Plan> planned;
    {
        BlockedPool blocked;
        model->needsQuestion(folder(), [&](bool answer) { needed = answer; });
        model->plan(folder(), [&](DiscardModel::Plan plan) { planned = std::move(plan); });
        main.runPending();
        EXPECT_FALSE(needed);  // the main thread went on without the answer
        EXPECT_FALSE(planned);
    }
    ASSERT_TRUE(main.runUntil([&] { return needed && planned; }));
    EXPECT_TRUE(*needed);
    // A group whose twin is kept in the store is left where it is.
    ASSERT_EQ(planned->groups.size(), 1u);
    EXPECT_EQ(planned->groups[0].files, (std::vector<std::string>{shoot + "/IMG_1.CR3"}));
    EXPECT_EQ(planned->paths, (std::unordered_set<std::string>{shoot + "/IMG_1.CR3", kept}));

    // A folder without a reject answers at once, without a look-up.
    store.apply(CullAction::setFlag(Flag::none), {shoot + "/IMG_1.CR3", kept});
    EXPECT_FALSE(model->mayNeedQuestion(folder()));
    BlockedPool blocked;
    needed.reset();
    model->needsQuestion(folder(), [&](bool answer) { needed = answer; });
    EXPECT_EQ(needed, false);
}

// A set-aside file changed by another program does not come back; the report says where it stays
// and makes no promise about its bytes, nor one that a retry would bring it back: its place is
// taken by what came back of its group, and it stays changed. It is left for the user to move, and
// the folder has nothing left to restore.
TEST_F(ModelTest, WhatCannotComeBackIsReportedWhereItStays) {
    photo("IMG_1.CR3");
    offer(folder());
    const std::string setAside = shoot + "/_Scartate/IMG_1.CR3";
    ASSERT_TRUE(exists(setAside));
    dir.write("shoot/_Scartate/IMG_1.CR3", "changed by another program, and longer");
    model->undo();
    idle();
    EXPECT_TRUE(exists(setAside));
    ASSERT_EQ(reports.shown.size(), 1u);
    EXPECT_EQ(reports.shown[0].first, "Some photos could not be brought back");
    // (The English plural forms come from the translation tables, which this test does not load.)
    EXPECT_TRUE(reports.shown[0].second.startsWith("1 file"));
    EXPECT_TRUE(reports.shown[0].second.contains("changed since they were set aside and stay there, in _Scartate or in the "
                                                 "Trash; move them back by hand if you want them."));
    EXPECT_FALSE(reports.shown[0].second.contains("Restore Moved Rejects"));
    EXPECT_TRUE(reports.shown[0].second.contains("IMG_1.CR3: "));
    EXPECT_TRUE(reports.shown[0].second.endsWith("IMG_1.CR3”: changed since it was set aside"));
    EXPECT_FALSE(reports.shown[0].second.contains("nothing was lost"));
    EXPECT_EQ(model->lastMovedFolder(), std::nullopt);  // told once, nothing of it can come back
}

// The journal is read on the shared background pool; when the pool is slow to get to it, the model
// and the dispatcher can both be gone by the time the read ends, as at a quick quit.
TEST(DiscardModelLifetime, AJournalReadEndingAfterTheModelAndItsDispatcherDropsItsResult) {
    corvane::testing::TempDir dir;
    auto& pool = platform::TaskPool::background();
    const std::size_t threads = pool.threadCount();
    // Shared with the workers, which may still be leaving the last wait when the test ends.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        std::size_t waiting = 0, arrived = 0;
        bool release = false;
    };
    const auto gate = std::make_shared<Gate>();
    // Every worker waits for `release`, so the journal read queues behind them.
    for (std::size_t i = 0; i < threads; ++i)
        pool.submit([gate] {
            std::unique_lock lock(gate->mutex);
            ++gate->waiting;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->release; });
        });
    {
        std::unique_lock lock(gate->mutex);
        gate->changed.wait(lock, [&] { return gate->waiting == threads; });
    }
    // Runs what is posted at once until it is closed, as a dispatcher's destructor closes it first;
    // counts what still reaches it after that.
    struct ClosingDispatcher final : platform::Dispatcher {
        std::atomic<bool> closed = false;
        std::atomic<int> late = 0;
        ~ClosingDispatcher() override { close(); }
        void post(Task task) override {
            if (closed) ++late;
            else task();
        }
        platform::Subscription postAfter(std::chrono::milliseconds, Task) override { return {}; }
        bool isMainThread() const override { return true; }
        void end() {
            close();
            closed = true;
        }
    } main;
    {
        CullStore store;
        DiscardModel model(store, std::make_shared<DiscardJournal>(dir.path() + "/moves.jsonl"),
                           folderTrash(dir.path() + "/trash"), platform::Settings::inMemory(), main);
    }
    main.end();
    {
        std::lock_guard lock(gate->mutex);
        gate->release = true;
    }
    gate->changed.notify_all();
    // Workers take queued tasks in order: once every worker is inside one of these, the read has ended.
    for (std::size_t i = 0; i < threads; ++i)
        pool.submit([gate, threads] {
            std::unique_lock lock(gate->mutex);
            ++gate->arrived;
            gate->changed.notify_all();
            gate->changed.wait(lock, [&] { return gate->arrived == threads; });
        });
    std::unique_lock lock(gate->mutex);
    gate->changed.wait(lock, [&] { return gate->arrived == threads; });
    EXPECT_EQ(main.late, 0);
}

TEST(DiscardQuestionDialog, ButtonsDefaultsAndAnswers) {
    corvane::testing::application();
    struct Row {
        std::optional<DiscardChoice> previous;
        DiscardChoice byDefault;
        bool escapeLeaves;
    };
    for (const Row& row : {Row{std::nullopt, DiscardChoice::subfolder, true}, Row{DiscardChoice::trash, DiscardChoice::trash, true},
                           Row{DiscardChoice::leave, DiscardChoice::leave, false}}) {
        const auto box = DiscardQuestionDialog::make({3, "Shoot", row.previous, false, 0});
        const auto buttons = box->buttons();
        ASSERT_EQ(buttons.size(), 3);
        EXPECT_EQ(box->defaultButton()->text(), DiscardQuestionDialog::title(row.byDefault));
        EXPECT_EQ(box->escapeButton() != nullptr, row.escapeLeaves);
        if (row.escapeLeaves) EXPECT_EQ(box->escapeButton()->text(), "Leave Them");
        EXPECT_EQ(box->text(), "There are 3 rejected photos in “Shoot”. Set them aside?");
        EXPECT_FALSE(box->informativeText().contains("\n\n"));
        EXPECT_FALSE(box->checkBox()->isChecked());
    }
    const auto box = DiscardQuestionDialog::make({1, "Shoot", std::nullopt, true, 2});
    EXPECT_TRUE(box->informativeText().contains("for good.\n\n2 of them don’t say which file they were"));
    EXPECT_EQ(DiscardQuestionDialog::answer(*box), (DiscardAnswer{DiscardChoice::leave, false}));  // nothing clicked
    box->checkBox()->setChecked(true);
    box->defaultButton()->click();
    EXPECT_EQ(DiscardQuestionDialog::answer(*box), (DiscardAnswer{DiscardChoice::subfolder, true}));
}
