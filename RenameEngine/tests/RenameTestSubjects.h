// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/RenameSubject.h"
#include "RenameEngine/TwinOptions.h"

#include <string>
#include <string_view>
#include <utility>

// Batch files and twin options that several of the renaming tests build.
namespace corvane::renametest {

// A file named `fullName` in `folder` (a card's DCIM folder unless told otherwise).
inline RenameSubject subject(std::string_view fullName, std::string folder = "/card/DCIM") {
    RenameSubject s;
    s.name = FileName::fromFullName(fullName);
    s.folder = std::move(folder);
    return s;
}

// Twins on, with the default extensions.
inline TwinOptions twinsOn() { return {true, TwinOptions::defaultExtensions()}; }

}  // namespace corvane::renametest
