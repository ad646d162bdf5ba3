// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/FolderTab.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace corvane {

class EventLog;
namespace platform {
class Dispatcher;
class Settings;
}  // namespace platform

// What one step back of Close Tab did.
enum class StepBackOutcome { wentToGrid, closedTab, noTab };

// The application's one list of open tabs, the current tab, the open counter that asks the main
// window to load the current folder again, and the recently opened folders. Restored from the
// settings at construction and written back after each change. Main thread only.
class TessoraSession final : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t recentLimit = 10;
    static constexpr const char* tabsKey = "openTabs";
    static constexpr const char* currentKey = "currentTab";
    static constexpr const char* recentKey = "recentFolders";

    // `events` (optional) hears of stored tabs that could not be read.
    TessoraSession(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings,
                   std::shared_ptr<EventLog> events = nullptr, QObject* parent = nullptr);
    ~TessoraSession() override;

    const std::vector<FolderTab>& tabs() const { return tabs_; }
    const std::optional<std::string>& currentID() const { return currentID_; }
    std::int64_t openCount() const { return openCount_; }
    const std::vector<std::string>& recentFolders() const { return recentFolders_; }
    // The tab whose id is the current id; none when there is none.
    std::optional<FolderTab> current() const;
    // Whether the tab came back from the settings at start-up: its stored position is a photo the
    // user was on, also when it is the folder's first file, never a folder opened anew.
    bool isRestored(const std::string& id) const { return restoredIDs_.count(id) > 0; }

    // Makes the tab with this id current; saves every time, also when nothing changes.
    void select(std::optional<std::string> id);
    // Opens a folder, or a photo in its folder, as the current tab, reusing a tab on that folder.
    void open(const std::string& path);
    void close(const std::string& id);
    void remove(const std::string& id);
    void moveTabs(const std::set<std::size_t>& fromOffsets, std::size_t toOffset);
    // Removes the tabs whose folder no longer exists; the check runs off the main thread.
    void closeMissingFolders(std::function<void()> done = {});
    void setIncludeSubfolders(bool on);
    void selectAdjacentTab(int offset);
    void selectTabNumber(int n);
    void updateSelected(std::int64_t index);
    void updateLevel(ViewerLevel level);
    void updateOrder(const PhotoOrder& order);
    void updateIncludeSubfolders(bool on);
    // Raises the open counter: the main window loads the current folder again.
    void reload();
    StepBackOutcome stepBack();
    void save();

    // The folder a path opens: a directory itself, the folder of any other existing item, the
    // parent of a missing path named like a photo, else the path itself; standardized.
    static std::string folderToOpen(const std::string& path);
    // Standardized, then with symbolic links resolved as far as the path exists.
    static std::string resolvedPath(const std::string& path);

    // Called before a tab is removed through `close`; the tab stays until `proceed` runs.
    std::function<void(const FolderTab& tab, std::function<void()> proceed)> beforeClose;

signals:
    void tabsChanged();
    void currentIDChanged();
    void openCountChanged();
    void recentFoldersChanged();

private:
    void restore();
    void setTabs(std::vector<FolderTab> tabs);
    void setOpenCount(std::int64_t count);
    void setRecentFolders(std::vector<std::string> folders);
    template <typename Change>
    void updateCurrent(Change&& change);

    platform::Dispatcher& main_;
    std::shared_ptr<platform::Settings> settings_;
    std::shared_ptr<EventLog> events_;
    std::vector<FolderTab> tabs_;
    std::set<std::string> restoredIDs_;
    std::optional<std::string> currentID_;
    std::int64_t openCount_ = 0;
    std::vector<std::string> recentFolders_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // cut when the session goes
};

}  // namespace corvane
