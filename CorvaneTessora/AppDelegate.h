// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/PhotoNotice.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AppUpdater;
class BetaReporter;
class BodyClock;
class ClockProposalModel;
class CullStore;
class EventLog;
class BrowseModel;
class CullController;
class DiscardModel;
class DecoderSettings;
class GridAdapter;
class GridController;
class InspectorModel;
class LevelCoordinator;
class NavigatorModel;
class PhotoLayerView;
class SearchIndex;
class SidecarSync;
class SideHistory;
class StackKeywordSync;
class StackModel;
struct PhotoStack;
class ViewerAdapter;
class ViewerController;
namespace platform {
class MountWatcher;
}
class TessoraSession;
class UpdaterController;
struct FolderTab;
namespace platform {
class Dispatcher;
class Image;
class Settings;
}  // namespace platform

// Builds and owns every model of the run, in a fixed order, and wires them together. Models never
// create each other; everything that needs another model receives it from here.
class AppDelegate {
public:
    // How photo details are read, from any thread: in full (the inspector and the search index) and
    // quickly (only what an order needs, before a folder is first shown). Empty ones read the files.
    struct Readers {
        std::function<std::optional<PhotoDetails>(const std::string& path)> details;
        std::function<std::optional<PhotoDetails>(const std::string& path)> quick;
    };
    AppDelegate(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings, Readers readers = {});
    ~AppDelegate();

    // Before any window opens: installs the crash watch.
    void willFinishLaunching();
    // Once launching has finished: wires the models, logs the launch and replays the marks diary.
    void didFinishLaunching();
    // At a normal quit: stops the folder analyses still running, records the quit and clears the
    // crash watch's running marker.
    void willTerminate();

    // Documents handed over (the command line, a second launch, a drop on the launcher): kept
    // until the main window is ready, then handed to `open` in one batch.
    void openURLs(const std::vector<std::string>& paths);
    // Called by the main window each time it is shown, after it has set `open`.
    void markReady();
    std::function<void(const std::vector<std::string>& paths)> open = [](const std::vector<std::string>&) {};
    bool isReady() const { return isReady_; }
    // Set by the main window the first time it decided on the launch window.
    bool didOpenLaunchWindows = false;

    // The quit path of a person (the Quit command, closing the main window): at once when nothing
    // is owed, else after the rejects questions, the moves and the last sidecar writes; `terminate`
    // ends the run. Once delayed, a quit is never cancelled, and asking again meanwhile changes
    // nothing. True when it terminated at once.
    bool shouldTerminate(std::function<void()> terminate);
    // The quit path when nobody may be there to answer (a termination signal: a logout, a shutdown,
    // a service stop, Ctrl+C in a terminal): asks nothing and sets nothing aside, so rejected photos
    // stay where they are as "Leave Them" leaves them and the question comes again next time; a
    // question open now counts as unanswered, and closes under way are dropped (their tabs stay
    // open). It waits only for the moves already queued and the last sidecar writes, then
    // `terminate` ends the run, also when a quit of a person was under way. Called again while it
    // waits, it ends the run at once.
    void quitWithoutAsking(std::function<void()> terminate);
    bool isTerminating() const { return terminating_; }
    bool isQuittingWithoutAsking() const { return unattended_; }

    // The rejects step in front of a tab close and of quitting; the delegate points it at its rejects
    // model (tests may put their own in its place).
    struct RejectsGate {
        // At once and without touching a file: false when closing the tab surely owes no question.
        std::function<bool(const FolderTab& tab)> mayNeedQuestion = [](const FolderTab&) { return true; };
        // Whether closing the tab owes the question; the files are looked at in the background and
        // `done` runs later on the main thread.
        std::function<void(const FolderTab& tab, std::function<void(bool needed)> done)> needsQuestion =
            [](const FolderTab&, std::function<void(bool)> done) { done(false); };
        std::function<void(const FolderTab& tab, std::function<void()> done)> offer =
            [](const FolderTab&, std::function<void()> done) { done(); };
        std::function<int()> running = [] { return 0; };
        std::function<void(std::function<void()> done)> waitUntilIdle = [](std::function<void()> done) { done(); };
        // No question from now on; one open now is closed unanswered by its window.
        std::function<void()> stopAsking = [] {};
    };
    RejectsGate rejects;
    // The sidecar writes still owed; the null form owes none.
    struct SidecarGate {
        std::function<int()> pending = [] { return 0; };
        std::function<bool()> sending = [] { return false; };
        std::function<void(std::function<void()> done)> flush = [](std::function<void()> done) { done(); };
    };
    SidecarGate sidecarGate;
    // The close gate installed as the session's `beforeClose`. The rejects steps of closes and of the
    // quit run one after the other, so that two questions never stand on each other; a tab already
    // on its way out, or any tab once a quit is under way, is not asked about again.
    void closeTabGate(const FolderTab& tab, std::function<void()> proceed);
    // Tabs whose rejects step is under way or waiting for its turn.
    std::size_t closingTabs() const { return closing_.size(); }

    // Setting rejects aside: the one rejects model, and the Photo menu's two commands on the current tab.
    DiscardModel& discards() const { return *discards_; }
    bool canMoveRejected() const;
    void moveRejected();
    // "Restore Moved Rejects" works on the current tab's folder when it has moves to bring back,
    // else on the folder set aside last in this run (a tab closed with its rejects moved: the
    // closing question points there), which comes back into a tab after the restore.
    std::optional<std::string> restoreFolder() const;
    bool canRestoreRejects() const;
    void restoreRejects();
    // After a move or restore of rejects in `folder`: the current tab loads its folder again when
    // the two folders are the same or one lies in the other, and the marks are redrawn.
    void reloadAfterMove(const std::string& folder);

    // True once the diary replay has been applied to the store.
    bool marksLoaded() const { return marksLoaded_; }

    platform::Dispatcher& main() const { return main_; }
    platform::Settings& settings() const { return *settings_; }
    const std::shared_ptr<platform::Settings>& sharedSettings() const { return settings_; }
    BetaReporter& reporter() const { return *reporter_; }
    EventLog& eventLog() const { return *eventLog_; }
    CullStore& cullStore() const { return *cullStore_; }
    TessoraSession& session() const { return *session_; }
    // Marks to XMP sidecars; made when launching has finished.
    SidecarSync* sidecars() const { return sidecars_.get(); }
    // The long-lived models of the window, each built on first use (the viewer before the grid,
    // which shares its decoder settings; the cull controller after both; the coordinator last).
    PhotoLayerView& photoView();
    ViewerController& viewer();
    GridController& grid();
    CullController& cull();
    LevelCoordinator& coordinator();
    // The sidebar's model, made when the sidebar first asks for it.
    NavigatorModel& navigator();
    // The one mount watcher (the viewer's removed disks, the sidebar's volumes).
    platform::MountWatcher& mounts();
    // The camera-bodies table with its undo steps, and the clock proposals of the shown folder.
    BodyClock& bodyClock();
    ClockProposalModel& clockProposals();
    // The stacks of the shown folder (the coordinator lays them out and follows the shown folder with
    // them); built with the coordinator, or before it when asked first.
    StackModel& stacks();
    StackModel* existingStacks() const { return stacks_.get(); }
    // The shown folder and its settled stacks, while stacks are shown and the analysis of the shown
    // file list is complete; none otherwise (also before the coordinator exists). The stack model's
    // `onSettled` tells when this may have changed.
    std::optional<std::pair<std::string, std::vector<PhotoStack>>> keywordStacks() const;
    // The stack keywords in the sidecars; made with the sidecar sync when launching has finished.
    // It syncs the shown folder whenever its stacks settle while its option is on.
    StackKeywordSync* keywords() const { return keywords_.get(); }
    // The coordinator when it was built already, else none (nothing is built for asking).
    LevelCoordinator* existingCoordinator() const { return coordinator_.get(); }
    // The inspector's model, made at start-up.
    InspectorModel& inspector() const { return *inspector_; }
    // The best image of the active photo at hand: the viewer's shown image at photo level, else the
    // grid's cached thumbnail of its selected photo; none before the models exist.
    std::optional<platform::Image> currentImage() const;
    // What can be shown of the active photo: the viewer's verdict at photo level, the grid's for
    // its selected photo otherwise.
    PhotoCondition currentCondition() const;

    // What a problem report says about the state of the window: "A folder is open" while a tab is.
    std::optional<std::string> reportDetails() const;

    // The update checker, started by the program's entry with the real controller; none in tests
    // that do not start one.
    void startUpdater(std::unique_ptr<UpdaterController> controller);
    AppUpdater* updater() const { return updater_.get(); }
    // Set by "Reopen Now": once the quit path has ended, the program starts itself again.
    bool relaunchAfterQuit = false;

    // "<version> (<build>)" of this program.
    static std::string versionText();

    static constexpr std::int64_t eventLogLimit = 5'000'000;

private:
    platform::Dispatcher& main_;
    std::shared_ptr<platform::Settings> settings_;
    Readers readers_;
    std::unique_ptr<BetaReporter> reporter_;
    std::unique_ptr<AppUpdater> updater_;
    std::shared_ptr<EventLog> eventLog_;
    platform::Subscription settingsFailures_;  // logged as error events
    std::unique_ptr<TessoraSession> session_;
    std::unique_ptr<CullStore> cullStore_;
    std::unique_ptr<SidecarSync> sidecars_;
    std::unique_ptr<StackKeywordSync> keywords_;  // sends through `sidecars_`
    std::unique_ptr<DiscardModel> discards_;
    // The window's models; the photo view outlives the viewer that draws on it.
    std::shared_ptr<DecoderSettings> decoderSettings_;
    std::unique_ptr<platform::MountWatcher> mounts_;
    std::unique_ptr<PhotoLayerView> photoView_;
    std::unique_ptr<ViewerController> viewer_;
    std::unique_ptr<GridController> grid_;
    std::unique_ptr<CullController> cull_;
    std::unique_ptr<SearchIndex> index_;
    std::unique_ptr<BrowseModel> browse_;
    std::unique_ptr<GridAdapter> gridAdapter_;
    std::unique_ptr<ViewerAdapter> viewerAdapter_;
    std::unique_ptr<BodyClock> bodyClock_;
    std::unique_ptr<ClockProposalModel> clockProposals_;
    std::unique_ptr<StackModel> stacks_;
    std::unique_ptr<SideHistory> stackHistory_;  // the stack model's steps in the one undo history
    std::unique_ptr<LevelCoordinator> coordinator_;
    std::unique_ptr<InspectorModel> inspector_;
    std::unique_ptr<NavigatorModel> navigator_;
    bool marksLoaded_ = false;
    bool isReady_ = false;
    bool terminating_ = false;
    bool unattended_ = false;  // quitting without asking
    bool terminated_ = false;  // `terminate` was called: a later wait coming to its end does nothing
    void finish(const std::function<void()>& terminate);
    std::vector<std::string> pending_;
    // The rejects steps of closes and of the quit, one at a time in request order (main thread).
    using Gate = std::function<void(std::function<void()> finished)>;
    void runGate(Gate gate);
    void nextGate();
    std::deque<Gate> gates_;
    bool gateRunning_ = false;
    std::map<std::string, std::uint64_t> closing_;  // tab id -> the task of its close step
    std::uint64_t closeTasks_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // cut when the delegate goes
};

}  // namespace corvane
