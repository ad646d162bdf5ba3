// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::platform::SystemInfo {

unsigned processorCount();          // active processors, at least 1
std::uint64_t physicalMemory();     // bytes
// Each of the three is empty when it cannot be told.
std::string systemVersion();        // PRETTY_NAME of /etc/os-release, else the kernel's name and release
std::string hardwareModel();        // the DMI product name (none in most virtual machines and containers)
// The processor architecture this program was built for ("x86_64", "aarch64", ...).
std::string buildArchitecture();
// The user's preferred interface languages, most wanted first, as language tags ("it-IT", "en"):
// $LANGUAGE's list when set, else the message locale (LC_ALL, LC_MESSAGES, LANG). The C and POSIX
// locales name no language and are left out.
std::vector<std::string> preferredLanguages();
std::uint64_t residentMemory();     // this process's resident set, bytes (0 when unknown)
std::uint64_t peakResidentMemory(); // this process's peak resident set, bytes (0 when unknown)

}  // namespace corvane::platform::SystemInfo
