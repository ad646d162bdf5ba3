// SPDX-License-Identifier: LicenseRef-Proprietary
// A problem report is built from what the user typed and from a crash file left by a dying
// process: neither may crash the report, and without details no photo name may leak into it.
#include "diagnostics/BetaReport.h"
#include "platform/Unicode.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    // A crash file always starts with the run header.
    const std::string crash = "Corvane Tessora 1.0 (41), started 2024-05-01T10:20:30Z, load address ?\n" +
                              std::string(input.substr(0, split));
    const std::string comment(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

    corvane::BetaReport report;
    report.appName = "Corvane Tessora";
    report.system = {"1.0 (42)", "Debian GNU/Linux 12", "?", "x86_64", {"it-IT"}};
    report.crash = crash;
    report.diary = {"2024-05-01T10:20:30Z Launched"};
    report.includesDetails = false;
    const std::string withoutDetails = report.body();
    if (withoutDetails.empty() || withoutDetails.back() != '\n') std::abort();
    if (withoutDetails.find("\nDecoding: ") != std::string::npos) std::abort();
    if (withoutDetails.find("2024-05-01T10:20:30Z Launched") != std::string::npos &&
        crash.find("2024-05-01T10:20:30Z Launched") == std::string::npos)
        std::abort();

    report.comment = comment;
    report.includesDetails = true;
    const std::string body = report.body();
    if (body.find("\u2014 Sudden quit\n") == std::string::npos) std::abort();

    // The mailto body is cut by characters; a well-formed text is cut to a prefix of itself.
    const std::string cut = corvane::platform::Unicode::prefixCharacters(body, 6000);
    if (corvane::platform::Unicode::isValidUtf8(body)) {
        if (body.compare(0, cut.size(), cut) != 0) std::abort();
        if (corvane::platform::Unicode::prefixCharacters(body, body.size()) != body) std::abort();
    } else if (!corvane::platform::Unicode::isValidUtf8(cut)) {
        std::abort();
    }
    return 0;
}
