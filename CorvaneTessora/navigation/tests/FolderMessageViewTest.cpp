// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/FolderMessageView.h"
#include "CorvaneTessora/navigation/PathBar.h"

#include "CorvaneTessora/navigation/tests/HeldWork.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Subfolder = PhotoFolder::Subfolder;

// The view is declared last so that it is built after the members its callbacks write to: opened,
// showAlls, countedFolders and answer. Counting jobs sit in `work` until a test runs them.
struct Fixture {
    testing::HeldWork work;
    std::vector<std::string> opened;
    int showAlls = 0;
    std::vector<std::string> countedFolders;
    std::vector<Subfolder> answer;
    FolderMessageView view;

    // With false the view gets no Show All callback, and showAllLabel then reads as none.
    explicit Fixture(bool withShowAll = true)
        : view([this](const std::string& folder) { opened.push_back(folder); },
               withShowAll ? std::optional<std::function<void()>>([this] { ++showAlls; }) : std::nullopt,
               FolderMessageView::Options{[this](const std::string& folder, std::int64_t limit) {
                                              // Every count the view asks for is capped at 20,000
                                              // photos.
                                              EXPECT_EQ(limit, 20'000);
                                              countedFolders.push_back(folder);
                                              return answer;
                                          },
                                          work.runner()}) {}
};

TEST(FolderMessageView, SubfoldersOnlyListsThemAndCountsTheirPhotos) {
    testing::application();
    // A fixed US English locale makes the grouped numbers such as "1,234" predictable.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Fixture f;
    f.view.setMessage(FolderMessage::noPhotos("/shoot", {"day 1", "day 2"}));
    EXPECT_EQ(f.view.title(), "The photos are in subfolders");
    EXPECT_EQ(f.view.detail(), "Open one, or show the photos of all of them together.");
    // Until the count job runs, rows show only the subfolder names.
    EXPECT_EQ(f.view.rowTexts(), (std::vector<QString>{"day 1", "day 2"})) << "no numbers before the count ends";
    EXPECT_EQ(f.view.showAllLabel(), "Show All");
    EXPECT_TRUE(f.view.showAllEnabled());

    // The second "day 1" entry does not replace the first row's count. "day 2" stops at the limit
    // with its third field false, so it is incomplete.
    f.answer = {{"day 1", 1234, true}, {"day 2", 20'000, false}, {"day 1", 7, true}};
    f.work.runAll();
    EXPECT_EQ(f.countedFolders, std::vector<std::string>{"/shoot"});
    // The incomplete count shows as "20,000+"; a complete one shows the number alone.
    EXPECT_EQ(f.view.rowTexts(), (std::vector<QString>{"day 1  1,234", "day 2  20,000+"}));
    EXPECT_EQ(f.view.showAllLabel(), "Show All") << "a count stopped at the limit leaves the total unknown";

    f.view.clickRow(1);
    f.view.clickShowAll();
    // A row opens its subfolder, joined to the message's folder with a slash.
    EXPECT_EQ(f.opened, std::vector<std::string>{"/shoot/day 2"});
    EXPECT_EQ(f.showAlls, 1);

    // The same message keeps its count; another one starts from an empty table.
    f.view.setMessage(FolderMessage::noPhotos("/shoot", {"day 1", "day 2"}));
    // Setting an equal message again queues no new count.
    EXPECT_TRUE(f.work.queue.empty());
    f.view.setMessage(FolderMessage::noPhotos("/shoot", {"day 1", "day 2", "day 3"}));
    f.answer = {{"day 1", 1000, true}, {"day 2", 2000, true}, {"day 3", 500, true}};
    f.work.runAll();
    // The new message's total is 1,000 + 2,000 + 500 = 3,500, and it shows in the label once every
    // count is complete.
    EXPECT_EQ(f.view.showAllLabel(), "Show All (3,500)");
}

TEST(FolderMessageView, ACountForAReplacedMessageIsDropped) {
    testing::application();
    Fixture f;
    f.view.setMessage(FolderMessage::noPhotos("/old", {"a"}));
    f.view.setMessage(FolderMessage::noPhotos("/new", {"b"}));
    f.answer = {{"a", 5, true}};
    // Job 0 is the count for /old, which no longer matches the shown message, so its answer
    // changes nothing.
    f.work.run(0);  // the old folder's count ends: nothing shown
    EXPECT_EQ(f.view.rowTexts(), std::vector<QString>{"b"});
    f.answer = {{"b", 0, true}};
    f.work.run(0);
    EXPECT_EQ(f.view.rowTexts(), std::vector<QString>{"b  0"});
    EXPECT_EQ(f.view.showAllLabel(), "Show All (0)");
    // A total of zero photos leaves Show All with nothing to show, so it is disabled.
    EXPECT_FALSE(f.view.showAllEnabled());
}

TEST(FolderMessageView, EmptyUnreadableAndMissingFolders) {
    testing::application();
    Fixture f(false);
    // A folder with no subfolders shows the folder's last name in the title.
    f.view.setMessage(FolderMessage::noPhotos("/cards/empty", {}));
    EXPECT_EQ(f.view.title(), "No photos in empty");
    EXPECT_EQ(f.view.detail(), "Choose another folder with File › Open Folder…");
    EXPECT_TRUE(f.view.rowTexts().empty());
    EXPECT_EQ(f.view.showAllLabel(), std::nullopt);
    // With no subfolders there is nothing to count, so no job is queued.
    EXPECT_TRUE(f.work.queue.empty()) << "no count for a folder without subfolders";

    f.view.setMessage(FolderMessage::unreadable("IMG_0001.CR3"));
    EXPECT_EQ(f.view.title(), "This photo can't be read");
    EXPECT_EQ(f.view.detail(), "IMG_0001.CR3 may be damaged or still being copied. Use the arrows to go on.");

    f.view.setMessage(FolderMessage::gone("IMG_0002.CR3"));
    EXPECT_EQ(f.view.title(), "This photo is no longer in its folder");
    EXPECT_EQ(f.view.detail(), "IMG_0002.CR3 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.");
    EXPECT_FALSE(f.view.hasTryAgain());

    f.view.setMessage(FolderMessage::missing("/media/anna/CARD/DCIM"));
    EXPECT_EQ(f.view.title(), "The folder is no longer available");
    EXPECT_EQ(f.view.detail(), "Is the card or disk still connected? /media/anna/CARD/DCIM");
    ASSERT_TRUE(f.view.hasTryAgain());
    // Try Again hands the missing path back to the open callback unchanged.
    f.view.clickTryAgain();
    EXPECT_EQ(f.opened, std::vector<std::string>{"/media/anna/CARD/DCIM"});

    // Without "Show All" the subfolder rows still show.
    f.view.setMessage(FolderMessage::noPhotos("/shoot", {"a"}));
    // The row is built even though the view has no Show All button.
    EXPECT_EQ(f.view.rowTexts().size(), 1u);
    EXPECT_EQ(f.view.showAllLabel(), std::nullopt);
}

// Crumbs are the folder's last name, then the file, then the group name, each shown only when
// given. A name that reads like a menu item stays as it is.
TEST(PathBar, ShowsTheCrumbsItIsGiven) {
    testing::application();
    int toGrid = 0;
    PathBar bar([&] { ++toGrid; });
    bar.set("/shoots/Open Folder…", "DSC_0001.NEF", std::nullopt);
    EXPECT_EQ(bar.crumbs(), (std::vector<QString>{"Open Folder…", "DSC_0001.NEF"}));
    EXPECT_TRUE(bar.folderCrumbEnabled());
    bar.clickFolder();
    EXPECT_EQ(toGrid, 1);
    bar.set("/shoots/day", "DSC_0002.NEF", "Bracket 3");
    EXPECT_EQ(bar.crumbs(), (std::vector<QString>{"day", "DSC_0002.NEF", "Bracket 3"}));
    bar.set("/shoots/day", std::nullopt, std::nullopt);
    EXPECT_EQ(bar.crumbs(), std::vector<QString>{"day"});
    // The folder crumb is enabled only while a file crumb follows it.
    EXPECT_FALSE(bar.folderCrumbEnabled());
    bar.set("/shoots/day", std::nullopt, "Pano 1");
    EXPECT_EQ(bar.crumbs(), (std::vector<QString>{"day", "Pano 1"}));
    EXPECT_EQ(bar.height(), PathBar::barHeight);
}

}  // namespace
}  // namespace corvane
