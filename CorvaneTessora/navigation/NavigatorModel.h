// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "navigator/Favorites.h"
#include "navigator/VolumeItem.h"
#include "platform/Subscription.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

namespace platform {
class Dispatcher;
class MountWatcher;
class Settings;
}  // namespace platform

// The sidebar's model: the volumes (kept current by the mount watcher), the subfolders listed so
// far (each folder once per run, cached under its folder key), the folders being listed and the
// favourites. Main thread only; the blocking listings run through `background`.
class NavigatorModel final : public QObject {
    Q_OBJECT
public:
    using Listing = std::function<std::optional<std::vector<std::string>>(const std::string& folder)>;  // any thread
    using ListVolumes = std::function<std::vector<VolumeItem>()>;                                       // any thread
    using Background = std::function<void(std::function<void()> work)>;

    struct Options {
        platform::MountWatcher* mounts = nullptr;  // none: the volumes are listed once
        Listing listing;                           // default FolderListing::subfolders
        ListVolumes listVolumes;                   // default Volumes::list
        Background background;                     // default the shared background pool
    };

    // Loads the favourites, follows the mount table and starts the first volume refresh.
    NavigatorModel(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings, Options options,
                   QObject* parent = nullptr);
    ~NavigatorModel() override;

    const std::vector<VolumeItem>& volumes() const { return volumes_; }
    // The subfolders listed so far, under their folder keys.
    const std::map<std::string, std::vector<std::string>>& children() const { return children_; }
    // The folders being listed (standardized paths).
    const std::set<std::string>& loading() const { return loading_; }
    // The listed subfolders of a folder as the sidebar names it; none until its listing arrived.
    // Reads only what the listings found: the view never resolves a path on the main thread.
    const std::vector<std::string>* childrenOf(const std::string& folder) const;
    bool isLoading(const std::string& folder) const;
    const Favorites& favorites() const { return favorites_; }

    // Lists the volumes off the main thread and replaces them; drops the cached subfolders of the
    // volumes that went away. Every refresh applies its own list when it ends.
    void refreshVolumes();
    // Lists a folder once and caches its subfolders (an empty list when it cannot be listed).
    void loadChildren(const std::string& folder);
    // Forgets the cached subfolders of these folder keys and of everything below them.
    void dropChildren(const std::vector<std::string>& keys);
    void addFavorite(const std::string& path);
    void removeFavorite(const std::string& path);
    void moveFavorites(const std::set<std::size_t>& indices, std::size_t destination);
    // True when a favourite has the folder key of `path` (a file is not turned into its folder).
    bool isFavorite(const std::string& path) const;

signals:
    void volumesChanged();
    void childrenChanged();
    void loadingChanged();
    void favoritesChanged();

private:
    platform::Dispatcher& main_;
    Options options_;
    Favorites favorites_;
    std::vector<VolumeItem> volumes_;
    std::map<std::string, std::vector<std::string>> children_;  // by folder key
    std::map<std::string, std::string> keys_;  // a listed folder's standardized path → its folder key
    std::set<std::string> loading_;            // standardized paths
    std::vector<std::string> volumeIds_;       // the folder keys of `volumes_`, worked out off the main thread
    platform::Subscription mountChanges_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // cut when the model goes
};

}  // namespace corvane
