// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/AppLanguage.h"
#include "CorvaneTessora/cull/XMPLabelChoice.h"
#include "CorvaneTessora/settings/CameraBodiesSection.h"
#include "CorvaneTessora/settings/DiscardFoldersSection.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace corvane {

class AppUpdater;
class BodyClock;
class CameraBodiesSection;
class StackKeywordSync;
class StackModel;
class ViewerController;
namespace platform { class Settings; }

// The Settings window's content: every option in one form. Options the parts read at the point of
// use are stored straight into the settings; the stack, stack-keyword and update switches belong to
// their models, which store them and are followed while the window is open. The view's own state (language, accelerator, zoom start, automatic advance and its delay,
// label names) is read from the settings once, when the view is built, and a handler runs only when
// the user changes a value. Main thread only.
class SettingsView final : public QWidget {
    Q_OBJECT
public:
    struct Models {
        // Told when the accelerator changes; without one the setting is only stored.
        ViewerController* viewer = nullptr;
        AppUpdater* updater = nullptr;
        // The camera-bodies table with its undo steps; required.
        BodyClock* clock = nullptr;
        DiscardFoldersSection::Source discards;
        // The two stack switches; without a model they are disabled.
        StackModel* stacks = nullptr;
        // The stack-keyword switch and the removal button; without one they are disabled.
        StackKeywordSync* keywords = nullptr;
        // The current tab's folder, for the removal button; nothing while no tab is open. The owner
        // calls `openFolderChanged` when it may have changed.
        std::function<std::optional<std::string>()> openFolder = [] { return std::optional<std::string>(); };
        // "Reopen Now": a new instance after this one quit.
        std::function<void()> relaunch = [] {};
        // The running interface language and the system's, for the reopen row.
        std::string runningLanguage = "en";
        std::vector<std::string> systemLanguages;
        // The maker's site the updates note names (the host of the feed address).
        QString updateSite;
    };

    SettingsView(std::shared_ptr<platform::Settings> settings, Models models, QWidget* parent = nullptr);
    ~SettingsView() override;

    // The view's state, as shown.
    AppLanguage language() const { return language_; }
    bool showsReopen() const;
    // The delay text as shown ("0.25 s", "0,25 s").
    static QString delayText(double seconds);

    CameraBodiesSection& cameraBodies() const { return *cameraBodies_; }
    DiscardFoldersSection& discardFolders() const { return *discardFolders_; }

    // The current tab changed: the removal button follows.
    void openFolderChanged();

    // The updates note, naming the site of the feed address.
    static QString updatesNote(const QString& site);

private:
    void addAccelerator(QVBoxLayout* form);
    void addStacks(QVBoxLayout* form);
    void addStackKeywords(QVBoxLayout* form);
    void addAutoAdvance(QVBoxLayout* form);
    void addZoomStart(QVBoxLayout* form);
    void addLabelNames(QVBoxLayout* form);
    void addLanguage(QVBoxLayout* form);
    void addUpdates(QVBoxLayout* form);
    void languageChosen(AppLanguage language);
    void updateReopen();

    std::shared_ptr<platform::Settings> settings_;
    Models models_;
    AppLanguage language_ = AppLanguage::system;
    QWidget* delayRow_ = nullptr;
    QLabel* delayLabel_ = nullptr;
    QWidget* reopenRow_ = nullptr;
    QPushButton* removeKeywords_ = nullptr;
    CameraBodiesSection* cameraBodies_ = nullptr;
    DiscardFoldersSection* discardFolders_ = nullptr;
};

}  // namespace corvane
