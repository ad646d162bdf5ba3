// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"

#include <functional>
#include <string>

class QWidget;

namespace corvane {

namespace platform { class ProcessLauncher; }

// Show in File Manager: the desktop's file manager opens the item's folder with the item selected
// (org.freedesktop.FileManager1.ShowItems on the session bus); where no file manager answers,
// `xdg-open` opens the parent folder, started with an argument list.
namespace FileManager {

// The D-Bus call; true when a file manager took it. Tests replace it.
using ShowItems = std::function<bool(const std::string& fileURL)>;
bool showItemsOverDBus(const std::string& fileURL);

// Blocks for seconds at worst (a file manager started on demand, the opener): never on the main
// thread. True when a file manager took the item or the opener opened its folder.
bool showItem(const std::string& path, platform::ProcessLauncher& launcher, const ShowItems& showItems = showItemsOverDBus);

// Show in File Manager from the window: `showItem` on `submit` (the shared pool when empty), so the
// window never waits; when nothing showed the item, a notice on `parent` says so and gives its path
// to copy. Nothing is told once `parent` is gone.
void showItemLater(QWidget* parent, const std::string& path, platform::ProcessLauncher& launcher,
                   const ShowItems& showItems = showItemsOverDBus, const Background::Submit& submit = {});

}  // namespace FileManager

}  // namespace corvane
