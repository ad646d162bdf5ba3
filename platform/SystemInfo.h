// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <string>

namespace corvane::platform::SystemInfo {

unsigned processorCount();          // active processors, at least 1
std::uint64_t physicalMemory();     // bytes
std::string systemVersion();        // PRETTY_NAME of /etc/os-release, else the kernel's name and release
std::string hardwareModel();        // the DMI product name, else "?"
std::uint64_t residentMemory();     // this process's resident set, bytes (0 when unknown)
std::uint64_t peakResidentMemory(); // this process's peak resident set, bytes (0 when unknown)

}  // namespace corvane::platform::SystemInfo
