// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/SystemInfo.h"

#include "platform/Files.h"
#include "platform/Unicode.h"

#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace corvane::platform::SystemInfo {
namespace {

// Reads a line such as "VmRSS:   12345 kB" and returns bytes (12345 × 1024 = 12641280); 0 when the
// field or file is missing.
std::uint64_t statusField(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(name) + ":";
    while (std::getline(in, line)) {
        // `rfind(prefix, 0) == 0` is a starts-with test; the colon in the prefix keeps one field
        // name from matching a longer one.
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
    // `sysconf` answers -1 when unknown, and `hardware_concurrency` may answer 0, so the result is
    // at least 1.
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    if (online > 0) return static_cast<unsigned>(online);
    const unsigned hw = std::thread::hardware_concurrency();
    return hw > 0 ? hw : 1;
}

std::uint64_t physicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long size = ::sysconf(_SC_PAGE_SIZE);
    // 0 when either count is unknown.
    return pages > 0 && size > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size) : 0;
}

std::string systemVersion() {
    if (const auto text = Files::readAll("/etc/os-release")) {
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            // 12 skips the length of "PRETTY_NAME="; surrounding quotes are dropped only when both
            // ends match.
            std::string value = line.substr(12);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            if (!value.empty()) return value;
        }
    }
    struct utsname name;
    if (::uname(&name) == 0) return std::string(name.sysname) + " " + name.release;
    return {};
}

std::string hardwareModel() {
    if (const auto text = Files::readAll("/sys/devices/virtual/dmi/id/product_name")) {
        // The sysfs file ends in a newline, hence the trim; machines without DMI give nothing.
        std::string model(Unicode::trimWhitespace(*text));
        if (!model.empty()) return model;
    }
    return {};
}

std::string buildArchitecture() {
#if defined(__x86_64__)
    return "x86_64";
#elif defined(__aarch64__)
    return "aarch64";
#elif defined(__i386__)
    return "i386";
#elif defined(__arm__)
    return "arm";
#elif defined(__riscv) && __riscv_xlen == 64
    return "riscv64";
#elif defined(__powerpc64__)
    return "ppc64";
#else
    // Architectures not listed give an empty name.
    return {};
#endif
}

namespace {

// "it_IT.UTF-8@euro" -> "it-IT"; "C" and "POSIX" -> "".
std::string languageTag(std::string locale) {
    // With neither '.' nor '@', `find_first_of` gives npos and the whole text is kept.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return {};
    for (char& c : locale)
        if (c == '_') c = '-';
    return locale;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset and an empty variable both give "".
    return value ? value : "";
}

}  // namespace

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    // Skips the empty tags of "C" and "POSIX" and any tag already listed, keeping first-seen
    // order.
    auto add = [&](const std::string& locale) {
        const std::string tag = languageTag(locale);
        if (tag.empty()) return;
        for (const auto& known : languages)
            if (known == tag) return;
        languages.push_back(tag);
    };
    // Precedence as in POSIX: `LC_ALL`, then `LC_MESSAGES`, then `LANG`.
    std::string messages = environment("LC_ALL");
    if (messages.empty()) messages = environment("LC_MESSAGES");
    if (messages.empty()) messages = environment("LANG");
    // $LANGUAGE is honoured only when a real locale is chosen, as gettext does.
    const std::string list = environment("LANGUAGE");
    if (!list.empty() && !languageTag(messages).empty()) {
        // A colon-separated list; "fr:de_DE" gives "fr" then "de-DE".
        std::istringstream parts(list);
        std::string part;
        while (std::getline(parts, part, ':')) add(part);
    }
    // The chosen locale counts only when `LANGUAGE` yields nothing; the result may still be empty.
    if (languages.empty()) add(messages);
    return languages;
}

std::uint64_t residentMemory() { return statusField("VmRSS"); }
// VmHWM is the high-water mark of the resident set, so it is never below VmRSS.
std::uint64_t peakResidentMemory() { return statusField("VmHWM"); }

}  // namespace corvane::platform::SystemInfo
