// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

namespace platform { class Settings; }

// The interface language the user picked: follow the system, English or Italian. Linux has no
// per-application language list, so the choice lives in the settings under "appLanguage" and the
// program installs its string tables from it at start; a change shows after a relaunch.
enum class AppLanguage { system, english, italian };

inline constexpr std::array<AppLanguage, 3> allAppLanguages = {AppLanguage::system, AppLanguage::english,
                                                               AppLanguage::italian};

std::string_view toRaw(AppLanguage language);  // "system", "en", "it"
template <>
std::optional<AppLanguage> fromRaw<AppLanguage>(std::string_view raw);  // exactly the three texts

namespace AppLanguages {

inline constexpr const char* settingsKey = "appLanguage";
// The interface's localizations, in order of preference.
inline constexpr std::array<std::string_view, 2> supportedCodes = {"en", "it"};

// The stored choice: "en" and "it" give that language, anything else (nothing, "system", "fr", a
// value that is not a text) the system's.
AppLanguage stored(const platform::Settings& settings);
// Stores the choice for the next start: the code for English or Italian; for the system's language
// the key is removed rather than holding "system".
void apply(AppLanguage language, platform::Settings& settings);

// The first of `preferred` (language tags such as "it-IT", "de", "en_GB") whose language is one of
// the supported codes; "en" when none is.
std::string bestMatch(const std::vector<std::string>& preferred);
// The code a choice stands for: its own, or for the system's language the best match of `system`.
std::string resolve(AppLanguage language, const std::vector<std::string>& system);
// Whether a new start would show another language than the running interface.
bool needsRelaunch(AppLanguage language, std::string_view running, const std::vector<std::string>& system);

// The desktop's preferred interface languages (LANGUAGE, then the message locale), never the
// stored choice.
std::vector<std::string> systemLanguages();
// The language the running interface uses: what `setRunningLanguage` was given at start, else "en".
std::string runningLanguage();
// Called once by the program's entry before any window or kit text exists.
void setRunningLanguage(std::string code);
// What `setRunningLanguage` was given, if it was called.
std::optional<std::string> chosenRunningLanguage();

}  // namespace AppLanguages
}  // namespace corvane
