// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/CloseGate.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/JsonLines.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"
#include "diagnostics/BetaReporter.h"
#include "sidecars/SidecarKeywords.h"
#include "sidecars/SidecarMarks.h"

#include <filesystem>
#include <limits>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace corvane;

TEST(AppDelegate, LaunchLogsTheStartAndReplaysTheMarksOfTheLastRun) {
    corvane::testing::application();
    // A previous run marked a photo.
    {
        CullStore previous(CullDiary::standard());
        previous.apply(CullAction::setFlag(Flag::pick), {"/shoot/DSC_0001.NEF"});
    }
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.willFinishLaunching();
    app.didFinishLaunching();
    EXPECT_TRUE(main.runUntil([&] { return app.marksLoaded(); }));
    EXPECT_EQ(app.cullStore().marks("/shoot/DSC_0001.NEF").flag, Flag::pick);

    const auto events = platform::JsonLines::read(app.eventLog().file());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["kind"], "launch");
    EXPECT_EQ(events.back()["message"], "avvio");
    EXPECT_EQ(events.back()["app"], "Corvane Tessora");
    EXPECT_TRUE(events.back()["details"].contains("macOS"));
    app.willTerminate();
}

TEST(AppDelegate, TheSplashShowsTheBuildNumberTheAboutBoxShows) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    const std::string about = AppDelegate::versionText();  // "0.1.0 (228)", or "0.1.0" without a number
    const QString line = SplashScreen::versionLine(true);
    const auto open = about.find(" (");
    if (open == std::string::npos) {
        EXPECT_TRUE(line.endsWith(" beta ?")) << line.toStdString();
    } else {
        const std::string number = about.substr(open + 2, about.size() - open - 3);
        EXPECT_TRUE(line.endsWith(QString::fromStdString(" beta " + number))) << line.toStdString() << " / " << about;
    }
}

TEST(MainWindow, OpensEmptyAsTheMainWindow) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    MainWindow window(app);
    window.show();
    EXPECT_EQ(window.objectName(), "main");
    EXPECT_EQ(window.windowTitle(), "Corvane Tessora");
}

TEST(AppDelegate, HandedOverDocumentsWaitForTheWindowAndOnlyTheFirstOfABatchOpens) {
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    std::vector<std::vector<std::string>> batches;
    app.open = [&](const std::vector<std::string>& paths) { batches.push_back(paths); };
    app.openURLs({"/a", "/b"});
    app.openURLs({"/c"});
    EXPECT_TRUE(batches.empty());
    app.markReady();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (std::vector<std::string>{"/a", "/b", "/c"}));
    app.openURLs({"/d"});
    EXPECT_EQ(batches.size(), 2u);
    app.markReady();  // nothing queued: nothing more
    EXPECT_EQ(batches.size(), 2u);
}

TEST(AppDelegate, ReportDetailsTellOfAnOpenFolder) {
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    EXPECT_FALSE(app.reportDetails());
    app.session().open("/shoots/wedding");
    EXPECT_EQ(app.reportDetails(), "A folder is open");
}

TEST(AppDelegate, QuittingWaitsForTheRejectsQuestionsAndTheSidecarsInOrder) {
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    // The rejects model's start-up reading of the moves journal is a job a quit would wait for.
    ASSERT_TRUE(main.runUntil([&] { return app.closeGate().rejects.running() == 0; }));
    int terminated = 0;
    EXPECT_TRUE(app.shouldTerminate([&] { ++terminated; }));  // nothing owed: at once
    EXPECT_EQ(terminated, 1);

    AppDelegate later(main, platform::Settings::inMemory());
    later.session().open("/shoots/a");
    later.session().open("/shoots/b");
    std::vector<std::string> steps;
    std::vector<std::function<void()>> answers;
    later.closeGate().rejects.mayNeedQuestion = [](const FolderTab&) { return true; };
    later.closeGate().rejects.needsQuestion = [](const FolderTab&, std::function<void(bool)> done) { done(true); };
    later.closeGate().rejects.offer = [&](const FolderTab& tab, std::function<void()> done) {
        steps.push_back("ask " + tab.folder);
        answers.push_back(std::move(done));
    };
    later.closeGate().rejects.waitUntilIdle = [&](std::function<void()> done) { steps.push_back("moves"); done(); };
    int pending = 1;
    std::function<void()> flushed;
    later.closeGate().sidecars.pending = [&] { return pending; };
    later.closeGate().sidecars.flush = [&](std::function<void()> done) { steps.push_back("flush"); flushed = std::move(done); };
    EXPECT_FALSE(later.shouldTerminate([&] { steps.push_back("quit"); }));
    EXPECT_FALSE(later.shouldTerminate([&] { steps.push_back("second quit"); }));  // already on its way
    main.runPending();
    ASSERT_EQ(answers.size(), 1u);
    answers[0]();
    ASSERT_EQ(answers.size(), 2u);
    answers[1]();
    ASSERT_TRUE(flushed);
    flushed();
    main.runPending();
    EXPECT_EQ(steps, (std::vector<std::string>{"ask /shoots/a", "ask /shoots/b", "moves", "flush", "quit"}));
}

// A second click on a tab's close button, or a quit, while the first close still waits for its
// look-up or its sidecar flush: the question comes once, and "Leave Them" is the last word on it.
TEST(AppDelegate, ATabOnItsWayOutIsAskedAboutOnce) {
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.session().open("/shoots/a");
    app.session().open("/shoots/b");
    const std::string a = app.session().tabs().front().id;
    std::vector<std::pair<std::string, std::function<void(bool)>>> lookUps;
    std::vector<std::string> asked;
    std::vector<std::function<void()>> answers;
    app.closeGate().rejects.mayNeedQuestion = [](const FolderTab&) { return true; };
    app.closeGate().rejects.needsQuestion = [&](const FolderTab& tab, std::function<void(bool)> done) {
        lookUps.emplace_back(tab.folder, std::move(done));
    };
    app.closeGate().rejects.offer = [&](const FolderTab& tab, std::function<void()> done) {
        asked.push_back(tab.folder);
        answers.push_back(std::move(done));
    };
    app.closeGate().rejects.waitUntilIdle = [](std::function<void()> done) { done(); };
    app.session().close(a);
    main.runPending();
    app.session().close(a);
    bool quit = false;
    EXPECT_FALSE(app.shouldTerminate([&] { quit = true; }));
    main.runPending();
    ASSERT_EQ(lookUps.size(), 1u);  // the quit waits for the close under way
    lookUps[0].second(true);
    ASSERT_EQ(asked, (std::vector<std::string>{"/shoots/a"}));
    answers[0]();  // "Leave Them"
    EXPECT_EQ(app.session().tabs().size(), 1u);
    main.runPending();
    // The quit looks at the tab left, and only at it.
    ASSERT_EQ(lookUps.size(), 2u);
    EXPECT_EQ(lookUps[1].first, "/shoots/b");
    lookUps[1].second(false);
    ASSERT_TRUE(main.runUntil([&] { return quit; }));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app.closeGate().closingTabs(), 0u);
}

// The closing question points to Photo › Restore Moved Rejects: once the tab is gone, the command
// still brings its rejects back, and their folder with them.
TEST(AppDelegate, RestoreMovedRejectsWorksAfterTheTabClosed) {
    corvane::testing::TempDir dir;
    const std::string photo = dir.write("shoot/DSC_0001.NEF", "raw");
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    ASSERT_TRUE(main.runUntil([&] { return app.closeGate().rejects.running() == 0; }));
    app.discards().ask = [](const DiscardQuestion&) { return DiscardAnswer{DiscardChoice::subfolder, false}; };
    app.discards().report = [](const QString& title, const QString& message) {
        ADD_FAILURE() << title.toStdString() << ": " << message.toStdString();
    };
    ASSERT_TRUE(app.cullStore().apply(CullAction::setFlag(Flag::reject), {photo}).has_value());
    app.session().open(dir.path() + "/shoot");
    EXPECT_FALSE(app.canRestoreRejects());
    app.session().close(app.session().tabs().front().id);
    ASSERT_TRUE(main.runUntil([&] { return app.session().tabs().empty(); }));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/shoot/_Scartate/DSC_0001.NEF"));
    ASSERT_TRUE(app.canRestoreRejects());
    app.restoreRejects();
    ASSERT_TRUE(main.runUntil([&] { return !app.session().tabs().empty(); }));
    EXPECT_TRUE(std::filesystem::exists(photo));
    EXPECT_EQ(app.session().current()->folder, platform::Paths::standardize(dir.path() + "/shoot"));
    EXPECT_FALSE(app.canRestoreRejects());
}

TEST(MainWindow, LoadsTheCurrentTabsFolderAndTellsAMissingOne) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    dir.write("shoot/DSC_0001.NEF", "x");
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    MainWindow window(app);
    window.show();
    EXPECT_EQ(window.screen(), "welcome");
    app.openURLs({dir.path() + "/shoot"});  // the window is ready: opens at once
    ASSERT_TRUE(main.runUntil([&] { return window.loadsFinished() >= 2; }));
    EXPECT_EQ(window.screen(), "folder");
    EXPECT_FALSE(window.notFound());
    const auto diary = app.reporter().diary().lines();
    ASSERT_FALSE(diary.empty());
    EXPECT_NE(diary.back().find("Folder opened"), std::string::npos);

    std::filesystem::remove_all(dir.path() + "/shoot");
    const auto before = window.loadsFinished();
    app.session().open(dir.path() + "/shoot");  // the same tab again: loads again, now missing
    ASSERT_TRUE(main.runUntil([&] { return window.loadsFinished() > before; }));
    EXPECT_EQ(window.screen(), "missing");
    const auto events = platform::JsonLines::read(app.eventLog().file());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["message"], "cartella non trovata");
    EXPECT_EQ(events.back()["details"]["percorso"], dir.path() + "/shoot");
}

// Launched with a folder, the window is activated before the folder's photos show and the
// photographer starts at once: 3 6 p Right Right 5. The keys typed meanwhile are not the sidebar's;
// every one reaches the photos once they show, in the order typed.
TEST(MainWindow, KeysTypedBeforeTheLaunchFolderShowsReachItsPhotos) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    for (const char* name : {"DSC_0001.NEF", "DSC_0002.NEF", "DSC_0003.NEF", "DSC_0004.NEF"})
        dir.write(std::string("shoot/") + name, "x");
    platform::ManualDispatcher main;
    const auto settings = platform::Settings::inMemory();
    settings->setBoolean("showsGuideAtLaunch", false);
    AppDelegate app(main, settings);
    MainWindow window(app);
    app.openURLs({dir.path() + "/shoot"});
    window.show();
    app.didFinishLaunching();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, std::numeric_limits<int>::max()));  // however long it takes
    ASSERT_EQ(window.screen(), "folder") << "the photos are not shown yet";
    ASSERT_NE(app.session().current(), std::nullopt);
    app.session().updateOrder(PhotoOrder{PhotoSortKey::name, true});
    // Delivered as the window delivers a key: to the widget with the keyboard, else the window.
    const auto type = [&](int key, const QString& text) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
    };
    type(Qt::Key_3, "3");
    type(Qt::Key_6, "6");
    type(Qt::Key_P, "p");
    type(Qt::Key_Right, {});
    ASSERT_TRUE(main.runUntil([&] { return window.screen() == "gridScreen"; }));
    type(Qt::Key_Right, {});
    type(Qt::Key_5, "5");

    const auto marksOf = [&](const char* name) { return app.cullStore().marks(platform::Paths::standardize(dir.path() + "/shoot/" + name)); };
    Marks first;
    first.stars = 3;
    first.color = LabelColor::red;
    first.flag = Flag::pick;
    EXPECT_EQ(marksOf("DSC_0001.NEF"), first);
    EXPECT_EQ(marksOf("DSC_0002.NEF"), Marks{});
    EXPECT_EQ(marksOf("DSC_0003.NEF").stars, 5);
    EXPECT_EQ(platform::Paths::fileName(app.grid().files()[std::size_t(app.grid().selected())]), "DSC_0003.NEF");
    app.willTerminate();
}

TEST(MainWindow, ATabWhoseFolderIsMissingShowsNoPhotoInTheInspector) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    const std::string a = dir.write("a/DSC_0001.NEF", "x");
    const std::string b = dir.write("b/DSC_0002.NEF", "x");
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    MainWindow window(app);
    window.show();
    app.didFinishLaunching();
    app.session().open(dir.path() + "/a");
    ASSERT_TRUE(main.runUntil([&] { return app.inspector().file() == a; }));
    app.session().open(dir.path() + "/b");
    ASSERT_TRUE(main.runUntil([&] { return app.inspector().file() == b; }));
    const auto tabB = app.session().currentID();
    app.session().select(app.session().tabs().front().id);
    ASSERT_TRUE(main.runUntil([&] { return app.inspector().file() == a; }));

    std::filesystem::remove_all(dir.path() + "/b");
    const auto before = window.loadsFinished();
    app.session().select(tabB);
    ASSERT_TRUE(main.runUntil([&] { return window.loadsFinished() > before; }));
    EXPECT_EQ(window.screen(), "missing");
    main.runFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(app.inspector().file()) << "not the photo of the tab shown before";
}

TEST(AppDelegate, AQuitWaitsForTheLastSidecarWrites) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    const std::string photo = dir.write("DSC_0001.NEF", "raw");
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.didFinishLaunching();
    app.cullStore().apply(CullAction::setStars(4), {photo});
    bool quit = false;
    EXPECT_FALSE(app.shouldTerminate([&] { quit = true; }));  // a write is owed
    ASSERT_TRUE(main.runUntil([&] { return quit; }));
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/DSC_0001.xmp"));
}

// A termination signal with a tab owing the rejects question and a sidecar write queued: nothing
// is asked, the reject stays in its folder, its sidecar and the other photo's are written, and no
// answer is stored, so the question comes again next time.
TEST(AppDelegate, AQuitWithoutAskingLeavesTheRejectsWhereTheyAreAndWritesTheSidecars) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    const std::string rejected = dir.write("shoot/DSC_0001.NEF", "raw");
    const std::string starred = dir.write("shoot/DSC_0002.NEF", "raw");
    platform::ManualDispatcher main;
    auto settings = platform::Settings::inMemory();
    AppDelegate app(main, settings);
    app.didFinishLaunching();
    ASSERT_TRUE(main.runUntil([&] { return app.closeGate().rejects.running() == 0; }));
    int asked = 0;
    app.discards().ask = [&](const DiscardQuestion&) {
        ++asked;
        return DiscardAnswer{DiscardChoice::subfolder, true};
    };
    app.session().open(dir.path() + "/shoot");
    app.cullStore().apply(CullAction::setFlag(Flag::reject), {rejected});
    app.cullStore().apply(CullAction::setStars(3), {starred});
    ASSERT_TRUE(app.closeGate().rejects.mayNeedQuestion(app.session().tabs().front()));

    bool quit = false;
    app.quitWithoutAsking([&] { quit = true; });
    ASSERT_TRUE(main.runUntil([&] { return quit; }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(std::filesystem::exists(rejected));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/shoot/_Scartate"));
    const auto marksIn = [](const std::string& sidecar) { return SidecarMarks::read(platform::Files::readAll(sidecar).value_or("")); };
    ASSERT_TRUE(marksIn(dir.path() + "/shoot/DSC_0001.xmp"));
    EXPECT_EQ(marksIn(dir.path() + "/shoot/DSC_0001.xmp")->flag, Flag::reject);
    ASSERT_TRUE(marksIn(dir.path() + "/shoot/DSC_0002.xmp"));
    EXPECT_EQ(marksIn(dir.path() + "/shoot/DSC_0002.xmp")->stars, 3);
    EXPECT_TRUE(app.discards().last().empty());
    EXPECT_TRUE(app.discards().remembered().empty());
    EXPECT_FALSE(settings->contains(std::string(DiscardModel::lastKey)));
    // Nothing is asked any more in this run, also from the menu's command.
    bool moved = false;
    app.discards().moveRejected({platform::Paths::standardize(dir.path() + "/shoot"), false}, [&] { moved = true; });
    ASSERT_TRUE(main.runUntil([&] { return moved; }));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(std::filesystem::exists(rejected));
}

// A signal while the Quit command's question is open, with a close waiting behind it: the question
// counts as unanswered, no other tab is asked about, the close is dropped (its tab stays, to be
// restored), and the run ends once the sidecars are written, once. A second signal while that
// write is still owed ends the run at once.
TEST(AppDelegate, AQuitWithoutAskingTakesOverAQuitUnderWayAndASecondOneEndsAtOnce) {
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.session().open("/shoots/a");
    app.session().open("/shoots/b");
    std::vector<std::string> asked;
    std::vector<std::function<void()>> answers;
    app.closeGate().rejects.mayNeedQuestion = [](const FolderTab&) { return true; };
    app.closeGate().rejects.needsQuestion = [](const FolderTab&, std::function<void(bool)> done) { done(true); };
    app.closeGate().rejects.offer = [&](const FolderTab& tab, std::function<void()> done) {
        asked.push_back(tab.folder);
        answers.push_back(std::move(done));
    };
    app.closeGate().rejects.waitUntilIdle = [](std::function<void()> done) { done(); };
    int stopped = 0;
    app.closeGate().rejects.stopAsking = [&] { ++stopped; };
    std::function<void()> flushed;
    app.closeGate().sidecars.pending = [] { return 1; };
    app.closeGate().sidecars.flush = [&](std::function<void()> done) { flushed = std::move(done); };
    int quits = 0;
    EXPECT_FALSE(app.shouldTerminate([&] { ++quits; }));
    main.runPending();
    ASSERT_EQ(asked, (std::vector<std::string>{"/shoots/a"}));
    app.session().close(app.session().tabs().back().id);  // waits behind the question

    app.quitWithoutAsking([&] { ++quits; });
    EXPECT_EQ(stopped, 1);
    ASSERT_TRUE(flushed);
    EXPECT_EQ(quits, 0) << "the sidecar write first";
    answers[0]();  // the question closed unanswered
    main.runPending();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(app.session().tabs().size(), 2u);
    flushed();
    main.runPending();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(app.closeGate().closingTabs(), 0u);

    // Now with the write never done: the second call ends the run without waiting.
    AppDelegate stuck(main, platform::Settings::inMemory());
    stuck.closeGate().rejects.waitUntilIdle = [](std::function<void()> done) { done(); };
    stuck.closeGate().sidecars.pending = [] { return 1; };
    stuck.closeGate().sidecars.flush = [](std::function<void()>) {};
    int ends = 0;
    stuck.quitWithoutAsking([&] { ++ends; });
    main.runPending();
    EXPECT_EQ(ends, 0);
    stuck.quitWithoutAsking([&] { ++ends; });
    EXPECT_EQ(ends, 1);
    stuck.quitWithoutAsking([&] { ++ends; });
    EXPECT_FALSE(stuck.shouldTerminate([&] { ++ends; }));
    main.runPending();
    EXPECT_EQ(ends, 1);
}

// The end of the run waits for the background work under way, and a folder's stack and clock
// analyses can take many seconds: the end stops them.
TEST(AppDelegate, TheEndStopsTheFolderAnalysesStillRunning) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    const std::vector<std::string> files{"/shoot/A.JPG", "/shoot/B.JPG"};
    app.stacks().load("/shoot", files);
    app.stacks().refresh([](const std::string&) { return std::nullopt; }, {});
    app.clockProposals().load("/shoot", files);
    app.clockProposals().refresh([](const std::string& path) -> std::optional<PhotoDetails> {
        PhotoDetails details;  // two bodies: their clocks are compared
        details.cameraSerial = path.substr(7, 1);
        details.model = "Canon EOS R6";
        details.captureDate = platform::TimePoint(std::chrono::seconds(1'700'000'000));
        return details;
    });
    ASSERT_TRUE(app.stacks().analyzing());  // their results wait for the main thread
    ASSERT_TRUE(app.clockProposals().analyzing());
    app.willTerminate();
    EXPECT_FALSE(app.stacks().analyzing());
    EXPECT_FALSE(app.clockProposals().analyzing());
}

// The stack model is the delegate's, laid out by the coordinator; its edits are steps of the one
// undo history, stored per folder in the application's data folder.
TEST(AppDelegate, StackEditsJoinTheOneUndoHistory) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    app.didFinishLaunching();
    EXPECT_EQ(app.coordinator().stacks(), &app.stacks());
    EXPECT_FALSE(app.keywordStacks());  // nothing shown yet

    const std::vector<std::string> files = {"/shoot/a.NEF", "/shoot/b.NEF", "/shoot/c.NEF"};
    app.stacks().load("/shoot", files);
    app.stacks().group(files, "/shoot/b.NEF", SequenceKind::panorama);
    ASSERT_EQ(app.stacks().stacks().size(), 1u);
    EXPECT_TRUE(app.cull().canUndo());
    const std::string stored = StackEditsStore::standard(nullptr).fileOf("/shoot");
    EXPECT_TRUE(std::filesystem::exists(stored));

    app.cull().undo();
    EXPECT_TRUE(app.stacks().stacks().empty());
    EXPECT_FALSE(std::filesystem::exists(stored));
    app.cull().redo();
    EXPECT_EQ(app.stacks().stacks().size(), 1u);
}

// The stack keywords follow the shown folder's stacks as they settle while the option is on: a
// group made by hand reaches both sidecars, and undoing it takes the keyword away again.
TEST(AppDelegate, StackKeywordsFollowTheSettledStacksWhileTheOptionIsOn) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    const std::string a = dir.write("shoot/DSC_0001.NEF", "raw"), b = dir.write("shoot/DSC_0002.NEF", "raw");
    const auto keywordOf = [&](const char* sidecar) -> std::string {
        const auto text = platform::Files::readAll(dir.path() + "/shoot/" + sidecar);
        return text ? SidecarKeywords::current(*text).value_or("") : "";
    };
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto settings = platform::Settings::inMemory();
        settings->setBoolean("stackKeywordsInXMP", on);
        platform::ManualDispatcher main;
        AppDelegate app(main, settings);
        MainWindow window(app);
        window.show();
        app.didFinishLaunching();
        ASSERT_TRUE(app.keywords());
        EXPECT_EQ(app.keywords()->enabled(), on);
        app.openURLs({dir.path() + "/shoot"});
        ASSERT_TRUE(main.runUntil([&] { return app.stacks().complete() && app.keywordStacks(); }));
        app.stacks().group({a, b}, a, SequenceKind::hdr);
        const auto flush = [&] {
            bool done = false;
            app.sidecars()->flush([&] { done = true; });
            ASSERT_TRUE(main.runUntil([&] { return done; }));
        };
        flush();
        EXPECT_EQ(keywordOf("DSC_0002.xmp"), on ? "Corvane|HDR|HDR-0001" : "");
        app.cull().undo();
        flush();
        EXPECT_EQ(keywordOf("DSC_0001.xmp"), "");
        EXPECT_EQ(keywordOf("DSC_0002.xmp"), "");
    }
}

// Split Stack, then Undo: the stack comes back under the keyword it had, and no number is used up.
TEST(AppDelegate, AnUndoneSplitGivesTheStackItsKeywordBack) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    const std::string a = dir.write("shoot/DSC_0001.NEF", "raw"), b = dir.write("shoot/DSC_0002.NEF", "raw");
    const auto keywordOf = [&](const char* sidecar) -> std::string {
        const auto text = platform::Files::readAll(dir.path() + "/shoot/" + sidecar);
        return text ? SidecarKeywords::current(*text).value_or("") : "";
    };
    auto settings = platform::Settings::inMemory();
    settings->setBoolean("stackKeywordsInXMP", true);
    settings->setBoolean("showsGuideAtLaunch", false);
    platform::ManualDispatcher main;
    AppDelegate app(main, settings);
    MainWindow window(app);
    window.show();
    app.didFinishLaunching();
    app.openURLs({dir.path() + "/shoot"});
    ASSERT_TRUE(main.runUntil([&] { return app.stacks().complete() && app.keywordStacks(); }));
    const auto flush = [&] {
        bool done = false;
        app.sidecars()->flush([&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
    };
    app.stacks().group({a, b}, a, SequenceKind::hdr);
    flush();
    ASSERT_EQ(keywordOf("DSC_0001.xmp"), "Corvane|HDR|HDR-0001");
    app.stacks().split(app.stacks().stacks());
    flush();
    EXPECT_EQ(keywordOf("DSC_0001.xmp"), "");
    app.cull().undo();
    flush();
    EXPECT_EQ(keywordOf("DSC_0001.xmp"), "Corvane|HDR|HDR-0001");
    EXPECT_EQ(keywordOf("DSC_0002.xmp"), "Corvane|HDR|HDR-0001");
    app.cull().redo();
    app.cull().undo();
    flush();
    EXPECT_EQ(keywordOf("DSC_0002.xmp"), "Corvane|HDR|HDR-0001");
}

// With no tab left the stack analysis of the last folder has nobody to show its result to.
TEST(MainWindow, ClosingTheLastTabCancelsTheStackAnalysis) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    dir.write("shoot/DSC_0001.NEF", "x");
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    MainWindow window(app);
    window.show();
    app.session().open(dir.path() + "/shoot");
    app.stacks().load(dir.path() + "/shoot", {dir.path() + "/shoot/DSC_0001.NEF"});
    app.stacks().refresh([](const std::string&) { return std::nullopt; }, {});
    ASSERT_TRUE(app.stacks().analyzing());  // its result waits for the main thread
    app.session().close(*app.session().currentID());
    EXPECT_FALSE(app.session().current());
    EXPECT_FALSE(app.stacks().analyzing());
    main.runFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(app.stacks().complete());  // the late result was dropped
}
