// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/TessoraSession.h"
#include "diagnostics/EventLog.h"
#include "platform/JsonLines.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

using namespace corvane;
namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary directory, a ManualDispatcher whose queued work runs only when
// the test drives it with runUntil, and in-memory settings, so stored tabs and recent folders
// start empty.
struct SessionFixture : ::testing::Test {
    corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();

    // Creates the subfolder and any missing parents, and returns the path joined with "/" so it
    // compares equal to the folders the session reports.
    std::string folder(const std::string& name) {
        fs::create_directories(dir.path() + "/" + name);
        return dir.path() + "/" + name;
    }
    // Reads back what the session stored under tabsKey; a missing key parses as JSON null, and a
    // parse failure fails the test but still returns the empty value.
    platform::Json::Value storedTabs() {
        platform::Json::Value value;
        EXPECT_TRUE(platform::Json::parse(settings->json(TessoraSession::tabsKey).value_or("null"), value));
        return value;
    }
};

using Session = SessionFixture;

TEST_F(Session, OpeningReusesTheTabOfTheSameFolderAndKeepsTheNewestTenRecentFolders) {
    const std::string a = folder("a"), b = folder("b");
    dir.write("a/DSC_0001.NEF", "x");
    // The link points at folder a, so a path through it names the same folder with another
    // spelling.
    fs::create_directory_symlink(a, dir.path() + "/link");
    TessoraSession session(main, settings);
    // A session with no stored tabs has asked for no loads yet.
    EXPECT_EQ(session.openCount(), 0);

    session.open(a);
    ASSERT_EQ(session.tabs().size(), 1u);
    // Opening a folder rather than a photo gives a tab at grid level.
    EXPECT_EQ(session.current()->level, ViewerLevel::grid);
    session.open(b);
    // A photo of the first folder, reached through ".." and a link: same tab, at photo level.
    session.open(dir.path() + "/b/../link/DSC_0001.NEF");
    ASSERT_EQ(session.tabs().size(), 2u);
    // The match is the first tab: ".." is resolved, but the start file keeps the link spelling
    // rather than "a".
    EXPECT_EQ(session.current()->id, session.tabs()[0].id);
    EXPECT_EQ(session.current()->level, ViewerLevel::photo);
    EXPECT_EQ(session.current()->startFile, dir.path() + "/link/DSC_0001.NEF");
    // Three opens, three loads: switching to an existing tab counts as a load too.
    EXPECT_EQ(session.openCount(), 3);
    // Recent folders run oldest to newest; reaching a through the link dropped its older entry and
    // appended the link spelling, so a is not listed twice.
    EXPECT_EQ(session.recentFolders(), (std::vector<std::string>{b, std::string(dir.path() + "/link")}));

    // Opening the current folder again only asks for a new load.
    const auto tabs = session.tabs();
    session.open(a);
    EXPECT_EQ(session.tabs(), tabs);
    EXPECT_EQ(session.openCount(), 4);

    // Eleven more folders after b and the link make 13 entries, trimmed to the newest 10 (f1 to
    // f10), so b, the link and f0 all drop out.
    for (int i = 0; i < 11; ++i) session.open(folder("f" + std::to_string(i)));
    ASSERT_EQ(session.recentFolders().size(), 10u);
    EXPECT_EQ(session.recentFolders().front(), dir.path() + "/f1");
    // The trimmed list is also what is stored under recentKey.
    EXPECT_EQ(settings->strings(TessoraSession::recentKey), session.recentFolders());
}

// Each row pairs an input path with the folder folderToOpen must return; the function is static
// and needs no session.
TEST_F(Session, FolderToOpen) {
    folder("shoot");
    const std::string file = dir.write("shoot/notes.txt", "x");
    struct Row { std::string path; std::string folder; } rows[] = {
        {dir.path() + "/shoot", dir.path() + "/shoot"},
        {file, dir.path() + "/shoot"},                          // any existing file opens its folder
        {dir.path() + "/gone/IMG_1.CR3", dir.path() + "/gone"},  // a missing photo: its parent
        {dir.path() + "/gone/sub", dir.path() + "/gone/sub"},    // a missing path without photo name: itself
        {dir.path() + "/shoot/./x/..", dir.path() + "/shoot"},
    };
    for (const Row& row : rows) EXPECT_EQ(TessoraSession::folderToOpen(row.path), row.folder) << row.path;
}

TEST_F(Session, ClosingPicksTheNextTabAndWaitsForTheHook) {
    TessoraSession session(main, settings);
    // Opened in order, folders 1 to 4 sit at indices 0 to 3, and the last opened is current.
    for (const char* name : {"1", "2", "3", "4"}) session.open(folder(name));
    const auto ids = [&] {
        std::vector<std::string> out;
        for (const auto& tab : session.tabs()) out.push_back(tab.id);
        return out;
    };
    // Ids are captured before any close, so before[i] keeps naming the original tab i after others
    // are removed.
    auto before = ids();
    session.select(before[1]);
    session.close(before[1]);
    EXPECT_EQ(session.currentID(), before[2]);  // the tab that moved into its place
    session.close(before[3]);
    EXPECT_EQ(session.currentID(), before[2]);  // was not current: unchanged
    session.close(before[2]);
    EXPECT_EQ(session.currentID(), before[0]);  // was last: the new last
    // An id that matches no tab removes nothing: the close below still finds one tab.
    session.close("no such id");

    std::function<void()> proceed;
    // The hook receives the tab and a continuation; keeping the continuation instead of calling it
    // holds the close open.
    session.beforeClose = [&](const FolderTab&, std::function<void()> go) { proceed = std::move(go); };
    session.close(before[0]);
    EXPECT_EQ(session.tabs().size(), 1u);  // waits for the question
    // Running the saved continuation finishes the close: no tabs, no current id, and the
    // currentKey entry removed from settings.
    proceed();
    EXPECT_TRUE(session.tabs().empty());
    EXPECT_FALSE(session.currentID());
    EXPECT_FALSE(settings->contains(TessoraSession::currentKey));

    // A continuation run after the session is gone does nothing.
    auto later = std::make_unique<TessoraSession>(main, settings);
    later->open(folder("5"));
    // The same hook, so proceed is overwritten with the later session's continuation.
    later->beforeClose = session.beforeClose;
    later->close(later->tabs()[0].id);
    // The session is destroyed while its close still waits on the hook; the call below must not
    // touch it.
    later.reset();
    proceed();
}

TEST_F(Session, ChoosingTabsByOffsetAndNumber) {
    TessoraSession session(main, settings);
    // Three tabs; the third, opened last, is current.
    for (const char* name : {"1", "2", "3"}) session.open(folder(name));
    const auto id = [&](std::size_t i) { return session.tabs()[i].id; };
    session.selectAdjacentTab(+1);
    EXPECT_EQ(session.currentID(), id(0));  // Next on the last wraps to the first
    session.selectAdjacentTab(-1);
    EXPECT_EQ(session.currentID(), id(2));
    session.selectTabNumber(5);  // beyond the tabs but below 9: unchanged
    EXPECT_EQ(session.currentID(), id(2));
    session.selectTabNumber(1);
    EXPECT_EQ(session.currentID(), id(0));
    // A number of 9 or more picks the last tab, here index 2.
    session.selectTabNumber(12);
    EXPECT_EQ(session.currentID(), id(2));
    session.select(std::string("00000000-0000-0000-0000-000000000000"));
    session.selectAdjacentTab(+1);  // no current tab: counts from the first
    EXPECT_EQ(session.currentID(), id(1));

    session.moveTabs({2}, 0);
    EXPECT_EQ(session.tabs()[0].folder, dir.path() + "/3");
    // id(2) is read after the move, so it now names folder 2's tab, the one current before: the
    // selection follows the tab, not its index.
    EXPECT_EQ(session.currentID(), id(2));
}

TEST_F(Session, UpdatesStoreOnlyRealChanges) {
    const std::string shoot = folder("shoot");
    dir.write("shoot/A.CR3", "x");
    TessoraSession session(main, settings);
    // Opening a photo gives a tab with a start file.
    session.open(shoot + "/A.CR3");
    int changes = 0;
    // Counts tabsChanged emissions from here on.
    QObject::connect(&session, &TessoraSession::tabsChanged, [&] { ++changes; });
    session.updateSelected(0);  // same index, but the start file goes
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(session.current()->startFile);
    // Same index and no start file left: nothing changed, so no signal.
    session.updateSelected(0);
    EXPECT_EQ(changes, 1);

    const auto count = session.openCount();
    // Setting includeSubfolders to the value it already has asks for no load.
    session.setIncludeSubfolders(false);
    EXPECT_EQ(session.openCount(), count);
    // After selecting index 7, switching subfolders on reloads the folder and puts the selection
    // back to 0.
    session.updateSelected(7);
    session.setIncludeSubfolders(true);
    EXPECT_EQ(session.openCount(), count + 1);
    EXPECT_EQ(session.current()->selected, 0);
    EXPECT_TRUE(storedTabs()[0]["includeSubfolders"].get<bool>());

    // The tab is still at photo level, so the first step back goes to the grid, the second closes
    // the only tab, and the third finds none.
    EXPECT_EQ(session.stepBack(), StepBackOutcome::wentToGrid);
    EXPECT_EQ(session.stepBack(), StepBackOutcome::closedTab);
    EXPECT_EQ(session.stepBack(), StepBackOutcome::noTab);
}

TEST_F(Session, RestoringNormalizesTheTabsAndRewritesThem) {
    // Escaped slashes, a percent-encoded space, a lowercase id, a photo level with a start file,
    // and a sort key the program doesn't know.
    settings->setJson(TessoraSession::tabsKey, R"([
      {"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","folder":"file:\/\/\/shoots\/a%20b","selected":4,
       "level":"photo","startFile":"file:///shoots/a%20b/X.NEF","order":{"key":"rating","ascending":false}},
      {"id":"7F9619FF-8B86-D011-B42D-00C04FC964FF","folder":"file:///shoots/c","selected":0,"level":"grid",
       "includeSubfolders":true,"order":{"key":"newKey","ascending":true}}])");
    settings->setString(TessoraSession::currentKey, "not a uuid");
    TessoraSession session(main, settings);
    ASSERT_EQ(session.tabs().size(), 2u);
    const FolderTab& first = session.tabs()[0];
    // The lowercase id comes back uppercased.
    EXPECT_EQ(first.id, "6F9619FF-8B86-D011-B42D-00C04FC964FF");
    EXPECT_EQ(first.folder, "/shoots/a b");
    // A restored tab always starts at grid level, with no start file.
    EXPECT_EQ(first.level, ViewerLevel::grid);
    EXPECT_FALSE(first.startFile);
    EXPECT_EQ(first.selected, 4);
    EXPECT_EQ(first.order, (PhotoOrder{PhotoSortKey::rating, false}));
    EXPECT_EQ(session.tabs()[1].order, PhotoOrder{});  // an unknown key: capture time, ascending
    EXPECT_TRUE(session.tabs()[1].includeSubfolders);
    EXPECT_EQ(session.currentID(), session.tabs()[1].id);  // no readable current tab: the last
    // Restoring asks for a single load, for the current tab only.
    EXPECT_EQ(session.openCount(), 1);

    const auto stored = storedTabs();
    EXPECT_EQ(stored[0]["level"], "grid");
    EXPECT_FALSE(stored[0].contains("startFile"));
    // Written back as a file URL, with the space percent-encoded again.
    EXPECT_EQ(stored[0]["folder"], "file:///shoots/a%20b");
    // The current id chosen by falling back to the last tab is written back in place of the
    // unreadable one.
    EXPECT_EQ(settings->string(TessoraSession::currentKey), session.tabs()[1].id);
    EXPECT_EQ(stored[1].size(), 6u);  // every key but the start file
}

TEST_F(Session, OneUnreadableStoredTabCostsOnlyItself) {
    // A tab of a newer version (an unknown level), one with a wrong type, one without an id, and
    // two good tabs: before, any bad element lost every tab at the first save.
    settings->setJson(TessoraSession::tabsKey, R"([
      {"id":"11111111-1111-1111-1111-111111111111","folder":"file:///one","selected":1,"level":"grid"},
      {"id":"22222222-2222-2222-2222-222222222222","folder":"file:///two","selected":0,"level":"list"},
      {"id":"33333333-3333-3333-3333-333333333333","folder":"file:///three","selected":"0","level":"grid"},
      {"folder":"file:///four","selected":0,"level":"grid"},
      {"id":"55555555-5555-5555-5555-555555555555","folder":"file:///five","selected":2,"level":"grid",
       "includeSubfolders":false}])");
    // The current key names the first good tab, which stays current once the bad ones are dropped.
    settings->setString(TessoraSession::currentKey, "11111111-1111-1111-1111-111111111111");
    corvane::testing::TempDir logs;
    // The session gets an event log, so each dropped tab can be checked in its file.
    auto events = std::make_shared<EventLog>(logs.file("events.jsonl"), "Corvane Tessora", "1", 1'000'000);
    TessoraSession session(main, settings, events);
    // Dropped: the unknown "list" level, the string "selected", and the tab without an id; the two
    // good tabs keep their order.
    ASSERT_EQ(session.tabs().size(), 2u);
    EXPECT_EQ(session.tabs()[0].folder, "/one");
    EXPECT_EQ(session.tabs()[1].folder, "/five");
    EXPECT_EQ(session.current()->folder, "/one");
    EXPECT_EQ(storedTabs().size(), 2u);  // the kept tabs survive the start-up save
    const auto lines = platform::JsonLines::read(events->file());
    // One log line for each of the three dropped elements.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["kind"], "error");
    // The first error gives the index of the first bad element, 1, counted from zero.
    EXPECT_EQ(lines[0]["details"]["posizione"], "1");
}

TEST_F(Session, ClosingMissingFoldersKeepsTabsOpenedMeanwhile) {
    const std::string kept = folder("kept");
    const std::string gone = folder("gone");
    TessoraSession session(main, settings);
    session.open(kept);
    session.open(gone);
    // Only gone is removed from disk; kept stays.
    fs::remove(gone);
    bool done = false;
    const auto count = session.openCount();
    // The check runs through the dispatcher, and its completion sets done.
    session.closeMissingFolders([&] { done = true; });
    session.open(dir.path() + "/missing too");  // opened while the check runs: stays, though missing
    const auto opened = session.currentID();
    // Drives the dispatcher until the check's completion has run.
    ASSERT_TRUE(main.runUntil([&] { return done; }));
    // The tab of gone is closed; kept stays, and so does the tab opened during the check.
    ASSERT_EQ(session.tabs().size(), 2u);
    EXPECT_EQ(session.tabs()[0].folder, kept);
    // The tab opened during the check is still current after the check closes another.
    EXPECT_EQ(session.currentID(), opened);
    EXPECT_EQ(session.openCount(), count + 2);
}

}  // namespace
