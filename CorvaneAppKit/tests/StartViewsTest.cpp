// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneAppKit/FolderDropZone.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace corvane;

namespace {
// A field that notes the keys it is given: "3", "p", "Right"; a release as "-" and the key.
class KeyLog final : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<std::string> typed;

protected:
    void keyPressEvent(QKeyEvent* event) override { typed.push_back(name(*event)); }
    void keyReleaseEvent(QKeyEvent* event) override { typed.push_back("-" + name(*event)); }

private:
    static std::string name(const QKeyEvent& event) {
        return event.text().isEmpty() ? QKeySequence(event.key()).toString().toStdString() : event.text().toStdString();
    }
};

// Handles events until `done` holds, however long that takes (a hang is ended by the test's own
// time limit): counts, animations and the platform's window activations each take their own time.
void waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

bool aSplashShows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "splash" && w->isVisible()) return true;
    return false;
}

}  // namespace

TEST(FolderDropZone, WithoutAHandlerTheFirstDroppedFolderOpensAndFilesAloneAreRefused) {
    corvane::testing::application();
    corvane::testing::TempDir dir;
    std::filesystem::create_directories(dir.path() + "/shoot");
    const std::string photo = dir.write("IMG_1.CR3", "x");
    std::vector<std::string> opened;
    FolderDropZone zone(QStringLiteral("Drag the shoot folder here"), std::nullopt, nullptr, nullptr,
                        [&](const std::string& path) { opened.push_back(path); });
    EXPECT_FALSE(zone.takeDrop({photo}));
    EXPECT_TRUE(zone.takeDrop({photo, dir.path() + "/gone", dir.path() + "/shoot"}));
    EXPECT_EQ(opened, (std::vector<std::string>{dir.path() + "/shoot"}));

    std::vector<std::string> handed;
    FolderDropZone handled(QStringLiteral("x"), std::nullopt,
                           [&](const std::vector<std::string>& paths) { handed = paths; return false; }, nullptr,
                           [&](const std::string& path) { opened.push_back(path); });
    EXPECT_FALSE(handled.takeDrop({dir.path() + "/shoot"}));
    EXPECT_EQ(handed.size(), 1u);
    EXPECT_EQ(opened.size(), 1u);  // the handler alone answers

    // Return presents the panel as a click does; a cancelled panel opens nothing.
    int asked = 0;
    FolderDropZone pressed(QStringLiteral("x"), std::nullopt, nullptr,
                           [&](QWidget*) { ++asked; return std::optional<std::string>(); },
                           [&](const std::string& path) { opened.push_back(path); });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&pressed, &press);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened.size(), 1u);
}

// Beside the sidebar and the inspector of the narrowest window, the zone is much narrower than its
// prompt: the prompt wraps between its words inside the zone instead of losing both ends.
TEST(FolderDropZone, APromptWiderThanTheZoneWrapsInsideIt) {
    corvane::testing::application();
    for (const QString& prompt : {QStringLiteral("Drag the shoot folder here"), QStringLiteral("Trascina qui la cartella del servizio")}) {
        FolderDropZone zone(prompt, QStringLiteral("or a memory card from the sidebar, with everything on it"), nullptr,
                            nullptr, nullptr);
        QFont title = zone.font();
        title.setPointSizeF(zone.font().pointSizeF() * 1.6);
        title.setWeight(QFont::DemiBold);
        const QFontMetricsF metrics(title);
        zone.resize(560, 260);
        EXPECT_NEAR(zone.promptBounds().height(), metrics.height(), 1) << "one line where it fits";
        zone.resize(240, 260);
        const QRectF bounds = zone.promptBounds();
        EXPECT_GE(bounds.left(), 0);
        EXPECT_LE(bounds.right(), 240);
        EXPECT_LT(bounds.width(), metrics.horizontalAdvance(prompt));
        EXPECT_GE(bounds.height(), 2 * metrics.lineSpacing() - 1) << "wrapped, so every word is drawn";
        for (const QString& word : prompt.split(QLatin1Char(' '))) EXPECT_LE(metrics.horizontalAdvance(word), bounds.width());
        EXPECT_GE(zone.detailBounds().height(), 2 * QFontMetricsF(zone.font()).lineSpacing() - 1);
    }
}

TEST(RecentFoldersView, ShowsTheThreeNewestNewestFirstAndCountsOffTheMainThread) {
    corvane::testing::application();
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back("/shoots/" + std::to_string(i));
    EXPECT_EQ(RecentFoldersView::shownFolders(ten), (std::vector<std::string>{"/shoots/9", "/shoots/8", "/shoots/7"}));
    EXPECT_EQ(RecentFoldersView::shownFolders({"/a"}).size(), 1u);

    RecentFoldersView view({"/a", "/b"},
                           [](const std::string& folder) -> std::optional<std::int64_t> {
                               if (folder == "/b") return 42;
                               return std::nullopt;
                           },
                           [](std::int64_t n) { return QStringLiteral("%1 photos").arg(n); },
                           [](const std::string&) {});
    EXPECT_EQ(view.countText(0), " ");  // not counted yet: one space keeps the card's height
    waitUntil([&] { return view.countText(0) != " "; });
    EXPECT_EQ(view.countText(0), "42 photos");
    EXPECT_EQ(view.countText(1), " ");  // no answer: stays blank
}

TEST(RecentFoldersView, CountsNotYetStartedAreSkippedOnceTheViewHasGone) {
    corvane::testing::application();
    std::vector<std::function<void()>> queued;
    std::vector<std::string> counted;
    auto view = std::make_unique<RecentFoldersView>(
        std::vector<std::string>{"/a", "/b"},
        [&](const std::string& folder) -> std::optional<std::int64_t> {
            counted.push_back(folder);
            return 7;
        },
        [](std::int64_t n) { return QStringLiteral("%1 photos").arg(n); }, [](const std::string&) {}, nullptr,
        [&](std::function<void()> work) { queued.push_back(std::move(work)); });
    ASSERT_EQ(queued.size(), 2u);
    queued[0]();  // "/b", the newest, counted while the view shows
    QCoreApplication::processEvents();
    EXPECT_EQ(view->countText(0), "7 photos");
    view.reset();
    queued[1]();  // started after the view went: nothing is listed, nothing arrives
    QCoreApplication::processEvents();
    EXPECT_EQ(counted, std::vector<std::string>{"/b"});
}

// Counted again, a card keeps its line until the new count arrives; an older count that arrives
// after a newer one is dropped, and a folder gone since shows no count.
TEST(RecentFoldersView, CountsAgainOnRequestAndKeepsOnlyTheNewestAnswer) {
    corvane::testing::application();
    std::vector<std::function<void()>> queued;
    std::optional<std::int64_t> inFolder = 15;
    RecentFoldersView view(
        {"/a"}, [&](const std::string&) { return inFolder; }, [](std::int64_t n) { return QStringLiteral("%1 photos").arg(n); },
        [](const std::string&) {}, nullptr, [&](std::function<void()> work) { queued.push_back(std::move(work)); });
    const auto run = [&](std::size_t i) {
        queued.at(i)();
        QCoreApplication::processEvents();
    };
    run(0);
    EXPECT_EQ(view.countText(0), "15 photos");

    view.recount();  // counted while the folder still held 15
    inFolder = 9;
    view.recount();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(view.countText(0), "15 photos");  // until an answer arrives
    run(2);
    EXPECT_EQ(view.countText(0), "9 photos");
    run(1);  // the older count, late: dropped
    EXPECT_EQ(view.countText(0), "9 photos");

    inFolder.reset();
    view.recount();
    run(3);
    EXPECT_EQ(view.countText(0), " ");
}

TEST(BrandMark, AccessibleLabelAndOneSplashAtATime) {
    corvane::testing::application();
    EXPECT_EQ(BrandMark(AppIdentity::tessora(), true).accessibleLabel(), "Corvane Tessora Beta");
    EXPECT_EQ(BrandMark(AppIdentity::tessora(), false).accessibleLabel(), "Corvane Tessora");
    QWidget window;
    window.show();
    SplashScreen::show(AppIdentity::tessora(), true, 60'000);
    SplashScreen::show(AppIdentity::tessora(), true, 60'000);
    int splashes = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "splash" && w->isVisible()) ++splashes;
    EXPECT_EQ(splashes, 1);
    EXPECT_EQ(window.windowOpacity(), 0.0);  // kept out of sight while the splash shows
    SplashScreen::dismiss();
    EXPECT_FALSE(SplashScreen::isShowing());
    waitUntil([&] { return window.windowOpacity() == 1.0; });  // faded in
    EXPECT_EQ(window.windowOpacity(), 1.0);
}

TEST(BrandMark, TheSplashNeverKeepsTheKeyboardAndPassesOnTheKeysTypedOnIt) {
    corvane::testing::application();
    QWidget window;
    window.resize(400, 300);
    auto* field = new KeyLog(&window);
    field->setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    field->setFocus();
    waitUntil([&] { return QApplication::activeWindow() == &window; });
    ASSERT_EQ(QApplication::activeWindow(), &window);
    SplashScreen::setKeyboardWindow(&window);
    SplashScreen::show(AppIdentity::tessora(), true, 60'000);
    QWidget* splash = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "splash" && w->isVisible()) splash = w;
    ASSERT_NE(splash, nullptr);
    // It does not ask for the keyboard; the offscreen platform, as a window manager that focuses
    // every new window, gives it all the same, and it goes back to the window.
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(splash->testAttribute(Qt::WA_ShowWithoutActivating));
    waitUntil([&] { return QApplication::activeWindow() == &window; });
    EXPECT_EQ(QApplication::activeWindow(), &window);

    // A window manager that focuses what is clicked gives it the keyboard again.
    splash->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    splash->windowHandle()->requestActivate();
    splash->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), splash);
    // Keys typed on it before it hands the keyboard on go to the window's field, in order.
    for (const auto& [key, text] : std::vector<std::pair<int, QString>>{{Qt::Key_3, "3"}, {Qt::Key_P, "p"}, {Qt::Key_Right, ""}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(splash, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(splash, &release);
    }
    EXPECT_EQ(field->typed, (std::vector<std::string>{"3", "-3", "p", "-p", "Right", "-Right"}));
    waitUntil([&] { return QApplication::activeWindow() == &window; });
    EXPECT_EQ(QApplication::activeWindow(), &window);  // handed on
    EXPECT_EQ(QApplication::focusWidget(), field);

    SplashScreen::dismiss();
    waitUntil([] { return !aSplashShows(); });  // faded out
    SplashScreen::setKeyboardWindow(nullptr);
}

TEST(BrandMark, TheSplashFitsItsCardAndNamesTheBuild) {
    corvane::testing::application();
    // The brand row never runs past the card's 480 points of content, whatever the fonts.
    for (const QString wordmark : {QStringLiteral("tessora"), QStringLiteral("velisto"), QStringLiteral("a much longer word")}) {
        const double fit = SplashScreen::brandScale(wordmark, 480);
        EXPECT_GT(fit, 0.0);
        EXPECT_LE(fit, 1.0);
        EXPECT_LE(SplashScreen::brandScale(wordmark, 480 / fit + 1), 1.0);
    }
    EXPECT_EQ(SplashScreen::brandScale(QStringLiteral("x"), 100'000), 1.0);
    EXPECT_LT(SplashScreen::brandScale(QStringLiteral("tessora"), 100), 1.0);

    qApp->setProperty(SplashScreen::buildProperty, QVariant());
    EXPECT_TRUE(SplashScreen::versionLine(true).endsWith(" beta ?"));
    qApp->setProperty(SplashScreen::buildProperty, QStringLiteral("228"));
    EXPECT_TRUE(SplashScreen::versionLine(true).endsWith(" beta 228"));
    EXPECT_FALSE(SplashScreen::versionLine(false).contains("228"));
    qApp->setProperty(SplashScreen::buildProperty, QVariant());

    // Without a compositor the card's own shape is the window's: no black corners.
    SplashScreen::show(AppIdentity::tessora(), true, 60'000);
    QWidget* splash = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "splash" && w->isVisible()) splash = w;
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->mask().isEmpty());
    EXPECT_FALSE(splash->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(splash->mask().contains(QPoint(280, 170)));
    SplashScreen::dismiss();
    waitUntil([] { return !aSplashShows(); });  // faded out
}
