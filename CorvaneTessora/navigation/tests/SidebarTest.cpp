// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/FileManager.h"
#include "CorvaneTessora/navigation/NavigatorModel.h"
#include "CorvaneTessora/navigation/SidebarView.h"
#include "CorvaneTessora/navigation/WelcomeView.h"

#include "CorvaneAppKit/FolderDropZone.h"
#include "navigator/FolderKey.h"
#include "navigator/FolderListing.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/FakeLauncher.h"
#include "testsupport/HeldLauncher.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMenu>

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Collects the texts of the non-separator actions, then deletes the menu that contextMenuFor
// built.
std::vector<QString> actionTexts(QMenu* menu) {
    std::vector<QString> texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts.push_back(action->text());
    delete menu;
    return texts;
}

// A temporary home with a shoots folder and a CARD with two camera folders under DCIM. Listings
// run inline but their results wait in the manual dispatcher until settle().
struct Sidebar {
    testing::TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    std::vector<VolumeItem> volumes;
    std::vector<std::string> listed;
    std::vector<std::string> opened;
    std::vector<std::string> ejected;
    std::unique_ptr<NavigatorModel> model;
    std::unique_ptr<SidebarView> view;

    Sidebar() {
        testing::application();
        fs::create_directories(dir.file("home/shoots"));
        fs::create_directories(dir.file("CARD/DCIM/100MSDCF"));
        fs::create_directories(dir.file("CARD/DCIM/101MSDCF"));
        volumes = {{dir.file("home"), "home", VolumeItem::Kind::home}, {dir.file("CARD"), "CARD", VolumeItem::Kind::memoryCard}};
        NavigatorModel::Options options;
        options.listVolumes = [this] { return volumes; };
        options.listing = [this](const std::string& folder) {
            listed.push_back(folder);
            return FolderListing::subfolders(folder);
        };
        // Background work runs at once on the calling thread, so listings happen before settle()
        // delivers them.
        options.background = [](std::function<void()> work) { work(); };
        model = std::make_unique<NavigatorModel>(main, settings, options);
        SidebarView::Desktop desktop;
        // Every mount point is ejectable here, so whether Eject shows depends on the row alone.
        desktop.canEject = [](const std::string&) { return true; };
        desktop.eject = [this](const std::string& mountPoint) { ejected.push_back(mountPoint); };
        view = std::make_unique<SidebarView>(*model, [this](const std::string& f) { opened.push_back(f); }, desktop);
        // The view starts with the volume list and the card's listing already delivered.
        settle();
    }
    // Loops until a round delivers nothing, since one delivered result can post more, such as the
    // card's expansion asking for a listing.
    void settle() {
        while (main.runPending() > 0) {}
    }
};

TEST(Sidebar, ListsTheDisksWithTheCardOpenAtItsCameraFolders) {
    Sidebar s;
    EXPECT_EQ(s.view->sectionTexts(0), (std::vector<QString>{"home", "CARD"}));
    // An empty favourites section shows one hint row.
    EXPECT_EQ(s.view->sectionTexts(1), std::vector<QString>{"Drag folders here"});
    // The card's row is looked up by its DCIM folder as a volume row, and it opens already
    // expanded at the camera folders.
    QTreeWidgetItem* card = s.view->rowFor(s.dir.file("CARD/DCIM"), SidebarView::RowKind::volume);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isExpanded());
    ASSERT_EQ(card->childCount(), 2);
    EXPECT_EQ(card->child(0)->text(0), "100MSDCF");

    // A card can be ejected from its row; home cannot.
    EXPECT_EQ(actionTexts(s.view->contextMenuFor(card)), (std::vector<QString>{"Add to Favorites", "Show in File Manager", "Eject"}));
    EXPECT_EQ(actionTexts(s.view->contextMenuFor(s.view->rowFor(s.dir.file("home")))),
              (std::vector<QString>{"Add to Favorites", "Show in File Manager"}));
    // The card row is looked up again after its context menu was built.
    card = s.view->rowFor(s.dir.file("CARD/DCIM"), SidebarView::RowKind::volume);

    // Expanding, collapsing and expanding again lists a folder once.
    QTreeWidgetItem* home = s.view->rowFor(s.dir.file("home"));
    home->setExpanded(true);
    s.settle();
    // The row is looked up again after settling rather than reusing the earlier pointer.
    home = s.view->rowFor(s.dir.file("home"));
    home->setExpanded(false);
    home->setExpanded(true);
    s.settle();
    // Collapsing and expanding again uses the cached listing: home was listed once.
    EXPECT_EQ(std::count(s.listed.begin(), s.listed.end(), s.dir.file("home")), 1);
    EXPECT_EQ(s.view->rowFor(s.dir.file("home"))->child(0)->text(0), "shoots");

    // The card goes: its row and every cached listing at or below it go too.
    s.volumes.pop_back();
    // Refreshing after the card's removal drops its row and every cached listing under it, while
    // home's stays.
    s.model->refreshVolumes();
    s.settle();
    EXPECT_EQ(s.view->sectionTexts(0), std::vector<QString>{"home"});
    EXPECT_FALSE(s.model->children().count(FolderKey::key(s.dir.file("CARD/DCIM"))));
    EXPECT_TRUE(s.model->children().count(FolderKey::key(s.dir.file("home"))));
}

TEST(Sidebar, FavouritesTakeDropsAndTheMenuFollowsThem) {
    Sidebar s;
    const std::string shoots = s.dir.file("home/shoots");
    const std::string a = s.dir.write("home/shoots/a.jpg", "x"), b = s.dir.write("home/shoots/b.jpg", "x");
    // An empty drop adds nothing and returns false.
    EXPECT_FALSE(s.view->dropOnFavorites({}));
    // Two files in the same folder add one favourite: their folder. It is stored in settings under
    // "favoriteFolders".
    EXPECT_TRUE(s.view->dropOnFavorites({a, b}));
    EXPECT_EQ(s.view->sectionTexts(1), std::vector<QString>{"shoots"});
    EXPECT_EQ(s.settings->strings("favoriteFolders"), std::vector<std::string>{shoots});

    // The same folder under its disk is a favourite too; any other folder is not.
    s.view->rowFor(s.dir.file("home"))->setExpanded(true);
    s.settle();
    QTreeWidgetItem* underDisk = s.view->rowFor(shoots, SidebarView::RowKind::subfolder);
    ASSERT_TRUE(underDisk);
    // A folder counts as a favourite by its path, so its row under the disk also offers removal.
    EXPECT_EQ(actionTexts(s.view->contextMenuFor(underDisk)), (std::vector<QString>{"Remove from Favorites", "Show in File Manager"}));
    EXPECT_EQ(actionTexts(s.view->contextMenuFor(s.view->rowFor(s.dir.file("home")))),
              (std::vector<QString>{"Add to Favorites", "Show in File Manager"}));

    // A click on a row opens it; Return opens the selected row and passes through without one.
    QTreeWidgetItem* favourite = s.view->rowFor(shoots, SidebarView::RowKind::favorite);
    // The click signal is sent directly, as a mouse click on the row would send it.
    emit s.view->itemClicked(favourite, 0);
    EXPECT_EQ(s.opened, std::vector<std::string>{shoots});
    s.view->clearSelection();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(s.view.get(), &enter);
    // With no row selected, Return is left unaccepted so it reaches the parent widget.
    EXPECT_FALSE(enter.isAccepted());
    s.view->setCurrentItem(s.view->rowFor(s.dir.file("home")));
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(s.view.get(), &again);
    // With a current row, Return is taken and opens that row's folder.
    EXPECT_TRUE(again.isAccepted());
    EXPECT_EQ(s.opened.back(), s.dir.file("home"));
}

// A favourite dropped in its new place stays selected: its disclosure arrow must show as any
// other row's does, in the application's colours (light text, light selection).
TEST(Sidebar, TheSelectedRowKeepsItsDisclosureArrow) {
    // A dark palette with a light highlight and dark highlighted text, set on both the application
    // and the view. The arrow strip is compared before and after selection.
    Sidebar s;
    const QPalette before = QApplication::palette();
    QPalette appLike = before;
    appLike.setColor(QPalette::Base, QColor(38, 38, 38));
    appLike.setColor(QPalette::Window, QColor(30, 30, 30));
    appLike.setColor(QPalette::WindowText, QColor(232, 231, 226));
    appLike.setColor(QPalette::Text, QColor(232, 231, 226));
    appLike.setColor(QPalette::Highlight, QColor(232, 231, 226));
    appLike.setColor(QPalette::HighlightedText, QColor(28, 28, 27));
    QApplication::setPalette(appLike);
    s.view->setPalette(appLike);
    ASSERT_TRUE(s.view->dropOnFavorites({s.dir.file("home/shoots")}));
    s.view->resize(260, 400);
    s.view->show();
    // Paints pending updates, then grabs the strip one indentation wide to the left of the
    // favourite's label, where its disclosure arrow is drawn.
    const auto arrow = [&] {
        QCoreApplication::processEvents();
        QTreeWidgetItem* row = s.view->rowFor(s.dir.file("home/shoots"), SidebarView::RowKind::favorite);
        const QRect label = s.view->visualItemRect(row);
        return s.view->viewport()->grab(QRect(label.left() - s.view->indentation(), label.top(), s.view->indentation(), label.height())).toImage();
    };
    const QImage unselected = arrow();
    s.view->setCurrentItem(s.view->rowFor(s.dir.file("home/shoots"), SidebarView::RowKind::favorite));
    s.view->setFocus();
    // Equal pixels mean selecting and focusing the row left its arrow unchanged.
    EXPECT_EQ(arrow(), unselected);
    // Restores the application palette for the tests that follow in the same process.
    QApplication::setPalette(before);
}

TEST(Welcome, OpensTheFirstDroppedItemAndCountsRecentFoldersFlat) {
    testing::application();
    testing::TempDir dir;
    for (int i = 0; i < 12; ++i) dir.write("recent/IMG_" + std::to_string(i) + ".JPG", "x");
    for (int i = 0; i < 30; ++i) dir.write("recent/sub/IMG_" + std::to_string(i) + ".JPG", "x");
    // Only the folder's own 12 photos count; the 30 in sub are left out.
    EXPECT_EQ(WelcomeView::countPhotos(dir.file("recent")), 12);
    // A folder that does not exist gives no count at all, unlike an empty one.
    EXPECT_EQ(WelcomeView::countPhotos(dir.file("gone")), std::nullopt);

    std::vector<std::string> opened;
    int guide = 0;
    // The open panel returns no folder; only drops and the guide are used here.
    WelcomeView welcome([&](const std::string& path) { opened.push_back(path); }, [](QWidget*) { return std::nullopt; },
                        [&] { ++guide; });
    EXPECT_FALSE(welcome.takeDrop({}));
    EXPECT_TRUE(welcome.takeDrop({"/a", "/b", "/c"}));
    // Only the first dropped path opens; the other two are ignored.
    EXPECT_EQ(opened, std::vector<std::string>{"/a"});
    welcome.clickGuide();
    EXPECT_EQ(guide, 1);
    EXPECT_EQ(welcome.recent(), nullptr);
    welcome.setRecentFolders({"/1", "/2", "/3", "/4", "/5"});
    ASSERT_NE(welcome.recent(), nullptr);
    // Of five recent folders, oldest first, the cards show the three newest, newest first.
    EXPECT_EQ(RecentFoldersView::shownFolders({"/1", "/2", "/3", "/4", "/5"}), (std::vector<std::string>{"/5", "/4", "/3"}));
}

// The welcome screen counts its cards again each time it shows: a folder opened (which builds the
// cards while the screen is hidden) may lose photos before it is closed (rejects set aside).
TEST(Welcome, ShownCountsTheRecentFoldersAgain) {
    testing::application();
    testing::TempDir dir;
    for (int i = 0; i < 15; ++i) dir.write("shoot/IMG_" + std::to_string(i) + ".JPG", "x");
    std::vector<std::function<void()>> queued;
    const auto runAll = [&] {
        for (auto& work : std::exchange(queued, {})) work();
        QCoreApplication::processEvents();
    };
    const auto remove = [&](int from, int to) {
        for (int i = from; i < to; ++i) std::filesystem::remove(dir.file("shoot/IMG_" + std::to_string(i) + ".JPG"));
    };
    // Counting jobs are queued by the test instead of running on the shared pool.
    WelcomeView welcome([](const std::string&) {}, [](QWidget*) { return std::nullopt; }, [] {}, nullptr,
                        [&](std::function<void()> work) { queued.push_back(std::move(work)); });
    // Set while never shown, so fresh_ stays false and the next show counts again.
    welcome.setRecentFolders({dir.file("shoot")});  // the folder opened, the screen hidden behind it
    runAll();
    ASSERT_NE(welcome.recent(), nullptr);
    EXPECT_EQ(welcome.recent()->countText(0), "15 photos");

    remove(0, 6);
    welcome.show();  // the folder closed
    runAll();
    // The show counts again: 15 − 6 = 9.
    EXPECT_EQ(welcome.recent()->countText(0), "9 photos");

    welcome.hide();  // opened and closed again: the same list, nothing new to build
    remove(6, 8);
    // The same list with cards present returns early without rebuilding. The hide has already
    // cleared fresh_, so the show counts again: 9 − 2 = 7.
    welcome.setRecentFolders({dir.file("shoot")});
    welcome.show();
    runAll();
    EXPECT_EQ(welcome.recent()->countText(0), "7 photos");
}

// A card's count reads as the tab's count of the same folder: grouped the way the user's locale
// groups numbers.
TEST(Welcome, CardCountsAreGroupedAsTheLocaleGroupsThem) {
    testing::application();
    testing::TempDir dir;
    // 1,200 files make the thousands separator visible.
    for (int i = 0; i < 1200; ++i) dir.write("shoot/IMG_" + std::to_string(i) + ".JPG", "x");
    const QLocale before;
    std::vector<std::function<void()>> queued;
    WelcomeView welcome([](const std::string&) {}, [](QWidget*) { return std::nullopt; }, [] {}, nullptr,
                        [&](std::function<void()> work) { queued.push_back(std::move(work)); });
    welcome.setRecentFolders({dir.file("shoot")});
    ASSERT_NE(welcome.recent(), nullptr);
    const std::pair<QLocale, QString> cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "1,200 photos"},
                                                 {QLocale(QLocale::Italian, QLocale::Italy), "1.200 photos"}};
    for (const auto& [locale, text] : cases) {
        QLocale::setDefault(locale);
        // The count runs again after the locale changes, so the label is built under the new
        // default locale.
        welcome.recent()->recount();
        for (auto& work : std::exchange(queued, {})) work();
        QCoreApplication::processEvents();
        EXPECT_EQ(welcome.recent()->countText(0), text);
    }
    // Restores the default locale for the tests that follow.
    QLocale::setDefault(before);
}

TEST(FileManager, AsksTheFileManagerThenOpensTheParentFolder) {
    testing::FakeLauncher launcher;
    std::vector<std::string> asked;
    // The trailing slash is dropped and the space is percent-encoded in the file URL. Because the
    // callback accepts it, nothing is launched.
    FileManager::showItem("/photos/day one/", launcher, [&](const std::string& url) {
        asked.push_back(url);
        return true;
    });
    EXPECT_EQ(asked, std::vector<std::string>{"file:///photos/day%20one"});
    EXPECT_TRUE(launcher.runs.empty());
    // When the callback declines, the parent folder is opened with xdg-open.
    FileManager::showItem("/photos/day one", launcher, [](const std::string&) { return false; });
    EXPECT_EQ(launcher.runs, (std::vector<std::vector<std::string>>{{"xdg-open", "/photos"}}));
}

TEST(FileManager, TheWindowAnswersWhileTheFileManagerWaitsAndIsToldWhenNothingShowedTheItem) {
    testing::application();
    QWidget window;
    window.show();
    testing::HeldLauncher held;
    // The held launcher will report that the program was not found once released.
    held.answer = platform::ProcessLauncher::Outcome::notFound;
    const testing::HeldLauncher::Release guard{held};
    FileManager::showItemLater(&window, "/photos/day one", held, [](const std::string&) { return false; });
    // Waits until the launcher has been called while the call itself is still held.
    ASSERT_TRUE(held.waitForRuns(1));
    // The opener still waits; the click came back at once and the window takes a key.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &key);
    QCoreApplication::processEvents();
    // No notice appears while the launcher is still held.
    EXPECT_EQ(window.findChild<QMessageBox*>("showInFileManagerFailed"), nullptr);
    held.release();
    QMessageBox* notice = nullptr;
    // Polls events in slices of up to 10 ms until the failure notice, a child of the window,
    // appears.
    while (!notice) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        notice = window.findChild<QMessageBox*>("showInFileManagerFailed");
    }
    ASSERT_NE(notice, nullptr);
    // The notice names the item by its last name in quotes, and its detail ends with the full
    // path.
    EXPECT_EQ(notice->text(), QString::fromUtf8("No file manager could show “day one”."));
    EXPECT_TRUE(notice->informativeText().endsWith("/photos/day one"));
    // Deleted so the later check for a notice does not find this one.
    delete notice;

    // A file manager that took it: nothing to tell.
    testing::FakeLauncher launcher;
    FileManager::showItemLater(&window, "/photos/day two", launcher, [](const std::string&) { return true; },
                               [](std::function<void()> work) { work(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(window.findChild<QMessageBox*>("showInFileManagerFailed"), nullptr);
}

}  // namespace
}  // namespace corvane
