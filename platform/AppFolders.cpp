// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/AppFolders.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace corvane::platform::AppFolders {
namespace {

// An unset variable and an empty one both count as absent, so callers never get an empty string,
// which is what lets xdg() call front() without a check.
std::optional<std::string> env(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::string(value);
}

// XDG requires the base folders to be absolute; a relative value is ignored.
std::optional<std::string> xdg(const char* name) {
    auto value = env(name);
    if (!value || value->front() != '/') return std::nullopt;
    return value;
}

}  // namespace

std::string realUserHome() {
    std::vector<char> buffer(16384);
    struct passwd entry;
    struct passwd* found = nullptr;
    // A missing entry shows as a zero return with found left null; that case and any error both
    // fall back to $HOME, then to "/".
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return env("HOME").value_or("/");
}

// value_or evaluates its argument first, so the user database is queried even when $HOME is set.
std::string home() { return env("HOME").value_or(realUserHome()); }
std::string dataHome() { return xdg("XDG_DATA_HOME").value_or(home() + "/.local/share"); }
std::string stateHome() { return xdg("XDG_STATE_HOME").value_or(home() + "/.local/state"); }
std::string configHome() { return xdg("XDG_CONFIG_HOME").value_or(home() + "/.config"); }

std::string applicationSupport(std::string_view folder) { return Paths::join(dataHome(), folder); }

std::string sharedCorvane() {
    if (auto data = xdg("XDG_DATA_HOME")) return Paths::join(*data, "Corvane");
    return realUserHome() + "/.local/share/Corvane";
}

std::string logs(std::string_view name) { return Paths::join(stateHome(), name); }

std::string settingsFile() { return Paths::join(Paths::join(configHome(), applicationName), "settings.json"); }

std::optional<std::string> privateTemporary() {
    if (auto runtime = xdg("XDG_RUNTIME_DIR")) {
        const std::string folder = *runtime + "/corvane-tessora";
        ::mkdir(folder.c_str(), 0700);
        // The folder may already exist, so mkdir's result is not checked and this test decides
        // instead. lstat rather than stat means a symlink standing in that place is refused, not
        // followed.
        struct stat st;
        // Use it only when it is ours and nobody else can read it.
        if (::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
            (st.st_mode & 077) == 0)
            return folder;
    }
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700, so the same
    // string then holds the new path.
    std::string pattern = "/tmp/corvane-tessora-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
    return std::nullopt;
}

}  // namespace corvane::platform::AppFolders
