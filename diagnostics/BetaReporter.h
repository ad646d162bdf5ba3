// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "diagnostics/BetaDiary.h"
#include "diagnostics/BetaReport.h"
#include "diagnostics/CrashWatch.h"
#include "platform/Observers.h"
#include "platform/Status.h"
#include "platform/Subscription.h"
#include "platform/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {
namespace platform {
class ProcessLauncher;
class Settings;
}  // namespace platform

// The problem reporter of the run: owns the action diary and the crash watch, installs the crash
// handlers before any window opens, remembers whether the previous run ended suddenly (`crash`),
// builds problem reports and hands them to the user's mail application, or saves them as text.
// One instance, created first by the application; main thread only. Observers hear of a change of
// `crash` or `context` only when the value really changes.
class BetaReporter {
public:
    struct Setup {
        std::string name;       // the application's display name (subjects, file names, run header)
        std::string directory;  // the beta folder: "Diary.log", "Running", "Crash.txt"
        std::string version;    // the version text, "1.0 (42)"
        // Holds the report address; none gives the default address.
        std::shared_ptr<const platform::Settings> settings;
        // Starts the mail helpers; none means the system's.
        platform::ProcessLauncher* launcher = nullptr;
    };
    using Observer = std::function<void()>;

    static constexpr std::string_view diaryName = "Diary.log";
    // The message beside the attachment when no translation is handed in.
    static constexpr std::string_view attachedNote = "The details are in the attached file.";
    // A "mailto" address carries at most this many characters of the report.
    static constexpr std::size_t mailtoBodyLimit = 6000;

    // Loads the diary; touches no other file.
    explicit BetaReporter(Setup setup);

    // Once per launch, before any window opens: detects a sudden quit of the previous run, starts the
    // crash file, installs the crash handlers and records the launch in the diary.
    void install();
    // Once, when the application quits normally.
    void didTerminate();

    BetaReport makeReport(std::string comment, std::optional<std::string> details) const;

    // Writes the report into a private temporary file and opens a new message to the report address
    // with it attached (`xdg-email`); without a mail composer, opens a "mailto" address with the
    // start of the report as its body (`xdg-open`). True when a mail application took the report.
    // `note` is the message text beside the attachment, in the interface language.
    bool send(const BetaReport& report, std::string_view note = attachedNote);
    // `send` in two steps, for a caller that must not wait for the mail application to start (up
    // to seconds): `handOff` does the hand-off and touches nothing of the reporter that changes, so
    // it may run on another thread while the reporter lives; `noteHandOff`, on the main thread,
    // records it in the diary and answers what `send` would have.
    enum class HandOff { composer, mailto, failed };
    HandOff handOff(const BetaReport& report, std::string_view note = attachedNote) const;
    bool noteHandOff(HandOff outcome);

    // The name proposed when saving: "<name> report.txt".
    std::string saveName() const;
    // Writes the report text to `path`, replacing an existing file.
    platform::Status save(const BetaReport& report, const std::string& path) const;
    // When no mail program took the report: keeps its text in the beta folder, which outlives the
    // session (the private temporary folder does not), under the attachment's name, so the user can
    // send the file by hand. The path written, or nothing when it could not be written.
    std::optional<std::string> keep(const BetaReport& report) const;

    // Forgets the crash and the context (the report window does this when it closes).
    void clearPending();

    const std::optional<std::string>& crash() const { return crash_; }
    void setCrash(std::optional<std::string> crash);
    const std::optional<std::string>& context() const { return context_; }
    void setContext(std::optional<std::string> context);

    BetaDiary& diary() { return diary_; }
    const BetaDiary& diary() const { return diary_; }
    const CrashWatch& watch() const { return watch_; }
    const std::string& name() const { return setup_.name; }
    const std::string& version() const { return setup_.version; }
    std::string recipient() const;

    // The line "Crash.txt" starts with at every launch.
    std::string runHeader(platform::TimePoint now) const;
    // "<name> report <UTC time with dots for colons>.txt": two reports sent in the same second share it.
    std::string attachmentName(platform::TimePoint now) const;
    // The "mailto" address for a report, or nothing when none can be formed.
    std::optional<std::string> mailtoAddress(const BetaReport& report) const;

    // Calls `observer` after each real change of `crash` or `context`, until the subscription ends.
    platform::Subscription observe(Observer observer) { return observers_.add(std::move(observer)); }
    std::uint64_t revision() const { return revision_; }

private:
    void changed();

    Setup setup_;
    BetaDiary diary_;
    CrashWatch watch_;
    std::optional<std::string> crash_;
    std::optional<std::string> context_;
    platform::Observers<> observers_;
    std::uint64_t revision_ = 0;
};

}  // namespace corvane
