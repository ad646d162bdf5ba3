// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/SystemInfo.h"

#include "platform/Files.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace corvane::platform::SystemInfo {
namespace {

std::string trimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::uint64_t statusField(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(name) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(prefix, 0) == 0) {
            std::istringstream fields(line.substr(prefix.size()));
            std::uint64_t kilobytes = 0;
            fields >> kilobytes;
            return kilobytes * 1024;
        }
    }
    return 0;
}

}  // namespace

unsigned processorCount() {
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0) return static_cast<unsigned>(online);
    const unsigned hw = std::thread::hardware_concurrency();
    return hw > 0 ? hw : 1;
}

std::uint64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) : 0;
}

std::string systemVersion() {
    if (const auto text = Files::readAll("/etc/os-release")) {
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            std::string value = line.substr(12);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (!value.empty()) return value;
        }
    }
    struct utsname name;
    if (::uname(&name) == 0) return std::string(name.sysname) + " " + name.release;
    return "?";
}

std::string hardwareModel() {
    if (const auto text = Files::readAll("/sys/devices/virtual/dmi/id/product_name")) {
        std::string model = trimmed(*text);
        if (!model.empty()) return model;
    }
    return "?";
}

std::uint64_t residentMemory() { return statusField("VmRSS"); }
std::uint64_t peakResidentMemory() { return statusField("VmHWM"); }

}  // namespace corvane::platform::SystemInfo
