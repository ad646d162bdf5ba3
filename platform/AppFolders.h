// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folders the program keeps its files in, after the XDG base-directory conventions.
// Nothing here creates a folder unless it says so.
namespace corvane::platform::AppFolders {

inline constexpr std::string_view applicationName = "Corvane Tessora";

std::string home();          // $HOME, else the home folder of the user database entry
std::string realUserHome();  // the home folder of the process user's entry in the user database
std::string dataHome();      // $XDG_DATA_HOME, else home()/.local/share
std::string stateHome();     // $XDG_STATE_HOME, else home()/.local/state
std::string configHome();    // $XDG_CONFIG_HOME, else home()/.config

// The program's own files: dataHome()/<folder> ("Corvane Tessora" for this application).
std::string applicationSupport(std::string_view folder = applicationName);
// The folder shared with the sibling application: $XDG_DATA_HOME/Corvane, else
// realUserHome()/.local/share/Corvane (never $HOME, which a sandbox or sudo may change).
std::string sharedCorvane();
// The logs of an application: stateHome()/<application name>.
std::string logs(std::string_view applicationName);
// The settings file: configHome()/Corvane Tessora/settings.json.
std::string settingsFile();

// A private per-user folder for files handed to other programs (mode 0700, created here):
// $XDG_RUNTIME_DIR/corvane-tessora, else a fresh folder made with mkdtemp under /tmp.
// Nothing when neither can be made.
std::optional<std::string> privateTemporary();

}  // namespace corvane::platform::AppFolders
