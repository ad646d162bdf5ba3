// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/stacks/StackModel.h"

#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

using namespace corvane;
using namespace corvane::testing;

namespace {

// Callers pass at least one frame, since the cover is read from frames[size / 2]. For three frames
// that is index 1, the middle one. Frames and members get the same list.
PhotoStack makeStack(SequenceKind kind, std::vector<std::string> frames, PhotoStack::Origin origin = PhotoStack::Origin::probable) {
    PhotoStack s;
    s.kind = kind;
    s.origin = origin;
    s.frames = frames;
    s.members = frames;
    s.cover = frames[frames.size() / 2];
    return s;
}

// A folder of eight photos: a bracket of the first three, a panorama of the next three, two singles.
struct Fixture : ::testing::Test {
    TempDir data;
    std::shared_ptr<platform::Settings> defaults = platform::Settings::inMemory();
    platform::ManualDispatcher main;
    platform::TaskPool pool{"stacks test", 1};
    // Counts every run of the analyzer, so a test can tell a cached result from a fresh analysis.
    std::atomic<int> analyses{0};
    // Set on each run to whether the model passed a scene source, which is what makes the analyzer
    // report a panorama.
    std::atomic<bool> withScenes{false};
    // While closed, analyses wait (so a test can act while one runs); they give up when cancelled.
    std::mutex gateLock;
    std::condition_variable gateChanged;
    // Open by default, so in most tests an analysis returns as soon as it starts.
    bool gateOpen = true;
    std::string folder = "/shoot";
    std::vector<std::string> files = {"/shoot/1.NEF", "/shoot/2.NEF", "/shoot/3.NEF", "/shoot/4.NEF", "/shoot/5.NEF", "/shoot/6.NEF",
                                      "/shoot/7.NEF", "/shoot/8.NEF"};
    StackEditsStore store{data.path() + "/Stacks", nullptr};
    std::unique_ptr<StackModel> model;
    // Counters for the model's onChange, onStep and onSettled callbacks.
    int changes = 0, steps = 0, settled = 0;

    void SetUp() override { make(); }

    // Replaces the model, so a test that changed the defaults first sees them read again. A given
    // store swaps the edits directory; otherwise the fixture's store is used.
    void make(std::optional<StackEditsStore> with = std::nullopt) {
        // Reads only the entries and the scene source. The first three entries always become an
        // HDR stack, and entries four to six become a panorama only when scenes are given, so a
        // list with a scene source needs at least six files.
        auto analyzer = [this](const std::vector<StackEntry>& entries, const CameraBodies&, const StackAnalysis::TagReader&,
                               const std::vector<std::string>&, const StackAnalysis::SceneSource& scenes,
                               const std::shared_ptr<StackMemo>&) {
            ++analyses;
            withScenes = static_cast<bool>(scenes);
            std::unique_lock lock(gateLock);
            // Waits at most five seconds, and wakes early once the gate opens or the task is
            // cancelled; after the timeout it goes on as if the gate were open.
            gateChanged.wait_for(lock, std::chrono::seconds(5), [this] { return gateOpen || TaskCancellation::isCancelled(); });
            std::vector<PhotoStack> found = {makeStack(SequenceKind::hdr, {entries[0].file, entries[1].file, entries[2].file})};
            if (scenes) found.push_back(makeStack(SequenceKind::panorama, {entries[3].file, entries[4].file, entries[5].file}));
            return found;
        };
        model = std::make_unique<StackModel>(defaults, with ? with : std::optional<StackEditsStore>(store), nullptr,
                                             [](const auto&) { return std::shared_ptr<SceneComparing>(); }, main, &pool, analyzer);
        model->onChange = [this] { ++changes; };
        model->onStep = [this] { ++steps; };
        model->onSettled = [this] { ++settled; };
    }
    // The flag is written under the lock and the lock is released before notify_all, so the woken
    // analysis rechecks gateOpen and can take the lock at once.
    void setGate(bool open) {
        {
            std::lock_guard guard(gateLock);
            gateOpen = open;
        }
        gateChanged.notify_all();
    }
    // Refreshes with a tag reader that finds nothing, then runs queued main-thread work until the
    // analysis ends. If runUntil gives up, the ASSERT stops the test.
    void analyse() {
        model->refresh([](const std::string&) { return std::nullopt; }, {});
        ASSERT_TRUE(main.runUntil([this] { return !model->analyzing(); }));
    }
    // Kinds in the order the model lists its stacks.
    std::vector<SequenceKind> kinds() const {
        std::vector<SequenceKind> out;
        for (const auto& s : model->stacks()) out.push_back(s.kind);
        return out;
    }
};

using StackModelTest = Fixture;

}  // namespace

// With nothing stored both switches are on. The constructor reads them, which is why make() is
// called again after the defaults change.
TEST_F(StackModelTest, SwitchesComeFromTheDefaultsAndAreSaved) {
    EXPECT_TRUE(model->enabled());
    EXPECT_TRUE(model->panoramas());
    defaults->setBoolean(StackModel::stacksShownKey, false);
    defaults->setString(StackModel::panoramasShownKey, "no");  // not a Boolean: on
    make();
    EXPECT_FALSE(model->enabled());
    EXPECT_TRUE(model->panoramas());
    model->setPanoramas(false);
    EXPECT_EQ(defaults->boolean(StackModel::panoramasShownKey), false);
}

// Results are cached per file list: an identical list is a no-op, another folder clears the open
// set, and coming back restores the stacks without analysing again.
TEST_F(StackModelTest, AnalysesEachFileListOnceAndComesBackFromTheCache) {
    model->load(folder, files);
    analyse();
    EXPECT_EQ(analyses, 1);
    EXPECT_TRUE(model->complete());
    EXPECT_EQ(kinds(), (std::vector<SequenceKind>{SequenceKind::hdr, SequenceKind::panorama}));
    model->setOpen({model->stacks()[0].id()});

    model->load(folder, files);  // the same list again: nothing changes
    EXPECT_EQ(model->open().size(), 1u);

    model->load("/other", {"/other/a.NEF"});
    EXPECT_TRUE(model->stacks().empty());
    EXPECT_TRUE(model->open().empty());
    model->load(folder, files);
    EXPECT_EQ(model->stacks().size(), 2u);  // at once, from the cache
    EXPECT_TRUE(model->complete());
    EXPECT_TRUE(model->open().empty());
    analyse();
    EXPECT_EQ(analyses, 1);

    auto more = files;
    // The list now has nine entries with 7.NEF twice. As a different list it has no cached result,
    // so it is analysed again and the count goes to 2.
    more.push_back("/shoot/7.NEF");
    model->load(folder, more);
    EXPECT_FALSE(model->complete());
    analyse();
    EXPECT_EQ(analyses, 2);
}

// Switching either switch during an analysis ends its task: a new analysis can start and nothing
// stays "analysing" for ever.
TEST_F(StackModelTest, SwitchingDuringAnAnalysisClearsTheTask) {
    // Each case runs on a fresh model from make(), so the first case's state cannot leak into the
    // second.
    for (const bool panoramaSwitch : {true, false}) {
        SCOPED_TRACE(panoramaSwitch ? "panoramas" : "stacks");
        make();
        model->load(folder, files);
        // Keeps the analysis waiting inside the analyzer, so the switch is flipped while the task
        // is still running.
        setGate(false);
        model->refresh([](const std::string&) { return std::nullopt; }, {});
        EXPECT_TRUE(model->analyzing());
        if (panoramaSwitch) {
            model->setPanoramas(!model->panoramas());
        } else {
            model->setEnabled(false);
            model->setEnabled(true);
        }
        // Checked without running the dispatcher: flipping the switch ends the task immediately.
        EXPECT_FALSE(model->analyzing());
        EXPECT_FALSE(model->complete());
        setGate(true);
        analyse();  // a new analysis starts: the cancelled one left no task behind
        EXPECT_TRUE(model->complete());
        EXPECT_FALSE(model->stacks().empty());
    }
}

TEST_F(StackModelTest, PanoramasOffHidesDetectedOnesAndKeepsTheUsersGroups) {
    model->load(folder, files);
    analyse();
    EXPECT_TRUE(withScenes);
    // A user's group of the two singles, marked as a panorama. With panoramas off it stays as the
    // second stack, beside the HDR one.
    model->group({"/shoot/7.NEF", "/shoot/8.NEF"}, "/shoot/7.NEF", SequenceKind::panorama);
    model->setPanoramas(false);
    ASSERT_EQ(model->stacks().size(), 2u);
    EXPECT_EQ(model->stacks()[1].origin, PhotoStack::Origin::manual);
    model->setPanoramas(true);  // the cached result had them: back at once
    EXPECT_TRUE(model->complete());
    EXPECT_EQ(model->stacks().size(), 3u);
    analyse();
    EXPECT_EQ(analyses, 1);

    // A result without panoramas is not enough once they are on again.
    model->setPanoramas(false);
    // Six files, so the analyzer's indices 3 to 5 exist once scenes are passed.
    model->load("/other", {"/other/1.NEF", "/other/2.NEF", "/other/3.NEF", "/other/4.NEF", "/other/5.NEF", "/other/6.NEF"});
    analyse();
    EXPECT_FALSE(withScenes);
    model->setPanoramas(true);
    EXPECT_FALSE(model->complete());
    analyse();
    EXPECT_TRUE(withScenes);
    EXPECT_EQ(model->stacks().size(), 2u);
}

TEST_F(StackModelTest, EditsAreUndoableStepsAcrossFolders) {
    model->load(folder, files);
    analyse();
    // A group of a single photo records no step and leaves nothing to undo.
    model->group({"/shoot/1.NEF"}, "/shoot/1.NEF", SequenceKind::hdr);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(model->canUndo());
    // A photo in no stack has nothing to leave: it is not made single (it may join a stack found
    // later) and no step is recorded.
    model->removeFromStack({"/shoot/8.NEF"});
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(model->canUndo());
    EXPECT_TRUE(model->edits().empty());

    // Removing 1.NEF from the HDR stack leaves 2 and 3. This records one step and writes the edits
    // to the store under the folder.
    model->removeFromStack({"/shoot/1.NEF"});
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(model->stacks()[0].frames, (std::vector<std::string>{"/shoot/2.NEF", "/shoot/3.NEF"}));
    EXPECT_EQ(store.read(folder), model->edits());
    EXPECT_EQ(model->stackContaining("/shoot/1.NEF"), std::nullopt);
    EXPECT_TRUE(model->stackContaining("/shoot/2.NEF"));

    model->load("/other", {"/other/a.NEF"});
    model->undo();  // rewrites the other folder's file; the shown stacks stay
    EXPECT_TRUE(store.read(folder).empty());
    EXPECT_TRUE(model->stacks().empty());
    model->redo();
    EXPECT_FALSE(store.read(folder).empty());
    EXPECT_EQ(steps, 1);

    // Reloading the folder reads its saved edits, so the stack still has two frames.
    model->load(folder, files);
    EXPECT_EQ(model->stacks()[0].frames.size(), 2u);  // its own edits, read again
    // With stacks disabled, no photo reports a containing stack.
    model->setEnabled(false);
    EXPECT_EQ(model->stackContaining("/shoot/2.NEF"), std::nullopt);
}

TEST_F(StackModelTest, EditsThatCannotBeSavedAreReportedAndLastForTheRun) {
    // The store is pointed at a plain file, so writing the edits fails.
    const std::string blocked = data.write("not-a-folder", "x");  // the store's directory is a file
    make(StackEditsStore{blocked, nullptr});
    std::vector<std::string> failures;
    model->onSaveFailed = [&](const std::string& f, const std::string& message) {
        failures.push_back(f);
        EXPECT_FALSE(message.empty());
    };
    model->load(folder, files);
    analyse();
    model->removeFromStack({"/shoot/1.NEF"});
    // The failure is reported once, naming the folder, while the edit still applies in memory.
    EXPECT_EQ(failures, std::vector<std::string>{folder});
    EXPECT_EQ(model->stacks()[0].frames.size(), 2u);
}
