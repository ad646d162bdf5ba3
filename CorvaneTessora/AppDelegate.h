// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/PhotoNotice.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

class AppUpdater;
class BetaReporter;
class BodyClock;
class CloseGate;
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

    // What stands in front of closing a tab and of ending the run (the rejects questions, the moves,
    // the last sidecar writes), pointed at the rejects model and the sidecar sync.
    CloseGate& closeGate() const { return *closeGate_; }
    // The session's tab-close hook: the close goes on once the tab's rejects step has had its turn.
    void closeTabGate(const FolderTab& tab, std::function<void()> proceed);
    // The quit paths (see `CloseGate`): a person's, which may ask the rejects questions first, and
    // the one when nobody may be there to answer (a termination signal). `terminate` ends the run.
    // True when it terminated at once.
    bool shouldTerminate(std::function<void()> terminate);
    void quitWithoutAsking(std::function<void()> terminate);
    bool isTerminating() const;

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
    std::unique_ptr<CloseGate> closeGate_;
    bool marksLoaded_ = false;
    bool isReady_ = false;
    std::vector<std::string> pending_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // cut when the delegate goes
};

}  // namespace corvane
