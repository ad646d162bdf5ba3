// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/NavigatorModel.h"

#include "navigator/FolderKey.h"
#include "navigator/FolderListing.h"
#include "navigator/Volumes.h"
#include "platform/Dispatcher.h"
#include "platform/MountWatcher.h"
#include "platform/TaskPool.h"

#include <algorithm>

namespace corvane {

NavigatorModel::NavigatorModel(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings,
                               Options options, QObject* parent)
    : QObject(parent), main_(main), options_(std::move(options)), favorites_(std::move(settings)) {
    if (!options_.listing) options_.listing = [](const std::string& folder) { return FolderListing::subfolders(folder); };
    if (!options_.listVolumes) options_.listVolumes = [] { return Volumes::list(); };
    if (!options_.background)
        options_.background = [](std::function<void()> work) { platform::TaskPool::background().submit(std::move(work)); };
    // A mount, an unmount or a remount (a new label) lists the volumes again.
    if (options_.mounts) mountChanges_ = options_.mounts->onChange([this] { refreshVolumes(); });
    refreshVolumes();
}

NavigatorModel::~NavigatorModel() = default;

void NavigatorModel::refreshVolumes() {
    std::weak_ptr<int> alive = alive_;
    options_.background([this, alive, list = options_.listVolumes, main = main_.handle()] {
        auto fresh = list();
        main.post([this, alive, fresh = std::move(fresh)]() mutable {
            if (alive.expired()) return;
            // Read after the wait: another refresh may have landed meanwhile.
            std::vector<std::string> vanished;
            for (const auto& old : volumes_)
                if (std::none_of(fresh.begin(), fresh.end(), [&](const VolumeItem& v) { return v.id() == old.id(); }))
                    vanished.push_back(old.id());
            if (fresh != volumes_) {
                volumes_ = std::move(fresh);
                emit volumesChanged();
            }
            if (!vanished.empty()) dropChildren(vanished);
        });
    });
}

void NavigatorModel::loadChildren(const std::string& folder) {
    const std::string key = FolderKey::key(folder);
    if (children_.count(key) || loading_.count(key)) return;
    loading_.insert(key);
    emit loadingChanged();
    std::weak_ptr<int> alive = alive_;
    options_.background([this, alive, key, folder, listing = options_.listing, main = main_.handle()] {
        auto listed = listing(folder);
        main.post([this, alive, key, listed = std::move(listed)]() mutable {
            if (alive.expired()) return;
            loading_.erase(key);
            children_[key] = listed ? std::move(*listed) : std::vector<std::string>{};
            emit loadingChanged();
            emit childrenChanged();
        });
    });
}

void NavigatorModel::dropChildren(const std::vector<std::string>& keys) {
    const auto dropped = std::erase_if(children_, [&](const auto& entry) {
        return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) {
            return entry.first == k || entry.first.rfind(k == "/" ? k : k + "/", 0) == 0;
        });
    });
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
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) { return FolderKey::key(f) == key; });
}

}  // namespace corvane
