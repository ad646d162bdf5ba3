// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/CloseGate.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/AppUpdater.h"
#include "CorvaneAppKit/UpdaterController.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/LevelAdapters.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "photo-info/CaptureTime.h"
#include "platform/TimeZone.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/clocks/ClockProposalModel.h"
#include "CorvaneTessora/clocks/SceneComparers.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/DiscardModel.h"
#include "CorvaneTessora/cull/DiscardQuestion.h"
#include "CorvaneTessora/cull/SideHistory.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CorvaneTessora/stacks/StackKeywordSync.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "sequences/MakerNoteBracket.h"
#include "sequences/StackEditsStore.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/PreviewCache.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "photo-info/PhotoDetails.h"
#include "platform/MountWatcher.h"
#include "CorvaneTessora/navigation/NavigatorModel.h"
#include "CorvaneTessora/navigation/UDisks.h"
#include "navigator/Volumes.h"

#include <algorithm>
#include <cstdlib>
#include "MediaPreview/DecodeObserver.h"
#include "diagnostics/CrashContext.h"
#include "diagnostics/BetaReporter.h"
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "CorvaneAppKit/BrandMark.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/SystemInfo.h"

#include <QApplication>

namespace corvane {

namespace {
// The CORVANE_VERSION macro when the build defines it, otherwise "?".
constexpr const char* applicationVersion() {
#ifdef CORVANE_VERSION
    return CORVANE_VERSION;
#else
    return "?";
#endif
}

// Returns none when CORVANE_BUILD is undefined or defined as empty. So an empty build number never
// reaches the version text or the splash property.
std::optional<std::string_view> buildNumber() {
#ifdef CORVANE_BUILD
    if (std::string_view(CORVANE_BUILD).empty()) return std::nullopt;
    return CORVANE_BUILD;
#else
    return std::nullopt;
#endif
}
}  // namespace

namespace {

// The stack model's edits as steps of the window's one undo history.
class StackHistory final : public SideHistory {
public:
    // Adapts the stack model to the window's shared history. The step callback is stored on the
    // model itself, and undo and redo are forwarded. It keeps only a reference, so stacks()
    // creates it right after the model it wraps.
    explicit StackHistory(StackModel& stacks) : stacks_(stacks) {}
    void setOnStep(std::function<void()> onStep) override { stacks_.onStep = std::move(onStep); }
    void undo() override { stacks_.undo(); }
    void redo() override { stacks_.redo(); }

private:
    StackModel& stacks_;
};

}  // namespace

// The reporter's version text, built from the version macro and the optional build number.
std::string AppDelegate::versionText() { return BetaReport::versionText(applicationVersion(), buildNumber()); }

AppDelegate::AppDelegate(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings, Readers readers)
    : main_(main), settings_(std::move(settings)), readers_(std::move(readers)) {
    // A reader the caller leaves empty gets the standard one. The quick reader reads the capture
    // time in the current system zone.
    if (!readers_.details) readers_.details = [](const std::string& path) { return readPhotoDetails(path); };
    if (!readers_.quick)
        readers_.quick = [](const std::string& path) { return CaptureTime::read(path, platform::TimeZone::current()); };
    // The kit's splash reads the build number from the application, as the About box shows it.
    if (const auto build = buildNumber(); build && QCoreApplication::instance())
        QCoreApplication::instance()->setProperty(SplashScreen::buildProperty, QString::fromUtf8(build->data(), qsizetype(build->size())));
    // The problem reporter is the first model: the others may write into its diary.
    const AppIdentity& identity = AppIdentity::tessora();
    reporter_ = std::make_unique<BetaReporter>(
        BetaReporter::Setup{identity.name, identity.betaDirectory(), versionText(), settings_, nullptr});
    const std::string name(platform::AppFolders::applicationName);
    eventLog_ = std::make_shared<EventLog>(EventLog::defaultFile(name), name, applicationVersion(), eventLogLimit);
    // The hook holds only a weak pointer to the event log. It does not keep the log alive and
    // writes only while the log still exists.
    settingsFailures_ = settings_->onWriteFailure([log = std::weak_ptr<EventLog>(eventLog_)](const platform::Status& status) {
        if (const auto events = log.lock())
            events->log(EventLog::Kind::error, "impostazioni non salvate", {{"errore", status.message}});
    });
    session_ = std::make_unique<TessoraSession>(main_, settings_, eventLog_);
    cullStore_ = std::make_unique<CullStore>(CullDiary::standard(eventLog_));
    inspector_ = std::make_unique<InspectorModel>(readers_.details, InspectorModel::defaultSettle, main_, settings_);
    discards_ = std::make_unique<DiscardModel>(*cullStore_, DiscardJournal::standard(), DiscardMover::desktopTrash(),
                                               settings_, main_, eventLog_.get());
    // Both hooks look up the active window at the moment they run, not at construction.
    discards_->ask = [](const DiscardQuestion& question) {
        return DiscardQuestionDialog::ask(question, QApplication::activeWindow());
    };
    discards_->report = [](const QString& title, const QString& message) {
        DiscardQuestionDialog::showReport(title, message, QApplication::activeWindow());
    };
    DiscardModel* discards = discards_.get();
    // Maps a tab to the discard model's folder key: its folder plus the include-subfolders flag.
    // Every close-gate reject hook uses this same key.
    auto folderOf = [](const FolderTab& tab) { return DiscardModel::Folder{tab.folder, tab.includeSubfolders}; };
    closeGate_ = std::make_unique<CloseGate>(main_, *session_);
    CloseGate::Rejects& rejects = closeGate_->rejects;
    // These hooks capture a raw pointer to the discard model, not the owning pointer. The close
    // gate is built just before them so that its Rejects block can be filled.
    rejects.mayNeedQuestion = [discards, folderOf](const FolderTab& tab) { return discards->mayNeedQuestion(folderOf(tab)); };
    rejects.needsQuestion = [discards, folderOf](const FolderTab& tab, std::function<void(bool)> done) {
        discards->needsQuestion(folderOf(tab), std::move(done));
    };
    rejects.offer = [discards, folderOf](const FolderTab& tab, std::function<void()> done) {
        discards->offer(folderOf(tab), std::move(done));
    };
    rejects.running = [discards] { return discards->running(); };
    rejects.waitUntilIdle = [discards](std::function<void()> done) { discards->waitUntilIdle(std::move(done)); };
    rejects.stopAsking = [discards] { discards->stopAsking(); };
    // A weak copy of the delegate's liveness token. Callbacks stored in longer-lived models check
    // it before calling back into this object.
    std::weak_ptr<int> alive = alive_;
    discards_->onMoved = [this, alive](const std::string& folder) {
        if (alive.lock()) reloadAfterMove(folder);
    };
    // Every tab close in the session passes through the close gate, which may ask about rejects or
    // wait for sidecars before calling proceed.
    session_->beforeClose = [this, alive](const FolderTab& tab, std::function<void()> proceed) {
        if (alive.lock()) closeTabGate(tab, std::move(proceed));
    };
}

// The callbacks that capture this are removed first. The coordinator goes before the cull
// controller it was attached to. The controller is then detached from stacks, clock and discards
// before it is reset. The grid and viewer go last, because the controller was built from them.
AppDelegate::~AppDelegate() {
    // Hooks into the models go first, then the models in the reverse order of their making.
    if (grid_) grid_->onThumbnail = nullptr;
    if (viewer_) viewer_->onShownImage = nullptr;
    if (stacks_) stacks_->onSettled = nullptr;
    coordinator_.reset();
    if (cull_) cull_->setStacks(nullptr);
    if (cull_) cull_->setClock(nullptr);
    if (cull_) cull_->setDiscards(nullptr);
    cull_.reset();
    grid_.reset();
    viewer_.reset();
}

// The updater takes ownership of the controller it is given.
void AppDelegate::startUpdater(std::unique_ptr<UpdaterController> controller) {
    updater_ = std::make_unique<AppUpdater>(std::move(controller));
}

PhotoLayerView& AppDelegate::photoView() {
    // Made on first use, like the viewer, mounts, navigator, grid and the other models below.
    // Later calls return the same object.
    if (!photoView_) photoView_ = std::make_unique<PhotoLayerView>();
    return *photoView_;
}

ViewerController& AppDelegate::viewer() {
    if (!viewer_) {
        // Decoder settings are read from the settings only here. The grid's decoder shares this
        // object, which is why grid() calls viewer() first.
        decoderSettings_ = DecoderSettings::fromSettings(*settings_);
        ViewerController::Options options;
        options.mounts = &mounts();
        viewer_ = std::make_unique<ViewerController>(photoView(), decoderSettings_, *eventLog_, main_,
                                                     zoomStartPercent(*settings_), options);
    }
    return *viewer_;
}

platform::MountWatcher& AppDelegate::mounts() {
    if (!mounts_) mounts_ = std::make_unique<platform::MountWatcher>(main_);
    return *mounts_;
}

NavigatorModel& AppDelegate::navigator() {
    if (!navigator_) {
        NavigatorModel::Options options;
        options.mounts = &mounts();
        options.listVolumes = [] {
            // The volume list is rooted at HOME when it is set and not empty, and at "/"
            // otherwise.
            const char* home = std::getenv("HOME");
            return Volumes::list(home && *home ? home : "/", platform::MountTable::current(), &UDisks::factsOf);
        };
        navigator_ = std::make_unique<NavigatorModel>(main_, settings_, std::move(options));
    }
    return *navigator_;
}

GridController& AppDelegate::grid() {
    if (!grid_) {
        viewer();  // one decoder settings object, one hardware-acceleration switch
        // The thumbnail cache's budget comes from the machine's physical memory.
        auto cache = std::make_shared<PreviewCache>(ThumbnailLoader::cacheBudget(platform::SystemInfo::physicalMemory()));
        auto loader = std::make_shared<ThumbnailLoader>(cache, std::make_shared<PreviewDecoder>(decoderSettings_),
                                                        ThumbnailLoader::defaultConcurrency, main_);
        grid_ = std::make_unique<GridController>(loader, settings_);
    }
    return *grid_;
}

CullController& AppDelegate::cull() {
    if (!cull_) {
        GridController& g = grid();
        ViewerController& v = viewer();
        TessoraSession* session = session_.get();
        // The level provider asks the session afresh on each call. It returns the current tab's
        // level, or none when no tab is open. It holds a raw pointer to the session.
        cull_ = std::make_unique<CullController>(
            *cullStore_,
            [session]() -> std::optional<ViewerLevel> {
                if (const auto tab = session->current()) return tab->level;
                return std::nullopt;
            },
            g, v, settings_, main_);
    }
    return *cull_;
}

LevelCoordinator& AppDelegate::coordinator() {
    if (!coordinator_) {
        ViewerController& v = viewer();
        GridController& g = grid();
        // The coordinator needs the session, adapters around the viewer and grid, the search index
        // and the browse state. The index gets the quick capture-time reader after construction.
        // Stacks are attached last; stacks() creates them if needed.
        index_ = std::make_unique<SearchIndex>(main_, readers_.details, 20'000);
        index_->quickRead = readers_.quick;
        browse_ = std::make_unique<BrowseModel>();
        gridAdapter_ = std::make_unique<GridAdapter>(g);
        viewerAdapter_ = std::make_unique<ViewerAdapter>(v);
        coordinator_ = std::make_unique<LevelCoordinator>(*session_, *viewerAdapter_, *gridAdapter_, *index_, *browse_);
        coordinator_->attachStacks(stacks());
    }
    return *coordinator_;
}

StackModel& AppDelegate::stacks() {
    if (!stacks_) {
        // Panoramas are compared with the shared scene comparer of the file list (the camera clocks use
        // the same one); the analysis lets its decoded images go once it is done with them.
        StackAnalysis::SceneSource scenes = [](const std::vector<std::string>& files) -> std::shared_ptr<SceneComparing> {
            return SceneComparers::shared().comparer(files, {});
        };
        stacks_ = std::make_unique<StackModel>(
            settings_, StackEditsStore::standard(eventLog_),
            [](const std::string& file) { return MakerNoteBracket::read(file); }, std::move(scenes), main_, nullptr);
        stackHistory_ = std::make_unique<StackHistory>(*stacks_);
    }
    return *stacks_;
}

// Unlike coordinator(), this never creates the coordinator. It returns none until something else
// has built it.
std::optional<std::pair<std::string, std::vector<PhotoStack>>> AppDelegate::keywordStacks() const {
    if (!coordinator_) return std::nullopt;
    return coordinator_->keywordStacks();
}

BodyClock& AppDelegate::bodyClock() {
    if (!bodyClock_) {
        // The clock learns its camera names from the settings when it is made.
        bodyClock_ = std::make_unique<BodyClock>(CameraBodiesFile::standard(eventLog_));
        bodyClock_->setCameraNames(settings_);
    }
    return *bodyClock_;
}

ClockProposalModel& AppDelegate::clockProposals() {
    if (!clockProposals_) {
        // Proposals are stored under the application support folder, in "Clock Proposals".
        ClockProposalStore store{platform::Paths::join(platform::AppFolders::applicationSupport(), "Clock Proposals")};
        clockProposals_ = std::make_unique<ClockProposalModel>(store, analyzeClocks, main_);
    }
    return *clockProposals_;
}

void AppDelegate::willFinishLaunching() {
    // The problem reporter is installed before launch completes, so later failures are covered.
    // The decode observer runs its two callbacks on decoding threads.
    reporter_->install();
    // A crash report names the photos being decoded at that moment; these run on decoding threads
    // and touch only the crash context, which guards itself.
    DecodeObserver::install([](const std::string& path) { CrashContext::push(path); },
                            [](const std::string& path) { CrashContext::remove(path); });
}

void AppDelegate::didFinishLaunching() {
    // The sidecar sync is made only once. Its counts, sending state and flush are then exposed to
    // the close gate, which waits on them before a tab or the app closes.
    if (!sidecars_) {
        sidecars_ = std::make_unique<SidecarSync>(*cullStore_, *eventLog_, settings_, main_);
        sidecars_->keepUnwrittenIn(UnwrittenSidecarsFile::standard());
        SidecarSync* sync = sidecars_.get();
        CloseGate::Sidecars& gate = closeGate_->sidecars;
        gate.pending = [sync] { return int(sync->pending()); };
        gate.sending = [sync] { return sync->sending(); };
        gate.flush = [sync](std::function<void()> done) { sync->flush(std::move(done)); };
    }
    // The models of the window and their wiring, in this order.
    CullController& controller = cull();
    LevelCoordinator& shown = coordinator();
    shown.attachCull(controller);
    shown.attachClocks(&bodyClock(), &clockProposals());
    // The bodies of every folder shown teach the clock their cameras, for the Settings window.
    QObject::connect(&clockProposals(), &ClockProposalModel::changed, &bodyClock(), [this] {
        std::vector<PhotoDetails> photos;
        for (const ClockBody& body : clockProposals().bodies()) photos.push_back(body.details);
        bodyClock().noteCameras(photos);
    });
    controller.setClock(&bodyClock());
    // Calling stacks() makes sure the stack history exists, since it is created with the stack
    // model. Its pointer is taken on the next line.
    stacks();
    controller.setStacks(stackHistory_.get());
    LevelCoordinator* coordinatorOfClocks = &shown;
    controller.alignTime = [coordinatorOfClocks] { coordinatorOfClocks->alignTime(); };
    SidecarSync* sync = sidecars_.get();
    // Mark changes go to the sidecar sync. Showing a folder reads that folder's sidecars.
    controller.onMarksChanged = [sync](const CullChange& change) { sync->marksChanged(change); };
    shown.onShow = [sync](const PhotoFolder& folder) { sync->readSidecars(folder.files, folder.folder); };
    // A new image of the active photo may give the inspector its histogram.
    std::weak_ptr<int> alive = alive_;
    // Its condition too: a failed decode is a delivery as well.
    grid().onThumbnail = [this, alive](int index) {
        // Acts only on the thumbnail of the grid's selected photo, and only while the delegate and
        // grid exist. The condition is refreshed before the histogram request.
        if (!alive.lock() || !grid_ || index != grid_->selected()) return;
        inspector_->refreshCondition();
        inspector_->requestHistogram();
    };
    viewer().onShownImage = [this, alive] {
        if (alive.lock()) inspector_->requestHistogram();
    };
    QObject::connect(&viewer(), &ViewerController::conditionChanged, inspector_.get(), &InspectorModel::refreshCondition);
    // Reject moves are steps of the one undo history; no sidecar write touches a file while it moves.
    controller.setDiscards(discards_.get());
    // Sidecar writes are flushed before a move is planned. Before the move, writes for the moving
    // files are suspended. Afterwards they resume with each file's new home.
    discards_->beforePlan = [sync](std::function<void()> done) { sync->flush(std::move(done)); };
    discards_->beforeMove = [sync](const std::vector<std::string>& files, std::function<void()> done) {
        sync->suspend(files, std::move(done));
    };
    discards_->afterMove = [sync](const std::vector<std::string>& files, const std::vector<std::string>& home,
                                  std::function<void()> done) { sync->resume(files, home, std::move(done)); };
    // The journal tells where set-aside photos are, so that one whose set-aside file is gone stops
    // being owed.
    // It also learns of the program's own writes into sidecars set aside (a photo marked where it
    // was set aside), so that bringing them back finds them as written rather than changed.
    if (const std::shared_ptr<DiscardJournal> journal = discards_->journal()) {
        sync->setAsidePlaces = [journal] { return journal->setAsidePlaces(); };
        sync->writer().setOnReplaced(
            [journal](const std::string& photo, const std::string& sidecar) { journal->recordWrite(photo, sidecar); });
    }
    CullController* marks = &controller;
    // Once the sync adopts files, the cull controller re-reads its file list. The set of names
    // passed in is not used.
    sync->onAdopted = [marks](const std::unordered_set<std::string>&) { marks->refreshFiles(); };
    // The stack keywords follow the shown folder's stacks each time they settle, while the option is on.
    if (!keywords_) keywords_ = std::make_unique<StackKeywordSync>(*sync, StackKeywordSync::standardStore(), settings_, eventLog_.get());
    keywords_->current = [this, alive]() -> std::optional<StackKeywordSync::Shown> {
        if (!alive.lock()) return std::nullopt;
        auto shownStacks = keywordStacks();
        if (!shownStacks) return std::nullopt;
        return StackKeywordSync::Shown{std::move(shownStacks->first), std::move(shownStacks->second)};
    };
    StackKeywordSync* keywords = keywords_.get();
    // Each time stack analysis settles, the shown folder's stack keywords are synced again.
    stacks().onSettled = [alive, keywords] {
        if (alive.lock()) keywords->syncCurrent();
    };
    // The detail key names the system version field that the maker's log readers already expect.
    eventLog_->log(EventLog::Kind::launch, "avvio", {{"macOS", platform::SystemInfo::systemVersion()}});
    // The diary load is posted, so it starts after this method returns. When it finishes, the cull
    // controller refreshes only if it already exists, and the sidecars are told the marks are
    // known.
    main_.post([this] {
        cullStore_->loadDiary(main_, [this] {
            marksLoaded_ = true;
            if (cull_) cull_->refreshFiles();
            // Photos whose sidecars still lack their marks can be sent again now that the marks are known.
            if (sidecars_) sidecars_->marksLoaded();
        });
    });
}

void AppDelegate::willTerminate() {
    // The end waits for the background work under way, and a folder's stack and clock analyses can
    // take many seconds: they stop here (the next showing of the folder analyses it again).
    if (stacks_) stacks_->cancel();
    // Settings are flushed after the analyses are cancelled, and the reporter is told of the end
    // last.
    if (clockProposals_) clockProposals_->cancel();
    settings_->flush();
    reporter_->didTerminate();
}

std::optional<platform::Image> AppDelegate::currentImage() const {
    const auto tab = session_->current();
    if (!tab) return std::nullopt;
    // At the photo level this is the viewer's shown image. Otherwise it is the grid's cached
    // thumbnail of the selected photo. It returns none when no tab is open, when the needed
    // controller was never built, or when the selection lies outside the grid.
    if (tab->level == ViewerLevel::photo) {
        if (viewer_ && viewer_->shownImage()) return viewer_->shownImage()->image;
        return std::nullopt;
    }
    if (!grid_ || !grid_->contains(grid_->selected())) return std::nullopt;
    if (auto thumbnail = grid_->loader()->cachedThumbnail(grid_->selected(), 1)) return thumbnail->image;
    return std::nullopt;
}

PhotoCondition AppDelegate::currentCondition() const {
    const auto tab = session_->current();
    // Any case with nothing to ask falls back to whole.
    if (!tab) return PhotoCondition::whole;
    if (tab->level == ViewerLevel::photo) return viewer_ ? viewer_->condition() : PhotoCondition::whole;
    return grid_ ? grid_->condition(grid_->selected()) : PhotoCondition::whole;
}

std::optional<std::string> AppDelegate::reportDetails() const {
    // The report states only that a folder is open; no path is included.
    if (session_->current()) return std::string("A folder is open");
    return std::nullopt;
}

void AppDelegate::openURLs(const std::vector<std::string>& paths) {
    // Paths queue until markReady. Two calls with 1 and then 2 paths made before ready lead to one
    // open of all 3. A moved-from vector is valid but unspecified, so clear() makes sure it is
    // empty.
    pending_.insert(pending_.end(), paths.begin(), paths.end());
    if (!isReady_ || pending_.empty()) return;
    auto batch = std::move(pending_);
    pending_.clear();
    open(batch);
}

void AppDelegate::markReady() {
    isReady_ = true;
    // An empty call only drains whatever queued before ready.
    openURLs({});
}

bool AppDelegate::canMoveRejected() const {
    const auto tab = session_->current();
    // True only when the current tab's folder key has rejected photos.
    return tab && !discards_->rejectedPaths({tab->folder, tab->includeSubfolders}).empty();
}

void AppDelegate::moveRejected() {
    if (const auto tab = session_->current()) discards_->moveRejected({tab->folder, tab->includeSubfolders});
}

std::optional<std::string> AppDelegate::restoreFolder() const {
    if (const auto tab = session_->current()) {
        // The current tab's standardized folder wins when the discard model has pending photos
        // there. Otherwise it falls back to the last moved folder, which may be none.
        const std::string shown = platform::Paths::standardize(tab->folder);
        if (discards_->pendingFolders().contains(shown)) return shown;
    }
    return discards_->lastMovedFolder();
}

bool AppDelegate::canRestoreRejects() const { return restoreFolder().has_value(); }

void AppDelegate::restoreRejects() {
    const auto folder = restoreFolder();
    if (!folder) return;
    const auto tab = session_->current();
    // Whether the folder is shown is decided before the restore starts. After the photos come
    // back, a folder no tab showed is opened, unless the app is terminating or the delegate is
    // gone.
    const bool shown = tab && platform::Paths::standardize(tab->folder) == *folder;
    std::weak_ptr<int> alive = alive_;
    discards_->restoreMoved(*folder, [this, alive, folder = *folder, shown] {
        // The photos came back into a folder no tab shows: the folder comes back with them.
        if (alive.lock() && !shown && !closeGate_->isTerminating()) session_->open(folder);
    });
}

void AppDelegate::closeTabGate(const FolderTab& tab, std::function<void()> proceed) {
    closeGate_->closeTab(tab, std::move(proceed));
}

bool AppDelegate::shouldTerminate(std::function<void()> terminate) { return closeGate_->shouldTerminate(std::move(terminate)); }

void AppDelegate::quitWithoutAsking(std::function<void()> terminate) { closeGate_->quitWithoutAsking(std::move(terminate)); }

bool AppDelegate::isTerminating() const { return closeGate_->isTerminating(); }

void AppDelegate::reloadAfterMove(const std::string& moved) {
    const auto tab = session_->current();
    // Moves at quit need no new listing: the window is about to go, and a load started now would
    // only race the shutdown.
    if (!tab || closeGate_->isTerminating()) return;
    // Both paths are standardized so differently written paths compare equal. The session reloads
    // when either folder lies under the other, for example a shown /a with a move in /a/b. The
    // cull file list is refreshed either way.
    const std::string shown = platform::Paths::standardize(tab->folder);
    const std::string folder = platform::Paths::standardize(moved);
    if (platform::Paths::isUnder(shown, folder) || platform::Paths::isUnder(folder, shown)) session_->reload();
    if (cull_) cull_->refreshFiles();
}

}  // namespace corvane
