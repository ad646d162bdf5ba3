// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppLanguage.h"

#include "platform/Settings.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <mutex>

namespace corvane {

// The switch names every enumerator. The return after it only catches a value outside them, such
// as one cast from an integer, and maps it to "system".
std::string_view toRaw(AppLanguage language) {
    switch (language) {
        case AppLanguage::system: return "system";
        case AppLanguage::english: return "en";
        case AppLanguage::italian: return "it";
    }
    return "system";
}

// Matches against toRaw of each entry in allAppLanguages, so the two directions cannot drift
// apart. The match is exact and case-sensitive: "EN" or " en" give nothing.
template <>
std::optional<AppLanguage> fromRaw<AppLanguage>(std::string_view raw) {
    for (const AppLanguage language : allAppLanguages)
        if (toRaw(language) == raw) return language;
    return std::nullopt;
}

namespace AppLanguages {
namespace {

// Guards runningCode. The string lives inside a function so it is built on first use.
std::mutex runningLock;
std::string& runningCode() {
    static std::string code;
    return code;
}

}  // namespace

// Both a missing key and an unreadable text fall back to the system choice. "system" itself parses
// to AppLanguage::system too.
AppLanguage stored(const platform::Settings& settings) {
    const std::optional<std::string> text = settings.string(settingsKey);
    if (!text) return AppLanguage::system;
    return fromRaw<AppLanguage>(*text).value_or(AppLanguage::system);
}

// Removing the key keeps stored() reading the system choice, because a missing key falls back to
// it.
void apply(AppLanguage language, platform::Settings& settings) {
    if (language == AppLanguage::system)
        settings.remove(settingsKey);
    else
        settings.setString(settingsKey, toRaw(language));
}

// The outer loop follows the user's order, so it beats the order of supportedCodes. The language
// is the text before the first '-', '_', '.' or '@'. For example, "it_IT.UTF-8" gives "it", a
// match, and "de-DE" gives "de", no match. Comparison is case-sensitive. An empty list gives "en".
std::string bestMatch(const std::vector<std::string>& preferred) {
    for (const std::string& tag : preferred) {
        const std::string language = tag.substr(0, tag.find_first_of("-_.@"));
        for (const std::string_view code : supportedCodes)
            if (language == code) return std::string(code);
    }
    return "en";
}

std::string resolve(AppLanguage language, const std::vector<std::string>& system) {
    if (language == AppLanguage::system) return bestMatch(system);
    return std::string(toRaw(language));
}

// Example: the choice is system, the running code is "en" and system is {"it-IT"}. resolve gives
// "it", which is not "en", so a relaunch is needed.
bool needsRelaunch(AppLanguage language, std::string_view running, const std::vector<std::string>& system) {
    return resolve(language, system) != running;
}

// Drops the "C" and "POSIX" pseudo-locales and repeated tags, keeping the first occurrence and the
// system's order.
std::vector<std::string> systemLanguages() {
    std::vector<std::string> languages;
    for (const QString& tag : QLocale::system().uiLanguages()) {
        const std::string text = tag.toStdString();
        if (text != "C" && text != "POSIX" && std::find(languages.begin(), languages.end(), text) == languages.end())
            languages.push_back(text);
    }
    return languages;
}

std::string runningLanguage() { return chosenRunningLanguage().value_or("en"); }

// An empty string counts as not set, so setRunningLanguage("") reads back as nothing and
// runningLanguage() gives "en".
std::optional<std::string> chosenRunningLanguage() {
    std::lock_guard guard(runningLock);
    if (runningCode().empty()) return std::nullopt;
    return runningCode();
}

void setRunningLanguage(std::string code) {
    std::lock_guard guard(runningLock);
    runningCode() = std::move(code);
}

}  // namespace AppLanguages
}  // namespace corvane
