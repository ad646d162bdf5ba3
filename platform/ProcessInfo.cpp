// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/ProcessInfo.h"

#include "platform/Files.h"

#include <link.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace corvane::platform::ProcessInfo {
namespace {

// The "btime" line of /proc/stat holds the boot time in seconds since 1970. `rfind(..., 0) == 0`
// is a prefix test.
std::optional<double> bootTime() {
    const auto stat = Files::readAll("/proc/stat");
    if (!stat) return std::nullopt;
    std::istringstream lines(*stat);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("btime ", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
    }
    return std::nullopt;
}

// Called by dl_iterate_phdr for each loaded object. The loadable segment at file offset 0 is the
// one that maps the ELF header; its address is the object's load bias plus the segment's virtual
// address. Returning 1 stops the walk after the first object, and if no such segment is found, the
// result stays empty.
int loaderVisit(struct dl_phdr_info* info, size_t, void* data) {
    // The first object the loader lists is the main program.
    auto* result = static_cast<std::optional<std::uintptr_t>*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD && header.p_offset == 0) {
            *result = static_cast<std::uintptr_t>(info->dlpi_addr + header.p_vaddr);
            break;
        }
    }
    return 1;
}

}  // namespace

int currentID() { return static_cast<int>(::getpid()); }

// Signal 0 checks only, without sending anything; EPERM means the process is there but belongs to
// another user. IDs of zero or below are refused because kill treats them as process groups.
bool exists(int processID) {
    if (processID <= 0) return false;
    return ::kill(processID, 0) == 0 || errno == EPERM;
}

// readlink does not add a terminator. A length that fills the whole buffer may be cut short, so it
// is refused.
std::optional<std::string> executable(int processID) {
    if (processID <= 0) return std::nullopt;
    const std::string link = "/proc/" + std::to_string(processID) + "/exe";
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer) return std::nullopt;
    std::string path(buffer, static_cast<std::size_t>(length));
    constexpr std::string_view deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

// Adds the process's start offset to the boot time: 250000 ticks at 100 ticks per second is 2500
// seconds after boot.
std::optional<double> startTime(int processID) {
    if (processID <= 0) return std::nullopt;
    const auto stat = Files::readAll("/proc/" + std::to_string(processID) + "/stat");
    const auto boot = bootTime();
    if (!stat || !boot) return std::nullopt;
    // The command name (field 2) may hold spaces and parentheses: the fields after it start past the
    // last ")". The start time is field 22, in clock ticks since boot.
    const auto close = stat->rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat->substr(close + 1));
    std::string field;
    // Reads fields 3 through 22 in order, so `field` ends up holding field 22.
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field)) return std::nullopt;
    }
    const long ticks = ::sysconf(_SC_CLK_TCK);
    if (ticks <= 0) return std::nullopt;
    // stoull throws on a field that is not a number; that becomes an unknown start time.
    try {
        return *boot + static_cast<double>(std::stoull(field)) / static_cast<double>(ticks);
    } catch (...) {
        return std::nullopt;
    }
}

// Empty when the loader reports no object, or when the first object has no loadable segment at
// offset 0.
std::optional<std::uintptr_t> mainImageAddress() {
    std::optional<std::uintptr_t> result;
    ::dl_iterate_phdr(loaderVisit, &result);
    return result;
}

}  // namespace corvane::platform::ProcessInfo
