// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {
namespace platform {
class Settings;
}

// One problem report as a value: what the user wrote, the system facts, the previous run's crash
// text, the action diary and the host's details. It renders itself as the plain text that is
// mailed, attached, previewed and saved (always in English, whatever the interface language), and
// as the mail subject. A report that carries a crash text is a crash report.
struct BetaReport {
    struct System {
        std::string app;           // "<short version> (<build>)", "?" for each part that is unknown
        // Each of these is empty when unknown; the report leaves out what is not known.
        std::string os;            // the running system's name and version
        std::string machine;       // the computer's model name
        std::string architecture;  // the processor architecture the program was built for
        std::vector<std::string> languages;  // the user's preferred languages, most wanted first

        // Reads the facts now; `app` is the version text the application was built with.
        static System current(std::string app);
        static std::string hardwareModel();

        bool operator==(const System&) const = default;
    };

    std::string appName;  // the application's display name: starts the subject and the body
    std::string comment;
    System system;
    std::optional<std::string> context;  // what the host says is on screen
    std::vector<std::string> diary;      // the action diary's lines, oldest first
    std::optional<std::string> details;  // what the host's details callback answered
    std::optional<std::string> crash;    // the previous run's crash text
    bool includesDetails = true;         // diary, details and "Decoding: " lines go in only when set

    std::string subject() const;
    std::string body() const;

    // The one address that receives every report: the setting "reportAddress" when it holds a plain
    // e-mail address, else `defaultRecipient`.
    static std::string recipient(const platform::Settings* settings);
    static constexpr std::string_view recipientKey = "reportAddress";
    static constexpr std::string_view defaultRecipient = "beta@corvane.example";
    // A bare address ("name@host"), nothing a mail helper could take for an option or a URL part.
    static bool isPlainAddress(std::string_view address);

    // "<short version> (<build>)", with "?" for a part that is missing.
    static std::string versionText(std::optional<std::string_view> shortVersion, std::optional<std::string_view> build);

    bool operator==(const BetaReport&) const = default;
};

}  // namespace corvane
