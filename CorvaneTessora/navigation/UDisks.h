// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "navigator/Volumes.h"

#include <optional>
#include <string>

namespace corvane::UDisks {

// Whether udisks2 runs (or can be started) on the system bus. Blocking; any thread.
bool available();
// The facts udisks2 gives of a device path (Removable, Ejectable, ConnectionBus of its drive;
// HintSystem and IdLabel of the block device); none when udisks2 does not know it or is absent.
std::optional<DeviceFacts> facts(const std::string& devicePath);
// The facts for the sidebar: udisks2's where it answers, else those of /sys.
DeviceFacts factsOf(const platform::MountEntry& mount);
// Unmounts the file system at `devicePath` and ejects (or powers off) its drive; false on failure.
// Blocking (udisks2 may ask the user for permission): off the main thread.
bool eject(const std::string& devicePath);

}  // namespace corvane::UDisks
