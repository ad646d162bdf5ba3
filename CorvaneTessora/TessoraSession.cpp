// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/TessoraSession.h"

#include "MediaPreview/PhotoFolder.h"
#include "diagnostics/EventLog.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "platform/Uuid.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace corvane {

namespace {

// stat follows links, and lstat is the fallback, so a dangling symbolic link still counts as
// existing. In that case isDirectory reads the link's own mode. isDirectory is written only when
// the path exists.
bool exists(const std::string& path, bool* isDirectory = nullptr) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 && ::lstat(path.c_str(), &info) != 0) return false;
    if (isDirectory) *isDirectory = S_ISDIR(info.st_mode);
    return true;
}

}  // namespace

TessoraSession::TessoraSession(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings,
                               std::shared_ptr<EventLog> events, QObject* parent)
    : QObject(parent), main_(main), settings_(std::move(settings)), events_(std::move(events)) {
    restore();
}

TessoraSession::~TessoraSession() = default;

// Example: with /a linked to /b and /b/x missing, realpath("/a/x") fails. The tail becomes "x",
// the head "/a" resolves to "/b", and the result is "/b/x". If nothing resolves down to "/", the
// standardized path is returned unchanged.
std::string TessoraSession::resolvedPath(const std::string& path) {
    std::string standard = platform::Paths::standardize(path);
    // Resolve the longest part that exists, so a missing folder inside a linked one still compares
    // equal to the same path written through the link.
    std::string head = standard;
    std::string tail;
    while (true) {
        char buffer[PATH_MAX];
        if (::realpath(head.c_str(), buffer)) {
            std::string resolved(buffer);
            return tail.empty() ? resolved : platform::Paths::join(resolved, tail);
        }
        if (head == "/" || head.empty()) return standard;
        const std::string name = platform::Paths::fileName(head);
        tail = tail.empty() ? name : platform::Paths::join(name, tail);
        head = platform::Paths::parent(head);
    }
}

// An existing directory opens as itself and an existing file opens its parent. A missing path that
// looks like a photo also opens its parent; any other missing path is taken as a folder.
std::string TessoraSession::folderToOpen(const std::string& path) {
    const std::string standard = platform::Paths::standardize(path);
    bool isDirectory = false;
    if (exists(standard, &isDirectory)) return isDirectory ? standard : platform::Paths::parent(standard);
    if (PhotoFolder::isPhoto(standard)) return platform::Paths::parent(standard);
    return standard;
}

// Runs from the constructor, so tabs_ is filled without tabsChanged. select still emits
// currentIDChanged when it picks a tab different from the starting id.
void TessoraSession::restore() {
    if (auto folders = settings_->strings(recentKey)) recentFolders_ = std::move(*folders);

    // Each stored tab is read by itself: one that cannot be read (damaged, or written by a newer
    // version) is left out and logged, and the others are kept, so it can never cost every tab.
    std::vector<FolderTab> restored;
    if (const auto text = settings_->json(tabsKey)) {
        platform::Json::Value stored;
        // Accepts the tabs stored either as a JSON array or as a string holding that array's JSON
        // text; the string is unwrapped once.
        if (platform::Json::parse(*text, stored) && stored.is_string()) {
            platform::Json::Value inner;
            if (platform::Json::parse(stored.get<std::string>(), inner)) stored = std::move(inner);
        }
        if (stored.is_array()) {
            for (std::size_t i = 0; i < stored.size(); ++i) {
                if (auto tab = FolderTab::fromJson(stored[i])) {
                    // Restored tabs always start at the grid with no start file, so a restart
                    // never reopens on a single photo.
                    tab->level = ViewerLevel::grid;
                    tab->startFile.reset();
                    restored.push_back(std::move(*tab));
                } else if (events_) {
                    events_->log(EventLog::Kind::error, "scheda non leggibile",
                                 {{"posizione", std::to_string(i)}, {"scheda", platform::Json::compact(stored[i])}});
                }
            }
        } else if (events_) {
            events_->log(EventLog::Kind::error, "schede non leggibili", {});
        }
    }
    tabs_ = std::move(restored);
    for (const FolderTab& tab : tabs_) restoredIDs_.insert(tab.id);

    std::optional<std::string> current;
    if (const auto stored = settings_->string(currentKey)) {
        if (const auto uuid = parseUuid(*stored)) {
            if (std::any_of(tabs_.begin(), tabs_.end(), [&](const FolderTab& tab) { return tab.id == *uuid; }))
                current = *uuid;
        }
    }
    // A stored current id that is missing, does not parse or names no restored tab falls back to
    // the last tab.
    if (!current && !tabs_.empty()) current = tabs_.back().id;
    select(current);
    if (this->current()) openCount_ = 1;
}

// Returns a copy of the tab. Gives nullopt when no id is selected or the id names no tab.
std::optional<FolderTab> TessoraSession::current() const {
    if (!currentID_) return std::nullopt;
    for (const FolderTab& tab : tabs_)
        if (tab.id == *currentID_) return tab;
    return std::nullopt;
}

// Saves on every call, even with the same id; currentIDChanged fires only on a real change.
void TessoraSession::select(std::optional<std::string> id) {
    const bool changed = id != currentID_;
    currentID_ = std::move(id);
    save();
    if (changed) emit currentIDChanged();
}

// An equal list is ignored and emits nothing. setTabs never saves by itself; its callers call
// save.
void TessoraSession::setTabs(std::vector<FolderTab> tabs) {
    if (tabs == tabs_) return;
    tabs_ = std::move(tabs);
    emit tabsChanged();
}

void TessoraSession::setOpenCount(std::int64_t count) {
    if (count == openCount_) return;
    openCount_ = count;
    emit openCountChanged();
}

void TessoraSession::setRecentFolders(std::vector<std::string> folders) {
    if (folders == recentFolders_) return;
    recentFolders_ = std::move(folders);
    emit recentFoldersChanged();
}

// open, closeMissingFolders and setIncludeSubfolders raise openCount_ by one in the same way, each
// emitting openCountChanged.
void TessoraSession::reload() { setOpenCount(openCount_ + 1); }

void TessoraSession::open(const std::string& path) {
    const std::string folder = folderToOpen(path);
    const std::string folderResolved = resolvedPath(folder);
    // A request is a folder request when its path resolves to the folder itself. A photo path
    // resolves to a file inside it, so it opens at the photo level with that file as the start.
    const bool folderRequest = resolvedPath(path) == folderResolved;
    const std::string photo = platform::Paths::standardize(path);

    // Tabs are matched by resolved folder, so the same folder reached through a link reuses its
    // tab.
    const auto existing = std::find_if(tabs_.begin(), tabs_.end(),
                                       [&](const FolderTab& tab) { return resolvedPath(tab.folder) == folderResolved; });
    if (existing != tabs_.end()) {
        const std::string id = existing->id;
        const std::size_t at = std::size_t(existing - tabs_.begin());
        if (!folderRequest) {
            // The existing tab gets the start file first and the photo level second, in two
            // setTabs calls that each emit tabsChanged.
            auto tabs = tabs_;
            tabs[at].startFile = photo;
            setTabs(tabs);
            tabs[at].level = ViewerLevel::photo;
            setTabs(std::move(tabs));
        }
        select(id);
    } else {
        FolderTab tab;
        tab.id = platform::Uuid::random();
        tab.folder = folder;
        tab.level = folderRequest ? ViewerLevel::grid : ViewerLevel::photo;
        if (!folderRequest) tab.startFile = photo;
        auto tabs = tabs_;
        tabs.push_back(tab);
        setTabs(std::move(tabs));
        select(tab.id);
    }
    setOpenCount(openCount_ + 1);

    // Any entry resolving to the same folder is dropped and the folder is appended last. When the
    // list is over recentLimit, the oldest entries at the front are erased.
    std::vector<std::string> recent;
    for (const std::string& entry : recentFolders_)
        if (resolvedPath(entry) != folderResolved) recent.push_back(entry);
    recent.push_back(folder);
    if (recent.size() > recentLimit) recent.erase(recent.begin(), recent.end() - recentLimit);
    setRecentFolders(std::move(recent));
    settings_->setStrings(recentKey, recentFolders_);
    save();
}

void TessoraSession::close(const std::string& id) {
    const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const FolderTab& tab) { return tab.id == id; });
    if (it == tabs_.end()) return;
    // Without a beforeClose hook the tab is removed at once. Otherwise removal happens only if the
    // hook calls the continuation, and the QPointer keeps a late call from touching a destroyed
    // session.
    if (!beforeClose) {
        remove(id);
        return;
    }
    QPointer<TessoraSession> self(this);
    beforeClose(*it, [self, id] {
        if (self) self->remove(id);
    });
}

void TessoraSession::remove(const std::string& id) {
    const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const FolderTab& tab) { return tab.id == id; });
    if (it == tabs_.end()) return;
    const std::size_t at = std::size_t(it - tabs_.begin());
    const bool wasCurrent = currentID_ == id;
    auto tabs = tabs_;
    tabs.erase(tabs.begin() + std::ptrdiff_t(at));
    setTabs(std::move(tabs));
    // When the current tab closes, the tab now at the same position becomes current, or the last
    // one if it was last. Example: closing index 2 of 3 selects the new index 1.
    if (wasCurrent) {
        if (tabs_.empty()) select(std::nullopt);
        else select(tabs_[std::min(at, tabs_.size() - 1)].id);
    } else {
        // select saves by itself, so only this branch needs an explicit save.
        save();
    }
}

// Offsets index the tabs before the move, and only staying tabs before toOffset advance the
// insertion point; moved tabs keep their relative order. Example: with A B C D and {0} moved to 3,
// staying is B C D and insertAt is 2, giving B C A D.
void TessoraSession::moveTabs(const std::set<std::size_t>& fromOffsets, std::size_t toOffset) {
    std::vector<FolderTab> moving;
    std::vector<FolderTab> staying;
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (fromOffsets.count(i)) {
            moving.push_back(tabs_[i]);
        } else {
            if (i < toOffset) ++insertAt;
            staying.push_back(tabs_[i]);
        }
    }
    staying.insert(staying.begin() + std::ptrdiff_t(std::min(insertAt, staying.size())), moving.begin(), moving.end());
    setTabs(std::move(staying));
    save();
}

// The folders are checked on a background task from a snapshot of ids and folders; the result is
// applied on the main dispatcher.
void TessoraSession::closeMissingFolders(std::function<void()> done) {
    std::vector<std::pair<std::string, std::string>> noted;
    for (const FolderTab& tab : tabs_) noted.emplace_back(tab.id, tab.folder);
    std::weak_ptr<int> alive = alive_;
    platform::Dispatcher::Handle main = main_.handle();
    TessoraSession* self = this;
    platform::TaskPool::background().submit([noted = std::move(noted), alive, main, self, done = std::move(done)]() mutable {
        std::set<std::string> missing;
        for (const auto& [id, folder] : noted)
            if (!exists(folder)) missing.insert(folder);
        main.post([noted = std::move(noted), missing = std::move(missing), alive, self, done = std::move(done)] {
            // The session holds alive_. If the session is destroyed before this runs, the lock is
            // null and the post returns without calling done.
            if (!alive.lock()) return;
            std::set<std::string> gone;
            for (const auto& [id, folder] : noted)
                if (missing.count(folder)) gone.insert(id);
            auto tabs = self->tabs_;
            const std::size_t before = tabs.size();
            std::erase_if(tabs, [&](const FolderTab& tab) { return gone.count(tab.id) > 0; });
            if (tabs.size() != before) {
                self->setTabs(std::move(tabs));
                if (!self->current()) {
                    // The current id is set directly rather than through select; the save follows
                    // below.
                    self->currentID_ =
                        self->tabs_.empty() ? std::nullopt : std::optional<std::string>(self->tabs_.back().id);
                    emit self->currentIDChanged();
                }
                self->setOpenCount(self->openCount_ + 1);
                self->save();
            }
            // done runs whether or not any tab was removed.
            if (done) done();
        });
    });
}

void TessoraSession::setIncludeSubfolders(bool on) {
    // Returns early only when the current tab already has this value. With no current tab,
    // updateCurrent does nothing, but openCount_ is still raised.
    if (const auto tab = current(); tab && tab->includeSubfolders == on) return;
    updateIncludeSubfolders(on);
    setOpenCount(openCount_ + 1);
}

void TessoraSession::selectAdjacentTab(int offset) {
    if (tabs_.empty()) return;
    std::int64_t i = 0;
    for (std::size_t k = 0; k < tabs_.size(); ++k)
        if (currentID_ && tabs_[k].id == *currentID_) i = std::int64_t(k);
    const auto n = std::int64_t(tabs_.size());
    // Wraps both ways. Example: with 3 tabs and the current at index 0, an offset of -1 gives ((-1
    // % 3) + 3) % 3 = 2. A missing current id counts as index 0.
    const std::int64_t next = ((i + offset) % n + n) % n;
    select(tabs_[std::size_t(next)].id);
}

void TessoraSession::selectTabNumber(int n) {
    if (tabs_.empty() || n <= 0) return;
    // 9 or more means the last tab. A number past the count selects the current id again, which
    // saves but emits no signal.
    if (n >= 9) select(tabs_.back().id);
    else if (std::size_t(n) <= tabs_.size()) select(tabs_[std::size_t(n - 1)].id);
    else select(currentID_);
}

template <typename Change>
void TessoraSession::updateCurrent(Change&& change) {
    if (!currentID_) return;
    const auto it = std::find_if(tabs_.begin(), tabs_.end(), [&](const FolderTab& tab) { return tab.id == *currentID_; });
    if (it == tabs_.end()) return;
    FolderTab copy = *it;
    change(copy);
    if (copy == *it) return;
    auto tabs = tabs_;
    tabs[std::size_t(it - tabs_.begin())] = std::move(copy);
    setTabs(std::move(tabs));
    save();
}

void TessoraSession::updateSelected(std::int64_t index) {
    updateCurrent([&](FolderTab& tab) {
        tab.selected = index;
        // A new selection drops the start file, so the tab no longer opens on that photo.
        tab.startFile.reset();
    });
}

void TessoraSession::updateLevel(ViewerLevel level) {
    updateCurrent([&](FolderTab& tab) { tab.level = level; });
}

void TessoraSession::updateOrder(const PhotoOrder& order) {
    updateCurrent([&](FolderTab& tab) { tab.order = order; });
}

void TessoraSession::updateIncludeSubfolders(bool on) {
    updateCurrent([&](FolderTab& tab) {
        tab.includeSubfolders = on;
        // Switching subfolders resets the selection to index 0 and drops the start file.
        tab.selected = 0;
        tab.startFile.reset();
    });
}

// At the photo level the tab steps back to the grid. At the grid level it is closed through close,
// so with a beforeClose hook closedTab can be returned before the tab is actually gone.
StepBackOutcome TessoraSession::stepBack() {
    const auto tab = current();
    if (!tab) return StepBackOutcome::noTab;
    if (tab->level == ViewerLevel::photo) {
        updateLevel(ViewerLevel::grid);
        return StepBackOutcome::wentToGrid;
    }
    close(tab->id);
    return StepBackOutcome::closedTab;
}

void TessoraSession::save() {
    platform::Json::Value array = platform::Json::Value::array();
    for (const FolderTab& tab : tabs_) array.push_back(tab.toJson());
    // If writing the JSON fails, the stored tabs are removed rather than left as they were.
    if (!settings_->setJson(tabsKey, platform::Json::compact(array))) settings_->remove(tabsKey);
    if (currentID_) settings_->setString(currentKey, *currentID_);
    else settings_->remove(currentKey);
}

}  // namespace corvane
