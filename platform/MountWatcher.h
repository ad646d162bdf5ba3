// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Observers.h"
#include "platform/Subscription.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace corvane::platform {

class Dispatcher;

// One mounted file system, as the kernel lists it in /proc/self/mountinfo.
struct MountEntry {
    std::string mountPoint;  // absolute, escapes decoded
    std::string fileSystem;  // "vfat", "ext4", ...
    std::string source;      // "/dev/sdb1", ...

    bool operator==(const MountEntry&) const = default;
};

namespace MountTable {

// The entries of a mountinfo text, in the kernel's order; malformed lines are skipped.
std::vector<MountEntry> parse(std::string_view mountinfo);
// The mount points whose number of mounts fell from `before` to `after` (a card pulled, a disk
// ejected), each once, in the order of `before`.
std::vector<std::string> removedMountPoints(const std::vector<MountEntry>& before, const std::vector<MountEntry>& after);
// The process's mount table now; empty when it cannot be read.
std::vector<MountEntry> current();
// The mount point of the file system that holds `path`, as `mounts` tell it: the longest mount
// point that is `path` or a folder above it. `path` is taken as given: resolve its links first.
std::optional<std::string> mountPointOf(const std::string& path, const std::vector<MountEntry>& mounts);
// Whether a file system is mounted at `mountPoint`: its last (visible) mount there is not the
// automounter's trap, which stands in for a disk that may be away.
bool isMounted(const std::string& mountPoint, const std::vector<MountEntry>& mounts);

}  // namespace MountTable

// Watches the mount table of the process and tells its listeners, on the main thread, which mount
// points went away. The kernel flags /proc/self/mountinfo with POLLPRI on every change of the
// table, so a thread of its own sleeps in poll(2) and re-reads the table only then. Listeners are
// shared by every part of the program that cares about disks (the viewer, the sidebar).
class MountWatcher {
public:
    using Listener = std::function<void(const std::string& mountPoint)>;

    // Starts watching `mountinfo` (the process's own table unless a test gives another file; a
    // regular file is then re-read only through `rescan`).
    explicit MountWatcher(Dispatcher& main, std::string mountinfo = "/proc/self/mountinfo");
    ~MountWatcher();
    MountWatcher(const MountWatcher&) = delete;
    MountWatcher& operator=(const MountWatcher&) = delete;

    // `listener` is called on the main thread with each mount point that disappears, until the
    // subscription ends (a call already posted is dropped too).
    Subscription onUnmount(Listener listener);
    // `listener` is called on the main thread after every change of the table (a mount, an
    // unmount, a remount), until the subscription ends.
    Subscription onChange(std::function<void()> listener);
    // The table as last read; any thread.
    std::vector<MountEntry> mounts() const;
    // Reads the table now and reports what went away; any thread.
    void rescan();

private:
    void watch();

    Dispatcher& main_;
    const std::string path_;
    mutable std::mutex lock_;  // guards the fields below
    std::vector<MountEntry> mounts_;
    Observers<std::string> unmounts_;
    Observers<> changes_;
    int stopFd_ = -1;     // an eventfd that wakes the watching thread to end it
    std::thread thread_;  // last: started once the fields above exist
};

}  // namespace corvane::platform
