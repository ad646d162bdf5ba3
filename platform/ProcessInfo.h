// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Facts about running processes, read from the kernel (/proc) and the dynamic loader.
namespace corvane::platform::ProcessInfo {

int currentID();

// True when a process with this ID exists (a signal-0 probe that answers 0 or "not permitted").
bool exists(int processID);

// The program file a process runs (the target of /proc/<id>/exe, without the " (deleted)" mark the
// kernel adds once the file was replaced on disk); nothing when it cannot be read.
std::optional<std::string> executable(int processID);

// When a process started, in seconds since 1970 (to about a second); nothing when unknown.
std::optional<double> startTime(int processID);

// The address at which the main program's ELF header is mapped; together with a backtrace it lets
// the addresses of this run be symbolised. Nothing when the loader does not tell.
std::optional<std::uintptr_t> mainImageAddress();

}  // namespace corvane::platform::ProcessInfo
