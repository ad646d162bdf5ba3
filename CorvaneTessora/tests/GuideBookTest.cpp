// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/GuidePdf.h"
#include "CorvaneAppKit/GuideView.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/ShortcutMap.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/guide/KeyGuide.h"
#include "CorvaneTessora/guide/TessoraGuideBook.h"
#include "platform/ManualDispatcher.h"
#include "platform/ProcessLauncher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace corvane {
namespace {

TEST(GuideBook, EighteenTopicsInOrderOnlyTheWindowWideEachLinkedToTheNext) {
    testing::application();
    const GuideBook book = buildTessoraGuideBook();
    QStringList ids;
    for (const GuideTopic& topic : book.topics) {
        ids << topic.id;
        EXPECT_EQ(topic.isWide, topic.id == "window") << topic.id.toStdString();
        EXPECT_FALSE(topic.blocks.empty()) << topic.id.toStdString();
    }
    EXPECT_EQ(ids, (QStringList{"start", "window", "folders", "grid", "viewer", "marks", "counter", "stacks", "panoramas",
                                "time", "filter", "inspector", "xmp", "discards", "settings", "keys", "speed", "questions"}));
    EXPECT_EQ(book.topicAfter("speed")->id, "questions");
    EXPECT_EQ(book.topicAfter("questions"), nullptr);
    EXPECT_EQ(book.launchKey, "showsGuideAtLaunch");
    EXPECT_EQ(std::get<GuideBlocks::Window>(book.topics[1].blocks[1]).image, "GuideWindow-en");
    EXPECT_EQ(std::get<GuideBlocks::Window>(book.topics[1].blocks[1]).legend.size(), 7);
    // Both languages' pictures of the window are compiled in.
    for (const char* image : {"GuideWindow-en", "GuideWindow-it"})
        EXPECT_FALSE(QPixmap(QStringLiteral(":/images/%1.png").arg(QLatin1String(image))).isNull()) << image;
    EXPECT_EQ(std::count_if(book.topics.back().blocks.begin(), book.topics.back().blocks.end(),
                            [](const GuideBlock& b) { return std::holds_alternative<GuideBlocks::Question>(b); }),
              9);
}

// The guide's key topic is the shortcut window's list, section by section and row by row, and every
// key the list names for a menu command is that command's key in the menus.
TEST(KeyGuide, TheGuideAndTheWindowListTheSameKeysAsTheMenus) {
    testing::application();
    const auto& sections = KeyGuideSection::all();
    ASSERT_EQ(sections.size(), 4u);
    std::size_t rows = 0;
    for (const auto& section : sections) rows += section.rows.size();
    EXPECT_EQ(rows, 32u);

    const GuideBook book = buildTessoraGuideBook();
    const GuideTopic& keys = book.topics[15];
    ASSERT_EQ(keys.id, "keys");
    ASSERT_EQ(keys.blocks.size(), 9u);
    for (std::size_t s = 0; s < sections.size(); ++s) {
        EXPECT_EQ(std::get<GuideBlocks::Heading>(keys.blocks[1 + 2 * s]).plain, sections[s].title);
        const auto& table = std::get<GuideBlocks::Shortcuts>(keys.blocks[2 + 2 * s]).rows;
        ASSERT_EQ(table.size(), sections[s].rows.size());
        for (std::size_t r = 0; r < table.size(); ++r) {
            EXPECT_EQ(table[r].keys, sections[s].rows[r].keys);
            EXPECT_EQ(table[r].command, sections[s].rows[r].what);
            for (const std::string& command : sections[s].rows[r].commands) {
                const QKeySequence key = shortcuts::forCommand(command);
                EXPECT_FALSE(key.isEmpty()) << command;
                EXPECT_TRUE(table[r].keys.contains(key.toString(QKeySequence::NativeText))) << command;
            }
        }
    }
    // No key of the other platform is left in the list.
    for (const auto& section : sections)
        for (const auto& row : section.rows)
            for (const char* glyph : {"⌘", "⌥", "⇧", "⌃"}) EXPECT_FALSE(row.keys.contains(QString::fromUtf8(glyph))) << row.keys.toStdString();
}

// The keys a row shows, one by one: alternatives stand two spaces apart, and a range ("1–5",
// "Ctrl+1–Ctrl+9") stands for every key from its first to its last digit.
QStringList listedKeys(const QString& keys) {
    QStringList listed;
    for (const QString& alternative : keys.split(QStringLiteral("  "), Qt::SkipEmptyParts)) {
        const qsizetype dash = alternative.indexOf(QChar(0x2013));
        const QString first = alternative.left(dash), last = alternative.mid(dash + 1);
        if (dash > 0 && first.size() == last.size() && first.chopped(1) == last.chopped(1) && first.back().isDigit() &&
            last.back().isDigit()) {
            for (char16_t digit = first.back().unicode(); digit <= last.back().unicode(); ++digit)
                listed << first.chopped(1) + QChar(digit);
        } else {
            listed << alternative;
        }
    }
    return listed;
}

// Every key the menus show is in the shortcut list, Preferences and Quit among them.
TEST(KeyGuide, EveryKeyTheMenusShowIsListed) {
    testing::application();
    platform::ManualDispatcher main;
    auto settings = platform::Settings::inMemory();
    settings->setBoolean("showsGuideAtLaunch", false);
    AppDelegate app(main, settings);
    MainWindow window(app);
    QStringList listed;
    for (const auto& section : KeyGuideSection::all())
        for (const auto& row : section.rows) listed << listedKeys(row.keys);
    std::vector<std::string> menuKeys;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (action->menu()) walk(action->menu()->actions());
            if (action->shortcut().isEmpty()) continue;
            const QString key = action->shortcut().toString(QKeySequence::NativeText);
            menuKeys.push_back(key.toStdString());
            EXPECT_TRUE(listed.contains(key)) << action->objectName().toStdString() << " " << key.toStdString();
        }
    };
    walk(window.menuBar()->actions());
    for (const char* key : {"Ctrl+,", "Ctrl+Q", "Ctrl+Z", "Ctrl+5", "3", "P"})
        EXPECT_NE(std::find(menuKeys.begin(), menuKeys.end(), key), menuKeys.end()) << key;
}

// Every menu key the list shows, pressed in the main window, runs the command its row names.
TEST(KeyGuide, EveryListedMenuKeyRunsItsCommand) {
    testing::application();
    platform::ManualDispatcher main;
    auto settings = platform::Settings::inMemory();
    settings->setBoolean("showsGuideAtLaunch", false);
    AppDelegate app(main, settings);
    MainWindow window(app);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, std::numeric_limits<int>::max()));  // however long it takes
    int pressed = 0;
    for (const auto& section : KeyGuideSection::all())
        for (const auto& row : section.rows)
            for (const std::string& command : row.commands) {
                QAction* action = window.commands().action(command);
                ASSERT_NE(action, nullptr) << command;
                EXPECT_EQ(action->shortcut(), shortcuts::forCommand(command)) << command;
                if (!action->isEnabled()) continue;  // a command not available here (no tab open) does nothing
                // Only the press is counted: what the commands then do (an open panel, quitting) is
                // theirs to test.
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                QSignalSpy triggered(action, &QAction::triggered);
                const QKeyCombination key = shortcuts::forCommand(command)[0];
                QTest::keyClick(&window, key.key(), key.keyboardModifiers());
                EXPECT_EQ(triggered.count(), 1) << command;
                ++pressed;
            }
    EXPECT_GE(pressed, 9);  // the commands open without a tab: undo, redo, close, filter, sizes, open, guide, report
}

// The guide opens by itself when the main window first appears, until "Show at launch" is off.
TEST(GuideBook, OpensAtLaunchUnlessShowAtLaunchIsOff) {
    testing::application();
    for (const bool off : {false, true}) {
        // A guide another test's window opened is not this window's.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "guide") top->close();
        platform::ManualDispatcher main;
        auto settings = platform::Settings::inMemory();
        if (off) settings->setBoolean("showsGuideAtLaunch", false);
        AppDelegate app(main, settings);
        MainWindow window(app);
        window.show();
        QTest::qWait(50);
        QWidget* guide = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "guide" && top->isVisible()) guide = top;
        EXPECT_EQ(guide != nullptr, !off) << off;
        if (guide) guide->close();
    }
}

// The guide and the key list have no parent window; they must not outlive the main window (the
// guide reads the delegate's settings).
TEST(GuideBook, GoesWithTheMainWindowThatOpenedIt) {
    testing::application();
    platform::ManualDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    {
        MainWindow window(app);
        window.show();
        QTest::qWait(50);
        window.openWindow(QStringLiteral("keys"));
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_TRUE(top->objectName() != "guide" && top->objectName() != "keys") << top->objectName().toStdString();
}

TEST(GuideBook, InItalianTheWindowPictureAndThePdfAreItalian) {
    testing::application();
    QTranslator italian;
    ASSERT_TRUE(italian.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
    QApplication::installTranslator(&italian);
    const GuideBook book = buildTessoraGuideBook();
    const auto sections = KeyGuideSection::build();
    QApplication::removeTranslator(&italian);
    EXPECT_EQ(std::get<GuideBlocks::Window>(book.topics[1].blocks[1]).image, "GuideWindow-it");
    EXPECT_EQ(book.pdfName, "Corvane-Tessora-Guida.pdf");
    EXPECT_EQ(book.topics[0].title, "Primi passi");
    EXPECT_EQ(sections[0].title, "Valutare");
}

// The guide's topic list at the window's smallest size, in both languages, with an icon theme that
// has icons for some topics only (as desktop themes do; offscreen there is no theme at all): every
// title shows whole, wrapped within the list's width with no sideways scrolling, and every title
// starts at the same place whether its topic has an icon or not.
struct GuideTopicList : ::testing::TestWithParam<std::string> {
    testing::TempDir icons;
    QTranslator table;
    QString themeBefore = QIcon::themeName();
    QStringList pathsBefore = QIcon::themeSearchPaths();

    void SetUp() override {
        testing::application();
        icons.write("partial/index.theme", "[Icon Theme]\nName=partial\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n");
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::darkBlue);
        for (const char* name : {"flag", "folder", "appointment-soon"})
            ASSERT_TRUE(icon.save(QString::fromStdString(icons.file(std::string("partial/16x16/") + name + ".png"))));
        QIcon::setThemeSearchPaths({QString::fromStdString(icons.path())});
        QIcon::setThemeName(QStringLiteral("partial"));
        if (GetParam() == "it") {
            ASSERT_TRUE(table.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
            QApplication::installTranslator(&table);
        }
    }
    void TearDown() override {
        QApplication::removeTranslator(&table);
        QIcon::setThemeName(themeBefore);
        QIcon::setThemeSearchPaths(pathsBefore);
    }
};

TEST_P(GuideTopicList, EveryTitleWholeAndAllAlignedAtTheSmallestSize) {
    // Built here, in this test's language: the book the app keeps is built once, in the language of
    // the first to ask.
    GuideView view(buildTessoraGuideBook(), nullptr, {});
    view.resize(view.minimumSize());
    view.show();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    QListWidget* list = view.list();
    if (GetParam() == "it") ASSERT_EQ(list->item(9)->text(), "Ora di scatto e orologi delle fotocamere");
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the titles scroll sideways";

    const int viewportWidth = list->viewport()->width();
    const int listIcon = list->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, list);
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    std::optional<int> textLeft;
    int withIcon = 0;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        const QString title = item->text();
        SCOPED_TRACE(title.toStdString());
        // Where the item's text goes, as the list's style places it.
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.font = list->font();
        option.rect = list->visualItemRect(item);
        option.text = title;
        option.icon = item->icon();
        option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::WrapText;
        if (!option.icon.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = list->iconSize().isValid() ? list->iconSize() : QSize(listIcon, listIcon);
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.displayAlignment = Qt::AlignLeading | Qt::AlignVCenter;
        const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
        withIcon += !QIcon::fromTheme(view.book().topics[row].symbol).isNull();

        EXPECT_LE(option.rect.right(), viewportWidth - 1) << "the item runs out of the list";
        const QRect wrapped = QFontMetrics(option.font).boundingRect(
            QRect(0, 0, text.width() - 2 * margin, 10000), Qt::TextWordWrap, title);
        EXPECT_LE(wrapped.width(), text.width() - 2 * margin);
        EXPECT_LE(wrapped.height(), text.height()) << "the wrapped title is taller than its item";
        if (!textLeft) textLeft = text.left();
        EXPECT_EQ(text.left(), *textLeft) << "the title is out of line with the first one";
    }
    EXPECT_EQ(withIcon, 3) << "some topics have icons in this theme, the others none";
}

INSTANTIATE_TEST_SUITE_P(Languages, GuideTopicList, ::testing::Values("en", "it"));

// The PDF is made here, from the same book: a PDF reader finds every topic's title in its text.
TEST(GuidePdf, EveryTopicTitleIsInThePdfText) {
    testing::application();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    testing::TempDir dir;
    const QString pdf = QString::fromStdString(dir.path() + "/guide.pdf");
    const GuideBook book = buildTessoraGuideBook();
    ASSERT_TRUE(GuidePdf::write(book, pdf));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(-1));  // however long it takes
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const GuideTopic& topic : book.topics) EXPECT_TRUE(extracted.contains(topic.title)) << topic.title.toStdString();
    EXPECT_FALSE(GuidePdf::write(book, QString::fromStdString(dir.path() + "/missing/folder/guide.pdf")));
}

}  // namespace
}  // namespace corvane
