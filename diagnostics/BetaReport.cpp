// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/BetaReport.h"

#include "platform/Settings.h"
#include "platform/SystemInfo.h"
#include "platform/Unicode.h"

#include <algorithm>

namespace corvane {
namespace {

// The crash text as the report shows it; without details the names of the photos being decoded
// (which may be private) are left out, while the signal and the backtrace stay.
std::string crashSection(std::string_view crash, bool includesDetails) {
    // Separators go only between kept lines, so a dropped "Decoding: " line leaves no blank gap
    // behind it.
    std::string kept;
    std::size_t start = 0;
    bool first = true;
    // The `<=` also takes the piece after the last newline, which is empty when the text ends in
    // one.
    while (start <= crash.size()) {
        auto end = crash.find('\n', start);
        if (end == std::string_view::npos) end = crash.size();
        const std::string_view line = crash.substr(start, end - start);
        // rfind(…, 0) == 0 is a prefix test, so only lines that start exactly with "Decoding: "
        // are dropped. A line such as "  Decoding: x", with leading spaces, stays.
        if (includesDetails || line.rfind("Decoding: ", 0) != 0) {
            if (!first) kept += '\n';
            kept += line;
            first = false;
        }
        start = end + 1;
    }
    // Trimming removes white space at both ends, including empty pieces left by leading or
    // trailing newlines.
    return std::string(platform::Unicode::trimWhitespace(kept));
}

}  // namespace

BetaReport::System BetaReport::System::current(std::string app) {
    // The values follow the order of System's fields: app, os, machine, architecture, languages.
    return {std::move(app), platform::SystemInfo::systemVersion(), hardwareModel(),
            platform::SystemInfo::buildArchitecture(), platform::SystemInfo::preferredLanguages()};
}

std::string BetaReport::System::hardwareModel() { return platform::SystemInfo::hardwareModel(); }

std::string BetaReport::versionText(std::optional<std::string_view> shortVersion, std::optional<std::string_view> build) {
    // For example, ("2.1", nullopt) gives "2.1 (?)".
    return std::string(shortVersion.value_or("?")) + " (" + std::string(build.value_or("?")) + ")";
}

std::string BetaReport::subject() const {
    // The subject says "crash report" whenever crash holds a value, even an empty one.
    return appName + " " + system.app + (crash ? ": crash report" : ": problem report");
}

std::string BetaReport::body() const {
    std::vector<std::string> lines;
    lines.push_back(appName + " " + system.app);
    std::string languages;
    for (const auto& language : system.languages)
        if (!language.empty()) languages += (languages.empty() ? "" : " ") + language;
    // A fact that could not be read is left out rather than written as a placeholder.
    const std::string* const facts[] = {&system.os, &system.machine, &system.architecture, &languages};
    std::string line;
    // Facts are joined with ", " and empty ones are skipped: with only os and languages known, the
    // line is "<os>, <languages>". With none known, the line is empty.
    for (const std::string* fact : facts)
        if (!fact->empty()) line += (line.empty() ? "" : ", ") + *fact;
    lines.push_back(line);
    lines.emplace_back();
    lines.emplace_back("\u2014 Comment");
    // A comment of only white space shows as "(none)"; any other comment is written as typed,
    // untrimmed.
    lines.push_back(platform::Unicode::trimWhitespace(comment).empty() ? "(none)" : comment);
    if (context) {
        lines.emplace_back();
        lines.emplace_back("\u2014 On screen");
        lines.push_back(*context);
    }
    // The crash section is written whatever includesDetails is; only its "Decoding: " lines depend
    // on that flag.
    if (crash) {
        lines.emplace_back();
        lines.emplace_back("\u2014 Sudden quit");
        lines.push_back(crashSection(*crash, includesDetails));
    }
    if (includesDetails) {
        if (details) {
            lines.emplace_back();
            lines.emplace_back("\u2014 Details");
            lines.push_back(*details);
        }
        if (!diary.empty()) {
            lines.emplace_back();
            lines.emplace_back("\u2014 What happened");
            for (const auto& line : diary) lines.push_back(line);
        }
    }
    // Every line, the last one included, ends with '\n'.
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool BetaReport::isPlainAddress(std::string_view address) {
    const auto at = address.find('@');
    // There must be at least one character before the '@' and at least one after it, so "@host"
    // and "name@" are rejected.
    if (at == std::string_view::npos || at == 0 || at + 1 >= address.size()) return false;
    // A second '@' anywhere after the first rejects the address.
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    auto allowed = [](std::string_view part, std::string_view extra) {
        return std::all_of(part.begin(), part.end(), [&](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   extra.find(c) != std::string_view::npos;
        });
    };
    const std::string_view local = address.substr(0, at);
    const std::string_view domain = address.substr(at + 1);
    // A leading "-" would read as an option to the mail helper; "?", "&", "#", "%", "," or white space
    // would add recipients or headers to a mailto address.
    return local.front() != '-' && domain.front() != '-' && domain.front() != '.' && allowed(local, "._+-") &&
           allowed(domain, ".-");
}

std::string BetaReport::recipient(const platform::Settings* settings) {
    if (settings) {
        // A configured value that is not a plain address is ignored, and the default is used
        // instead.
        if (const auto configured = settings->string(recipientKey); configured && isPlainAddress(*configured))
            return *configured;
    }
    return std::string(defaultRecipient);
}

}  // namespace corvane
