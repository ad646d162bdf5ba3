// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>

namespace corvane {

// One row of the sidebar's "Disks" section: the home folder or a mounted volume.
struct VolumeItem {
    // In sidebar order of kinds; the order matters to nobody but readers.
    enum class Kind { home, internalDisk, external, memoryCard, network };

    std::string url;   // the volume's root (its mount point), or the home folder; a standardized path
    std::string name;  // the row's text
    Kind kind = Kind::internalDisk;

    bool operator==(const VolumeItem&) const = default;

    // The row's identity: the folder key of `url`.
    std::string id() const;
    // The folder the row stands for and opens: a memory card's "DCIM", else `url` itself.
    std::string folder() const;
};

}  // namespace corvane
