// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <functional>
#include <string>

namespace corvane {

namespace platform { class ProcessLauncher; }

// Show in File Manager: the desktop's file manager opens the item's folder with the item selected
// (org.freedesktop.FileManager1.ShowItems on the session bus); where no file manager answers,
// `xdg-open` opens the parent folder, started with an argument list.
namespace FileManager {

// The D-Bus call; true when a file manager took it. Tests replace it.
using ShowItems = std::function<bool(const std::string& fileURL)>;
bool showItemsOverDBus(const std::string& fileURL);

void showItem(const std::string& path, platform::ProcessLauncher& launcher, const ShowItems& showItems = showItemsOverDBus);

}  // namespace FileManager

}  // namespace corvane
