// SPDX-License-Identifier: LicenseRef-Proprietary
// Every setting the window writes, read back by the part that uses it, with its type.
#include "CorvaneAppKit/AppLanguage.h"
#include "CorvaneAppKit/AppUpdater.h"
#include "CorvaneAppKit/UpdaterController.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/cull/CullSettings.h"
#include "CorvaneTessora/cull/TessoraSettings.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/grid/ViewerTypes.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CorvaneTessora/settings/SettingsView.h"
#include "CorvaneTessora/settings/SettingsWindow.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "CullCore/CullStore.h"
#include "MediaPreview/DecoderSettings.h"
#include "diagnostics/EventLog.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct FakeUpdater final : UpdaterController {
    bool can = false, automatic = true;
    int now = 0;
    bool canCheck() const override { return can; }
    bool automaticallyChecks() const override { return automatic; }
    void setAutomaticallyChecks(bool on) override { automatic = on; }
    void checkInBackground() override {}
    void checkNow() override { ++now; }
};

// Each test gets its own in-memory settings and real models: viewer, updater, body clock, stacks
// and stack keywords. Each model is wired to the same settings the view writes, so its answers can
// be checked.
class SettingsViewTest : public ::testing::Test {
protected:
    // Defaults to a German system, and the running language given by the models is English.
    std::unique_ptr<SettingsView> makeView(std::vector<std::string> systemLanguages = {"de-DE"}) {
        return std::make_unique<SettingsView>(settings, models(std::move(systemLanguages)));
    }
    // `relaunch` counts restarts, and `openFolder` returns the fixture's current value each time
    // it is called. A test can therefore change the open folder and then tell the view.
    SettingsView::Models models(std::vector<std::string> systemLanguages = {"de-DE"}) {
        SettingsView::Models models;
        models.viewer = &viewer;
        models.updater = &updater;
        models.clock = &clock;
        models.relaunch = [this] { ++relaunches; };
        models.runningLanguage = "en";
        models.systemLanguages = std::move(systemLanguages);
        models.updateSite = QStringLiteral("corvane.example");
        models.stacks = &stacks;
        models.keywords = &keywords;
        models.openFolder = [this] { return openFolder; };
        return models;
    }
    // Records a failure naming the object when it is missing and returns null, so the test goes on
    // to its other checks.
    template <typename W>
    W* child(SettingsView& view, const char* name) {
        W* widget = view.findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // Declared first because members are built in declaration order: the application exists before
    // any widget below.
    QApplication& application = testing::application();  // before any widget
    testing::TempDir dir;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    PhotoLayerView photoView;
    std::shared_ptr<DecoderSettings> decoder = std::make_shared<DecoderSettings>(true);
    EventLog events{dir.path() + "/events.log", "Corvane Tessora", "0.1.0", 1 << 20};
    platform::ManualDispatcher main;
    // The viewer shares `decoder`, which lets a test see the running viewer switch hardware
    // acceleration.
    ViewerController viewer{photoView, decoder, events, main, ZoomPercent::p100, {}};
    // The updater owns this object through its unique_ptr. The raw pointer only lets tests set its
    // fields and read them back.
    FakeUpdater* fakeUpdater = new FakeUpdater;
    AppUpdater updater{std::unique_ptr<UpdaterController>(fakeUpdater)};
    // A clock with no bodies file.
    BodyClock clock{std::nullopt};
    int relaunches = 0;
    StackModel stacks{settings, std::nullopt, {}, {}, main};
    CullStore store;
    // A zero delay, and the sidecar sync runs on the manually driven dispatcher.
    SidecarSync sidecars{store, events, settings, main, std::chrono::milliseconds(0)};
    StackKeywordSync::Store records{dir.path() + "/Stack Keywords"};
    StackKeywordSync keywords{sidecars, records, settings, &events};
    std::optional<std::string> openFolder;
};

// The defaults show, and afterwards none of the keys the controls write is present, so opening the
// view stores nothing.
TEST_F(SettingsViewTest, AnEmptyStoreShowsTheDefaultsAndOpeningWritesNothing) {
    auto view = makeView();
    EXPECT_TRUE(child<QCheckBox>(*view, "hardwareAccelerator")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*view, "autoAdvance")->isChecked());
    EXPECT_FALSE(child<QSlider>(*view, "autoAdvanceDelay")->isEnabled());
    EXPECT_EQ(child<QLabel>(*view, "autoAdvanceDelayText")->text(), SettingsView::delayText(0.25));
    EXPECT_EQ(child<QComboBox>(*view, "zoomStart")->currentText(), "100%");
    EXPECT_EQ(child<QComboBox>(*view, "xmpLabelNames")->currentIndex(), 0);
    EXPECT_EQ(child<QComboBox>(*view, "language")->currentIndex(), 0);
    EXPECT_EQ(view->language(), AppLanguage::system);
    EXPECT_TRUE(child<QCheckBox>(*view, "automaticUpdates")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*view, "stacksShown")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(*view, "panoramasShown")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(*view, "stackKeywordsInXMP")->isChecked());
    EXPECT_FALSE(child<QPushButton>(*view, "removeStackKeywords")->isEnabled()) << "no tab is open";
    for (const char* key : {"acceleratoreHardware", "autoAdvance", "autoAdvanceDelay", "zoomStartPercent", "xmpLabelNames",
                            "appLanguage", "stacksShown", "panoramasShown", "stackKeywordsInXMP"})
        EXPECT_FALSE(settings->contains(key)) << key;
}

// Each stored value has the wrong type or an unknown value. A delay of 9 s is clamped to 2 s,
// which is slider position 40 at 0.05 s per step.
TEST_F(SettingsViewTest, StoredValuesOfTheWrongKindShowTheDefaults) {
    settings->setString("acceleratoreHardware", "no");
    settings->setInteger("zoomStartPercent", 75);
    settings->setString("xmpLabelNames", "lightroomKlingon");
    settings->setNumber("autoAdvanceDelay", 9.0);
    auto view = makeView();
    EXPECT_TRUE(child<QCheckBox>(*view, "hardwareAccelerator")->isChecked());
    EXPECT_EQ(child<QComboBox>(*view, "zoomStart")->currentText(), "100%");
    EXPECT_EQ(child<QComboBox>(*view, "xmpLabelNames")->currentIndex(), 0);
    EXPECT_EQ(child<QSlider>(*view, "autoAdvanceDelay")->value(), 40);  // clamped to 2 s
}

// Each control writes its own type. The model that uses the value reads it back: the switch for a
// new run and the running decoder alike.
TEST_F(SettingsViewTest, EveryControlStoresItsTypeAndTheUsersReadItBack) {
    auto view = makeView();
    child<QCheckBox>(*view, "hardwareAccelerator")->setChecked(false);
    EXPECT_EQ(settings->boolean("acceleratoreHardware"), false);
    EXPECT_FALSE(TessoraSettings{settings}.hardwareAccelerator());
    EXPECT_FALSE(DecoderSettings::fromSettings(*settings)->hardwareAcceleration());
    EXPECT_FALSE(decoder->hardwareAcceleration()) << "the running viewer switches at once";

    QCheckBox* advance = child<QCheckBox>(*view, "autoAdvance");
    advance->setChecked(true);
    EXPECT_EQ(settings->boolean("autoAdvance"), true);
    EXPECT_TRUE(CullSettings(settings).autoAdvance());
    QSlider* delay = child<QSlider>(*view, "autoAdvanceDelay");
    EXPECT_TRUE(delay->isEnabled());
    delay->setValue(delay->maximum());
    EXPECT_EQ(settings->number("autoAdvanceDelay"), 2.0);
    EXPECT_EQ(CullSettings(settings).autoAdvanceDelay(), 2.0);
    EXPECT_EQ(child<QLabel>(*view, "autoAdvanceDelayText")->text(), SettingsView::delayText(2.0));
    // Position 7 times 0.05 s gives the stored 0.35 s.
    delay->setValue(7);
    EXPECT_EQ(CullSettings(settings).autoAdvanceDelay(), 0.35);
    advance->setChecked(false);
    EXPECT_FALSE(delay->isEnabled());
    EXPECT_EQ(settings->boolean("autoAdvance"), false);

    QComboBox* zoom = child<QComboBox>(*view, "zoomStart");
    zoom->setCurrentIndex(zoom->findText("400%"));
    EXPECT_EQ(settings->integer("zoomStartPercent"), 400);
    EXPECT_EQ(zoomStartPercent(*settings), ZoomPercent::p400);

    QComboBox* labels = child<QComboBox>(*view, "xmpLabelNames");
    labels->setCurrentIndex(2);
    EXPECT_EQ(settings->string("xmpLabelNames"), "lightroomItalian");
    EXPECT_EQ(TessoraSettings{settings}.xmpLabelNames(), XMPLabelChoice::lightroomItalian);

    // Index 2 stores "it". Index 0 stands for the system language and removes the key rather than
    // storing a value.
    child<QComboBox>(*view, "language")->setCurrentIndex(2);
    EXPECT_EQ(settings->string("appLanguage"), "it");
    EXPECT_EQ(AppLanguages::stored(*settings), AppLanguage::italian);
    child<QComboBox>(*view, "language")->setCurrentIndex(0);
    EXPECT_FALSE(settings->contains("appLanguage"));

    child<QCheckBox>(*view, "automaticUpdates")->setChecked(false);
    EXPECT_FALSE(updater.automaticallyChecksForUpdates());
    EXPECT_FALSE(fakeUpdater->automatic);
}

// Scrolling the window with the wheel passes the drop-downs and the slider under the pointer: a
// turn changes a control only once the user has given it the keyboard.
TEST_F(SettingsViewTest, ControlsTakeWheelTurnsOnlyWhileFocused) {
    SettingsWindow window(settings, models());
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    auto* labels = window.findChild<QComboBox*>(QStringLiteral("xmpLabelNames"));
    auto* delay = window.findChild<QSlider*>(QStringLiteral("autoAdvanceDelay"));
    ASSERT_TRUE(labels && delay);
    const auto turn = [](QWidget* control) {
        const QPointF at(control->width() / 2.0, control->height() / 2.0);
        QWheelEvent wheel(at, control->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(control, &wheel);
    };
    // The delay slider is enabled first. Otherwise a disabled slider would ignore the wheel anyway
    // and prove nothing.
    child<QCheckBox>(*window.findChild<SettingsView*>(), "autoAdvance")->setChecked(true);
    const int delayBefore = delay->value();
    for (QWidget* control : {static_cast<QWidget*>(labels), static_cast<QWidget*>(delay)}) {
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus) << "a turn alone gives no focus";
        turn(control);
    }
    // Unfocused, neither control moved and nothing was stored.
    EXPECT_EQ(labels->currentIndex(), 0);
    EXPECT_FALSE(settings->contains("xmpLabelNames"));
    EXPECT_EQ(delay->value(), delayBefore);

    labels->setFocus();
    QCoreApplication::processEvents();
    // Some platforms, such as offscreen ones, never give a window keyboard focus. Without focus
    // the second half cannot run.
    if (!labels->hasFocus()) GTEST_SKIP() << "the platform gives no keyboard focus to a window";
    turn(labels);
    // Focused, one notch moves the drop-down from index 0 to 1, and that choice is stored at once.
    EXPECT_EQ(labels->currentIndex(), 1);
    EXPECT_EQ(settings->string("xmpLabelNames"), "lightroomEnglish");
}

// The three switches write through their models: grouping and panoramas through the stack model,
// keywords through the keyword sync.
TEST_F(SettingsViewTest, TheStackSwitchesAreTheirModelsAndTheModelsReadThemBack) {
    auto view = makeView();
    QCheckBox* grouping = child<QCheckBox>(*view, "stacksShown");
    QCheckBox* panoramas = child<QCheckBox>(*view, "panoramasShown");
    QCheckBox* keywordSwitch = child<QCheckBox>(*view, "stackKeywordsInXMP");

    grouping->setChecked(false);
    EXPECT_FALSE(stacks.enabled());
    EXPECT_EQ(settings->boolean("stacksShown"), false);
    // With grouping off, the panorama switch is disabled but keeps its value.
    EXPECT_FALSE(panoramas->isEnabled());
    EXPECT_TRUE(panoramas->isChecked()) << "turning grouping off keeps the panorama choice";
    EXPECT_TRUE(stacks.panoramas());
    grouping->setChecked(true);
    panoramas->setChecked(false);
    EXPECT_EQ(settings->boolean("panoramasShown"), false);
    keywordSwitch->setChecked(true);
    EXPECT_EQ(settings->boolean("stackKeywordsInXMP"), true);

    // A new run's models read the stored switches with their types.
    platform::ManualDispatcher later;
    StackModel reread(settings, std::nullopt, {}, {}, later);
    EXPECT_TRUE(reread.enabled());
    EXPECT_FALSE(reread.panoramas());
    EXPECT_TRUE(StackKeywordSync(sidecars, std::nullopt, settings).enabled());

    // Changes made elsewhere show at once.
    stacks.setEnabled(false);
    EXPECT_FALSE(grouping->isChecked());
    EXPECT_FALSE(panoramas->isEnabled());
    keywords.setEnabled(false);
    EXPECT_FALSE(keywordSwitch->isChecked());
}

// Two raw frames make one HDR bracket. The loop runs with the keyword switch off and then on, and
// removal must work both times.
TEST_F(SettingsViewTest, RemovingTheKeywordsNeedsAnOpenFolderAndWorksWhateverTheSwitch) {
    const std::string folder = dir.path() + "/shoot";
    const std::string a = dir.write("shoot/A.NEF", "raw"), b = dir.write("shoot/B.NEF", "raw");
    PhotoStack bracket;
    bracket.frames = bracket.members = {a, b};
    bracket.cover = a;
    auto view = makeView();
    QPushButton* remove = child<QPushButton>(*view, "removeStackKeywords");
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        child<QCheckBox>(*view, "stackKeywordsInXMP")->setChecked(on);
        // On the first pass no record exists, so the bracket gets HDR number max(1, 0 + 1) = 1 and
        // the next number becomes 2.
        keywords.sync(folder, {bracket});
        ASSERT_EQ(records.load(folder)->written.size(), 2u);

        // The view reads the open folder only when told: the button stays disabled with no folder
        // and enables for one.
        openFolder.reset();
        view->openFolderChanged();
        EXPECT_FALSE(remove->isEnabled());
        openFolder = folder;
        view->openFolderChanged();
        ASSERT_TRUE(remove->isEnabled());
        remove->click();
        EXPECT_TRUE(records.load(folder)->written.empty());
        // Numbers once used are not given to another stack; the same bracket written again takes
        // back the keyword it had.
        EXPECT_EQ(records.load(folder)->next.at("hdr"), 2);
        EXPECT_EQ(records.load(folder)->previous.at(a), "Corvane|HDR|HDR-0001");
    }
}

// A system in Italian with the interface running in English shows the reopen row until the choice
// matches the running language. Choosing English hides it.
TEST_F(SettingsViewTest, TheReopenRowShowsWhileTheChoiceDiffersFromTheRunningLanguage) {
    auto view = makeView({"it-IT"});  // a system in Italian, the interface running in English
    QWidget* reopen = child<QWidget>(*view, "reopenRow");
    QComboBox* language = child<QComboBox>(*view, "language");
    EXPECT_TRUE(view->showsReopen()) << "the system's language is Italian";
    language->setCurrentIndex(1);  // English
    EXPECT_FALSE(view->showsReopen());
    EXPECT_TRUE(reopen->isHidden());
    language->setCurrentIndex(2);  // Italiano
    EXPECT_TRUE(view->showsReopen());
    EXPECT_FALSE(reopen->isHidden());
    child<QPushButton>(*view, "reopenNow")->click();
    EXPECT_EQ(relaunches, 1);
}

// The button follows canCheckChanged, which the fake emits after setting `can`. One click calls
// checkNow exactly once.
TEST_F(SettingsViewTest, CheckNowFollowsWhetherTheUpdaterCanCheck) {
    auto view = makeView();
    QPushButton* now = child<QPushButton>(*view, "checkNow");
    EXPECT_FALSE(now->isEnabled());
    fakeUpdater->can = true;
    fakeUpdater->canCheckChanged(true);
    EXPECT_TRUE(now->isEnabled());
    now->click();
    EXPECT_EQ(fakeUpdater->now, 1);
    fakeUpdater->can = false;
    fakeUpdater->canCheckChanged(false);
    EXPECT_FALSE(now->isEnabled());
}

}  // namespace
}  // namespace corvane
