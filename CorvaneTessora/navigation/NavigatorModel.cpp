// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/NavigatorModel.h"

#include "navigator/FolderKey.h"
#include "navigator/FolderListing.h"
#include "navigator/Volumes.h"
#include "platform/Dispatcher.h"
#include "platform/MountWatcher.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"

#include <algorithm>

namespace corvane {

// The defaults are filled in before anything else, because the first `refreshVolumes` at the end
// and every later listing call `options_.listing`, `listVolumes` and `background` without checking
// them.
NavigatorModel::NavigatorModel(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings,
                               Options options, QObject* parent)
    : QObject(parent), main_(main), options_(std::move(options)), favorites_(std::move(settings)) {
    // An option left empty falls back to the real platform call, so tests can inject any one of
    // the three and keep the others.
    if (!options_.listing) options_.listing = [](const std::string& folder) { return FolderListing::subfolders(folder); };
    if (!options_.listVolumes) options_.listVolumes = [] { return Volumes::list(); };
    if (!options_.background)
        options_.background = [](std::function<void()> work) { platform::TaskPool::background().submit(std::move(work)); };
    // A mount, an unmount or a remount (a new label) lists the volumes again.
    if (options_.mounts) mountChanges_ = options_.mounts->onChange([this] { refreshVolumes(); });
    // This runs last, after the defaults are in place; without a mount watcher it is the only
    // volume listing the model ever makes.
    refreshVolumes();
}

NavigatorModel::~NavigatorModel() = default;

void NavigatorModel::refreshVolumes() {
    // The weak copy outlives the model. Once `alive_` goes with the model, a post still queued
    // sees it expired and returns without touching `this`.
    std::weak_ptr<int> alive = alive_;
    // `list` and `main` are captured by value, so the worker reads nothing through `this` while
    // the model may be going away.
    options_.background([this, alive, list = options_.listVolumes, main = main_.handle()] {
        auto fresh = list();
        // A volume's identity resolves its links, which waits on a share that stopped answering:
        // worked out here, with the list, never on the main thread.
        std::vector<std::string> ids;
        for (const auto& volume : fresh) ids.push_back(volume.id());
        main.post([this, alive, fresh = std::move(fresh), ids = std::move(ids)]() mutable {
            if (alive.expired()) return;
            // Read after the wait: another refresh may have landed meanwhile.
            std::vector<std::string> vanished;
            // Vanished volumes are the previous ids missing from the new list. For example, old
            // {A, B} and new {A} gives {B}, so B's cached listings and those below it are dropped.
            for (const auto& old : volumeIds_)
                if (std::find(ids.begin(), ids.end(), old) == ids.end()) vanished.push_back(old);
            volumeIds_ = std::move(ids);
            // `volumesChanged` fires only on a real difference, so a refresh that finds the same
            // volumes does not rebuild the sidebar.
            if (fresh != volumes_) {
                volumes_ = std::move(fresh);
                emit volumesChanged();
            }
            if (!vanished.empty()) dropChildren(vanished);
        });
    });
}

void NavigatorModel::loadChildren(const std::string& folder) {
    const std::string path = platform::Paths::standardize(folder);
    // A folder already in flight or already cached is never listed twice in a run; only
    // `dropChildren` can make it listable again.
    if (loading_.count(path)) return;
    if (const auto key = keys_.find(path); key != keys_.end() && children_.count(key->second)) return;
    loading_.insert(path);
    emit loadingChanged();
    std::weak_ptr<int> alive = alive_;
    options_.background([this, alive, path, folder, listing = options_.listing, main = main_.handle()] {
        // The folder key is worked out on the worker, beside the listing, and carried back so the
        // main thread only stores it.
        std::string key = FolderKey::key(folder);
        auto listed = listing(folder);
        main.post([this, alive, path, key = std::move(key), listed = std::move(listed)]() mutable {
            if (alive.expired()) return;
            loading_.erase(path);
            keys_[path] = key;
            // A failed listing (none) is cached as an empty list, so an unreadable folder is not
            // retried until its key is dropped.
            children_[key] = listed ? std::move(*listed) : std::vector<std::string>{};
            emit loadingChanged();
            emit childrenChanged();
        });
    });
}

const std::vector<std::string>* NavigatorModel::childrenOf(const std::string& folder) const {
    const auto key = keys_.find(platform::Paths::standardize(folder));
    if (key == keys_.end()) return nullptr;
    const auto found = children_.find(key->second);
    return found == children_.end() ? nullptr : &found->second;
}

bool NavigatorModel::isLoading(const std::string& folder) const {
    return loading_.count(platform::Paths::standardize(folder)) > 0;
}

void NavigatorModel::dropChildren(const std::vector<std::string>& keys) {
    const auto under = [&keys](const std::string& key) {
        return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
            // A key is dropped when it equals k or starts with k plus "/". For k = "/media/card"
            // that drops "/media/card/DCIM" but keeps "/media/cards". For k = "/" the prefix is
            // "/" itself, which matches every absolute key.
            return key == k || key.rfind(k == "/" ? k : k + "/", 0) == 0;
        });
    };
    const auto dropped = std::erase_if(children_, [&](const auto& entry) { return under(entry.first); });
    // A folder that comes back (a card inserted again) is looked up afresh.
    std::erase_if(keys_, [&](const auto& entry) { return under(entry.second); });
    // The signal is tied to `children_` alone; removing only stale `keys_` entries changes nothing
    // the view shows.
    if (dropped > 0) emit childrenChanged();
}

void NavigatorModel::addFavorite(const std::string& path) {
    favorites_.add(path);
    emit favoritesChanged();
}

void NavigatorModel::removeFavorite(const std::string& path) {
    favorites_.remove(path);
    emit favoritesChanged();
}

void NavigatorModel::moveFavorites(const std::set<std::size_t>& indices, std::size_t destination) {
    favorites_.move(indices, destination);
    emit favoritesChanged();
}

bool NavigatorModel::isFavorite(const std::string& path) const {
    const std::string key = FolderKey::key(path);
    const auto& folders = favorites_.folders();
    // Both sides are compared by folder key, so two spellings of one folder count as the same
    // favourite.
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return FolderKey::key(f) == key; });
}

}  // namespace corvane
