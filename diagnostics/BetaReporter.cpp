// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/BetaReporter.h"

#include "platform/AppFolders.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/ProcessInfo.h"
#include "platform/ProcessLauncher.h"
#include "platform/Settings.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstdio>

namespace corvane {
namespace {

// Percent-encodes everything but the unreserved characters, so that "&", "=", "+", "#" or "?" typed
// in a comment stay part of the value instead of starting another query item.
std::string percentEncoded(std::string_view text, std::string_view keep = {}) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Reserves for the worst case, where every byte becomes three characters.
    out.reserve(text.size() * 3);
    // Reading as unsigned char keeps bytes of 0x80 and above positive for the nibble shifts: the
    // UTF-8 bytes C3 A9 become "%C3%A9".
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~' || keep.find(static_cast<char>(c)) != std::string_view::npos;
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble first, then low: a space (0x20) becomes "%20".
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace

// diary_ and watch_ read the member setup_, not the moved-from parameter, which relies on setup_
// being declared before them.
BetaReporter::BetaReporter(Setup setup)
    : setup_(std::move(setup)),
      diary_(platform::Paths::join(setup_.directory, diaryName)),
      watch_{setup_.directory, platform::ProcessInfo::currentID()} {}

std::string BetaReporter::runHeader(platform::TimePoint now) const {
    std::string address = "?";
    if (const auto image = platform::ProcessInfo::mainImageAddress()) {
        // "0x" plus up to 16 hex digits for a 64-bit value, plus the terminator.
        char text[2 + 16 + 1];
        std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(*image));
        address = text;
    }
    return setup_.name + " " + setup_.version + ", started " + platform::Iso8601::format(now) + ", load address " +
           address;
}

void BetaReporter::install() {
    const auto system = BetaReport::System::current(setup_.version);
    // The crash text is set before the launch is recorded, so that the diary line can mention the
    // sudden quit.
    setCrash(watch_.begin(runHeader(platform::Clock::now())));
    watch_.installHandlers();
    // The diary line gets " on <os>" only when the os is known, and " after a sudden quit" only
    // when a crash text is pending.
    diary_.record("Launched " + system.app + (system.os.empty() ? "" : " on " + system.os) +
                      (crash_ ? " after a sudden quit" : ""),
                  platform::Clock::now());
}

void BetaReporter::didTerminate() {
    // "Quit" is recorded before watch_.end().
    diary_.record("Quit", platform::Clock::now());
    watch_.end();
}

BetaReport BetaReporter::makeReport(std::string comment, std::optional<std::string> details) const {
    BetaReport report;
    report.appName = setup_.name;
    report.comment = std::move(comment);
    report.system = BetaReport::System::current(setup_.version);
    report.context = context_;
    report.diary = diary_.lines();
    report.details = std::move(details);
    report.crash = crash_;
    // A report built here always includes details; a caller may clear the flag afterwards.
    report.includesDetails = true;
    return report;
}

std::string BetaReporter::recipient() const { return BetaReport::recipient(setup_.settings.get()); }

std::string BetaReporter::attachmentName(platform::TimePoint now) const {
    std::string stamp = platform::Iso8601::format(now);
    // A trailing 'Z' is dropped and colons become dots, so a time such as 12:30:05 appears as
    // 12.30.05 in the file name.
    if (!stamp.empty() && stamp.back() == 'Z') stamp.pop_back();
    std::replace(stamp.begin(), stamp.end(), ':', '.');
    return setup_.name + " report " + stamp + ".txt";
}

std::optional<std::string> BetaReporter::mailtoAddress(const BetaReport& report) const {
    const std::string to = recipient();
    // The recipient is checked again here, and no address is produced if it fails.
    if (!BetaReport::isPlainAddress(to)) return std::nullopt;
    // The body is cut to its first mailtoBodyLimit characters before encoding.
    const std::string body = platform::Unicode::prefixCharacters(report.body(), mailtoBodyLimit);
    // '@' and '+' are left as they are in the address, while the subject and body get every
    // reserved character encoded.
    return "mailto:" + percentEncoded(to, "@+") + "?subject=" + percentEncoded(report.subject()) +
           "&body=" + percentEncoded(body);
}

bool BetaReporter::send(const BetaReport& report, std::string_view note) {
    return noteHandOff(handOff(report, note));
}

bool BetaReporter::noteHandOff(HandOff outcome) {
    // Only a hand-off to the composer is written to the diary; the mailto route still counts as
    // success.
    if (outcome == HandOff::composer) diary_.record("Report sent to Mail", platform::Clock::now());
    return outcome != HandOff::failed;
}

BetaReporter::HandOff BetaReporter::handOff(const BetaReport& report, std::string_view note) const {
    // An injected launcher is used when setup provides one; otherwise the system launcher is used.
    platform::ProcessLauncher& launcher = setup_.launcher ? *setup_.launcher : platform::ProcessLauncher::system();

    std::optional<std::string> attachment;
    // If no private temporary folder exists, or the write fails, attachment stays empty and the
    // composer step is skipped.
    if (const auto folder = platform::AppFolders::privateTemporary()) {
        const std::string path = platform::Paths::join(*folder, attachmentName(platform::Clock::now()));
        if (platform::AtomicFile::write(path, report.body()).ok()) attachment = path;
    }
    // The note follows the comment after a blank line; with no comment, the message is the note
    // alone.
    const std::string message =
        report.comment.empty() ? std::string(note) : report.comment + "\n\n" + std::string(note);

    // The composer is handed the attachment; without it the mail would lack the report, so the
    // "mailto" fallback (which carries the report in its body) is used instead.
    if (attachment) {
        const auto outcome = launcher.run(
            "xdg-email", {"--subject", report.subject(), "--body", message, "--attach", *attachment, recipient()});
        if (outcome == platform::ProcessLauncher::Outcome::succeeded) return HandOff::composer;
    }
    // This is reached when there is no attachment or when the composer did not succeed.
    const auto address = mailtoAddress(report);
    if (!address) return HandOff::failed;
    return launcher.run("xdg-open", {*address}) == platform::ProcessLauncher::Outcome::succeeded ? HandOff::mailto
                                                                                                : HandOff::failed;
}

std::optional<std::string> BetaReporter::keep(const BetaReport& report) const {
    // Without a directory, nothing is kept.
    if (setup_.directory.empty()) return std::nullopt;
    // The directory is created on demand; a failure to create it returns nothing.
    if (!platform::Files::createDirectories(setup_.directory).ok()) return std::nullopt;
    const std::string path = platform::Paths::join(setup_.directory, attachmentName(platform::Clock::now()));
    if (!platform::AtomicFile::write(path, report.body()).ok()) return std::nullopt;
    return path;
}

std::string BetaReporter::saveName() const { return setup_.name + " report.txt"; }

platform::Status BetaReporter::save(const BetaReport& report, const std::string& path) const {
    return platform::AtomicFile::write(path, report.body());
}

void BetaReporter::setCrash(std::optional<std::string> crash) {
    // Setting an equal value neither bumps the revision nor notifies observers.
    if (crash == crash_) return;
    crash_ = std::move(crash);
    changed();
}

void BetaReporter::setContext(std::optional<std::string> context) {
    if (context == context_) return;
    context_ = std::move(context);
    changed();
}

void BetaReporter::clearPending() {
    // Each setter may notify on its own, so clearing both values can notify twice.
    setCrash(std::nullopt);
    setContext(std::nullopt);
}

void BetaReporter::changed() {
    // The revision rises on every real change, so observers can tell whether the pending state
    // moved since they last looked.
    ++revision_;
    observers_.notify();
}

}  // namespace corvane
