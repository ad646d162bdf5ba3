// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/BetaReporter.h"

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/ProcessLauncher.h"
#include "platform/Settings.h"
#include "testsupport/FakeLauncher.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <regex>

namespace corvane {
namespace {

using Outcome = platform::ProcessLauncher::Outcome;

using testing::FakeLauncher;

// Turns each "%" plus two hex digits into one byte; for example "a%20b" gives "a b". A '%' with
// fewer than two characters after it is copied as it is, and non-hex digits make std::stoi throw.
std::string percentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The members are declared in the order they must be built: the temporary folder, launcher and
// settings exist before the reporter that takes the Beta path, the settings and the launcher's
// address. The tests script the launcher through answers keyed by program name and read back each
// call from runs.
class BetaReporterTest : public ::testing::Test {
protected:
    testing::TempDir dir;
    FakeLauncher launcher;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    BetaReporter reporter{{"Corvane Tessora", dir.path() + "/Beta", "1.0 (42)", settings, &launcher}};

    // Returns "" for an empty diary so that tests can compare the last line without checking the
    // size first.
    std::string lastDiaryLine() { return reporter.diary().lines().empty() ? "" : reporter.diary().lines().back(); }
};

// The expected composer call has eight arguments: program, subject flag and subject, body flag and
// body, attach flag, attachment path, and recipient last. The body is the comment, a blank line,
// then the note.
TEST_F(BetaReporterTest, SendHandsTheReportToTheMailComposerAsAnAttachment) {
    reporter.diary().record("Folder opened", platform::Clock::now());
    const BetaReport report = reporter.makeReport("It froze on a CR3.", "A folder is open");
    launcher.answers["xdg-email"] = Outcome::succeeded;
    // The second argument to send replaces the default note that the next test checks.
    ASSERT_TRUE(reporter.send(report, "I dettagli sono nel file allegato."));

    ASSERT_EQ(launcher.runs.size(), 1u);
    const auto& call = launcher.runs[0];
    ASSERT_EQ(call.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(call.begin(), call.begin() + 6),
              (std::vector<std::string>{"xdg-email", "--subject", "Corvane Tessora 1.0 (42): problem report", "--body",
                                        "It froze on a CR3.\n\nI dettagli sono nel file allegato.", "--attach"}));
    EXPECT_EQ(call[7], "beta@corvane.example");
    // The attachment lies in the private temporary folder and holds the report text.
    const std::string attachment = call[6];
    // rfind with a start position of 0 only matches at the start, so this is a prefix check on the
    // private temporary folder.
    EXPECT_EQ(attachment.rfind(*platform::AppFolders::privateTemporary() + "/", 0), 0u) << attachment;
    // The time in the attachment name uses dots instead of colons.
    EXPECT_TRUE(std::regex_match(attachment, std::regex(".*/Corvane Tessora report \\d{4}-\\d\\d-\\d\\dT\\d\\d\\.\\d\\d\\.\\d\\d\\.txt")))
        << attachment;
    EXPECT_EQ(platform::Files::readAll(attachment), report.body());
    // Only a successful hand-off to the composer adds the "Report sent" diary line.
    EXPECT_TRUE(lastDiaryLine().ends_with("Z Report sent to Mail"));
}

TEST_F(BetaReporterTest, AnEmptyCommentSendsTheNoteAlone) {
    launcher.answers["xdg-email"] = Outcome::succeeded;
    ASSERT_TRUE(reporter.send(reporter.makeReport("", std::nullopt)));
    EXPECT_EQ(launcher.runs[0][4], "The details are in the attached file.");

    // White space counts as a comment here (only the report text treats it as none).
    ASSERT_TRUE(reporter.send(reporter.makeReport(" ", std::nullopt)));
    // Unlike the report text, a comment of one space still gets the blank line and note after it.
    EXPECT_EQ(launcher.runs[1][4], " \n\nThe details are in the attached file.");
}

// When the composer fails, the reporter runs xdg-open once with a mailto address. That makes two
// recorded runs.
TEST_F(BetaReporterTest, WithoutAComposerTheStartOfTheReportGoesToAMailtoAddress) {
    launcher.answers["xdg-email"] = Outcome::failed;
    launcher.answers["xdg-open"] = Outcome::succeeded;
    const std::string diaryBefore = lastDiaryLine();
    // A comment with characters that would break a query, and a body far past the mailto limit.
    const std::string comment = "A & B = C + D #1 ?x " + std::string(10'000, 'x');
    const BetaReport report = reporter.makeReport(comment, std::nullopt);
    ASSERT_TRUE(reporter.send(report));

    ASSERT_EQ(launcher.runs.size(), 2u);
    ASSERT_EQ(launcher.runs[1].size(), 2u);
    EXPECT_EQ(launcher.runs[1][0], "xdg-open");
    const std::string address = launcher.runs[1][1];
    const std::regex form("mailto:beta@corvane\\.example\\?subject=([^&]*)&body=([^&]*)");
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(address, parts, form)) << address.substr(0, 200);
    EXPECT_EQ(percentDecoded(parts[1].str()), report.subject());
    // 6000 characters: all ASCII but the em dash of "— Comment", one character of three bytes.
    EXPECT_EQ(percentDecoded(parts[2].str()), report.body().substr(0, 6002));
    // The fallback leaves the diary unchanged, unlike the composer path.
    EXPECT_EQ(lastDiaryLine(), diaryBefore);  // nothing says it was sent
}

TEST_F(BetaReporterTest, TheMailtoBodyIsCutByUserPerceivedCharacters) {
    // "e" + combining acute accent is one character of three bytes; 6000 of them stay whole.
    const std::string accented = "e\xCC\x81";
    std::string comment;
    for (int i = 0; i < 7000; ++i) comment += accented;
    const BetaReport report = reporter.makeReport(comment, std::nullopt);
    const auto address = reporter.mailtoAddress(report);
    ASSERT_TRUE(address);
    const std::string body = percentDecoded(address->substr(address->find("&body=") + 6));
    const std::string head = report.body().substr(0, report.body().find(accented));
    // Everything before the comment is one character per code point.
    const auto headCharacters = std::count_if(head.begin(), head.end(), [](char c) { return (c & 0xC0) != 0x80; });
    ASSERT_EQ(body.substr(0, head.size()), head);
    // What follows the head is whole accented characters, three bytes each. If the head were 60
    // characters, the rest would be 5940 × 3 = 17820 bytes.
    EXPECT_EQ(body.size() - head.size(), static_cast<std::size_t>(6000 - headCharacters) * accented.size());
    // The cut falls after a complete "e" plus its accent, never between them.
    EXPECT_TRUE(body.ends_with(accented));
}

// A composer that is not found also leads to the mailto fallback; when that fails too, send
// returns false.
TEST_F(BetaReporterTest, AFailedHandOffReportsFalse) {
    launcher.answers["xdg-email"] = Outcome::notFound;
    launcher.answers["xdg-open"] = Outcome::failed;
    EXPECT_FALSE(reporter.send(reporter.makeReport("x", std::nullopt)));
}

TEST_F(BetaReporterTest, AttachmentsOfTheSameSecondShareTheirName) {
    const auto t = platform::fromSeconds(1741947725);  // 2025-03-14T10:22:05Z
    EXPECT_EQ(reporter.attachmentName(t), "Corvane Tessora report 2025-03-14T10.22.05.txt");
    // The name keeps only whole seconds, so 900 ms later the same name comes back.
    EXPECT_EQ(reporter.attachmentName(t + std::chrono::milliseconds(900)), reporter.attachmentName(t));
}

TEST_F(BetaReporterTest, SaveWritesTheReportText) {
    EXPECT_EQ(reporter.saveName(), "Corvane Tessora report.txt");
    const BetaReport report = reporter.makeReport("saved", std::nullopt);
    // save overwrites an existing file rather than refusing or appending.
    const std::string path = dir.write("old.txt", "an older report");
    ASSERT_TRUE(reporter.save(report, path).ok());
    EXPECT_EQ(platform::Files::readAll(path), report.body());
}

// Observers are told only when a value actually changes. Clearing with nothing pending tells no
// one, and setting the same context twice counts once.
TEST_F(BetaReporterTest, ReportsCarryTheReportersStateAndObserversHearOnlyRealChanges) {
    int told = 0;
    auto subscription = reporter.observe([&] { ++told; });
    reporter.clearPending();
    EXPECT_EQ(told, 0);

    reporter.setCrash("Signal: SIGSEGV");
    reporter.setContext("Viewer");
    reporter.setContext("Viewer");
    EXPECT_EQ(told, 2);
    const BetaReport report = reporter.makeReport("c", "d");
    EXPECT_EQ(report.crash, "Signal: SIGSEGV");
    EXPECT_EQ(report.context, "Viewer");
    EXPECT_EQ(report.details, "d");
    EXPECT_EQ(report.appName, "Corvane Tessora");
    EXPECT_EQ(report.system.app, "1.0 (42)");

    reporter.clearPending();
    // Clearing a crash and a context gives two notices, one for each value cleared.
    EXPECT_EQ(told, 4);
    subscription.cancel();
    reporter.setCrash("again");
    // After cancel, further changes no longer reach the callback.
    EXPECT_EQ(told, 4);
}

TEST_F(BetaReporterTest, TheReportAddressComesFromTheSettings) {
    // Goes through the settings key by its literal name; send then passes this address as the last
    // argument.
    settings->setString("reportAddress", "reports@quenwick.example");
    launcher.answers["xdg-email"] = Outcome::succeeded;
    ASSERT_TRUE(reporter.send(reporter.makeReport("", std::nullopt)));
    EXPECT_EQ(launcher.runs[0].back(), "reports@quenwick.example");
}

}  // namespace
}  // namespace corvane
