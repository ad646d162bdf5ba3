// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/BetaReport.h"

#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Builds the base report the tests start from: only the app name and a full system record are set.
// The first test shows that these defaults yield no sections after Comment.
BetaReport minimal() {
    BetaReport report;
    report.appName = "Corvane Tessora";
    report.system = {"1.0 (42)", "Debian GNU/Linux 12 (bookworm)", "ThinkPad X1", "x86_64", {"it-IT", "en"}};
    return report;
}

// Expected lines: the name and app version, then the other system facts joined by ", " with the
// languages joined by spaces, then a blank line, the Comment heading and "(none)" for the empty
// comment. The subject says "problem report" because no crash is set.
TEST(BetaReport, AMinimalReportIsFiveLines) {
    BetaReport report = minimal();
    EXPECT_EQ(report.body(),
              "Corvane Tessora 1.0 (42)\n"
              "Debian GNU/Linux 12 (bookworm), ThinkPad X1, x86_64, it-IT en\n"
              "\n"
              "\u2014 Comment\n"
              "(none)\n");
    EXPECT_EQ(report.subject(), "Corvane Tessora 1.0 (42): problem report");
}

// A fact that could not be read (no DMI product name in a virtual machine, no language set) is left
// out of the system line, never written as a placeholder or an empty part.
TEST(BetaReport, TheSystemLineLeavesOutWhatIsNotKnown) {
    // Each case pairs a system record with its expected second line. The third case shows that an
    // empty language entry is dropped while "en" stays. The last case shows that when nothing is
    // known the line is empty but its line feed is still written.
    struct Case {
        BetaReport::System system;
        std::string line;
    } cases[] = {
        {{"1.0 (42)", "Debian GNU/Linux 12 (bookworm)", "", "x86_64", {"it-IT", "en"}},
         "Debian GNU/Linux 12 (bookworm), x86_64, it-IT en"},
        {{"1.0 (42)", "Debian GNU/Linux 12 (bookworm)", "ThinkPad X1", "x86_64", {}},
         "Debian GNU/Linux 12 (bookworm), ThinkPad X1, x86_64"},
        {{"1.0 (42)", "", "", "x86_64", {"", "en"}}, "x86_64, en"},
        {{"1.0 (42)", "", "", "", {}}, ""},
    };
    for (const Case& c : cases) {
        BetaReport report = minimal();
        report.system = c.system;
        // Streaming the expected line names the failing case in the test output.
        EXPECT_EQ(report.body(), "Corvane Tessora 1.0 (42)\n" + c.line + "\n\n\u2014 Comment\n(none)\n") << c.line;
    }
}

TEST(BetaReport, CommentIsWrittenAsTypedUnlessBlank) {
    // Only a comment made entirely of white space becomes "(none)". Leading blank lines and
    // leading spaces in a real comment are kept byte for byte.
    const std::pair<std::string, std::string> cases[] = {
        {" \n\t\n ", "(none)"},
        {"\n\nIt froze.\n\n", "\n\nIt froze.\n\n"},
        {"  two spaces first", "  two spaces first"},
    };
    for (const auto& [comment, written] : cases) {
        BetaReport report = minimal();
        report.comment = comment;
        // Matches with find instead of comparing the whole body, so only the Comment section and
        // its closing line feed are checked.
        EXPECT_NE(report.body().find("\u2014 Comment\n" + written + "\n"), std::string::npos) << comment;
    }
}

// Sections appear in a fixed order whatever order the fields were set in: Comment, On screen,
// Sudden quit, Details, What happened.
TEST(BetaReport, SectionsFollowInTheirOrderAndDetailsCanBeLeftOut) {
    BetaReport report = minimal();
    report.comment = "The grid went blank.";
    report.context = "Viewer at 100%";
    // The crash text ends in two line feeds, yet the expected body closes that section with one.
    report.crash = "Corvane Tessora 1.0 (41), started x\n\nSignal: SIGSEGV\nDecoding: /p/A.CR2\n0 frame\n\n";
    report.details = "A folder is open";
    report.diary = {"2024-05-01T10:20:30Z Launched", "2024-05-01T10:21:00Z Folder opened"};
    // Setting a crash switches the subject from "problem report" to "crash report".
    EXPECT_EQ(report.subject(), "Corvane Tessora 1.0 (42): crash report");
    EXPECT_EQ(report.body(),
              "Corvane Tessora 1.0 (42)\n"
              "Debian GNU/Linux 12 (bookworm), ThinkPad X1, x86_64, it-IT en\n"
              "\n\u2014 Comment\nThe grid went blank.\n"
              "\n\u2014 On screen\nViewer at 100%\n"
              "\n\u2014 Sudden quit\nCorvane Tessora 1.0 (41), started x\n\nSignal: SIGSEGV\nDecoding: /p/A.CR2\n0 frame\n"
              "\n\u2014 Details\nA folder is open\n"
              "\n\u2014 What happened\n2024-05-01T10:20:30Z Launched\n2024-05-01T10:21:00Z Folder opened\n");

    // With details off, both the Details and What happened sections disappear. The "Decoding:"
    // line is also removed from the crash text, while the rest of that text stays.
    report.includesDetails = false;
    EXPECT_EQ(report.body(),
              "Corvane Tessora 1.0 (42)\n"
              "Debian GNU/Linux 12 (bookworm), ThinkPad X1, x86_64, it-IT en\n"
              "\n\u2014 Comment\nThe grid went blank.\n"
              "\n\u2014 On screen\nViewer at 100%\n"
              "\n\u2014 Sudden quit\nCorvane Tessora 1.0 (41), started x\n\nSignal: SIGSEGV\n0 frame\n");
}

// An empty string still counts as present, so the Sudden quit and On screen sections stay, each
// with an empty line. An empty diary and a missing details value drop their sections.
TEST(BetaReport, EmptyValuesKeepOrDropTheirSection) {
    BetaReport report = minimal();
    report.crash = "";       // the crash file could not be read: still a crash
    report.context = "";     // present, even though empty
    report.diary = {};
    report.details = std::nullopt;
    EXPECT_EQ(report.body(),
              "Corvane Tessora 1.0 (42)\n"
              "Debian GNU/Linux 12 (bookworm), ThinkPad X1, x86_64, it-IT en\n"
              "\n\u2014 Comment\n(none)\n"
              "\n\u2014 On screen\n\n"
              "\n\u2014 Sudden quit\n\n");
    EXPECT_EQ(report.subject(), "Corvane Tessora 1.0 (42): crash report");
}

TEST(BetaReport, VersionTextMarksMissingParts) {
    EXPECT_EQ(BetaReport::versionText("1.0", "42"), "1.0 (42)");
    // Each missing part becomes "?" separately.
    EXPECT_EQ(BetaReport::versionText(std::nullopt, std::nullopt), "? (?)");
}

// A null settings pointer and settings without the key both give the default recipient.
TEST(BetaReport, RecipientIsAPlainAddressFromTheSettings) {
    auto settings = platform::Settings::inMemory();
    EXPECT_EQ(BetaReport::recipient(nullptr), "beta@corvane.example");
    EXPECT_EQ(BetaReport::recipient(settings.get()), "beta@corvane.example");

    // The rejected cases cover a leading '-', a '?' or '&', a space, no '@', an empty part before
    // '@', and an empty value.
    const std::pair<const char*, bool> cases[] = {
        {"reports@quenwick.example", true},
        {"first.last+beta@mail.example.org", true},
        {"-oProxyCommand=x@host", false},  // would read as an option
        {"a@b?cc=someone@else", false},    // would add a recipient to a mailto address
        {"a@b&body=x", false},
        {"a b@c", false},
        {"nobody", false},
        {"@host", false},
        {"", false},
    };
    for (const auto& [address, accepted] : cases) {
        settings->setString(BetaReport::recipientKey, address);
        // All cases reuse one settings object. A rejected value falls back to the default, not to
        // the last accepted address.
        EXPECT_EQ(BetaReport::recipient(settings.get()), accepted ? address : "beta@corvane.example") << address;
    }
}

}  // namespace
}  // namespace corvane
