// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/CrashWatch.h"

#include "ChildProcess.h"
#include "platform/Files.h"
#include "platform/ProcessInfo.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <optional>
#include <string>

namespace corvane {
namespace {

constexpr std::string_view header = "Corvane Tessora 1.0 (42), started 2024-05-01T10:20:30Z, load address 0x5555";
constexpr std::string_view previousCrash = "Corvane Tessora 1.0 (41), started ...\n\nSignal: SIGSEGV\n";

struct Beta {
    testing::TempDir dir;
    CrashWatch watch{dir.path() + "/Beta", platform::ProcessInfo::currentID()};

    // The folder as a previous run left it.
    void leave(std::optional<std::string> running) {
        EXPECT_TRUE(platform::Files::createDirectories(watch.directory).ok());
        if (running) dir.write("Beta/Running", *running);
        dir.write("Beta/Crash.txt", previousCrash);
    }
    std::string read(std::string_view name) const {
        return platform::Files::readAll(watch.directory + "/" + std::string(name)).value_or("<missing>");
    }
};

TEST(CrashWatch, APreviousRunEndedNormallyWhenRunningNamesNoOneOrALiveInstance) {
    Beta absent;
    EXPECT_EQ(absent.watch.begin(header), std::nullopt);  // first launch: not even a folder yet

    Beta self;
    self.leave(std::to_string(self.watch.processID));
    EXPECT_EQ(self.watch.begin(header), std::nullopt);

    // Another instance of this application that is still running.
    auto instance = testing::LiveProcess::forkOfThisProgram();
    Beta other;
    other.leave(std::to_string(instance.id()));
    EXPECT_EQ(other.watch.begin(header), std::nullopt);
}

TEST(CrashWatch, AStaleOrMalformedRunningFileMeansASuddenQuit) {
    const std::vector<std::string> cases = {
        std::to_string(testing::goneProcessID()),
        "0", "-5", "abc", "12\n", " 12", "", "+", "99999999999", "12abc",
    };
    for (const auto& running : cases) {
        Beta beta;
        beta.leave(running);
        EXPECT_EQ(beta.watch.begin(header), std::string(previousCrash)) << "Running: \"" << running << "\"";
    }
}

// After a restart of the machine the ID in "Running" may belong to an unrelated process, or even to
// this process: neither wrote the file, so the crash must still be seen.
TEST(CrashWatch, AnIDReusedAfterARestartDoesNotHideTheCrash) {
    auto unrelated = testing::LiveProcess::spawn("sleep", {"30"});
    Beta other;
    other.leave(std::to_string(unrelated.id()));
    EXPECT_EQ(other.watch.begin(header), std::string(previousCrash));
    EXPECT_EQ(other.read("Crash.txt"), std::string(header) + "\n");  // the crash text was read before it was replaced

    Beta self;
    self.leave(std::to_string(self.watch.processID));
    struct utimbuf longAgo{978307200, 978307200};  // 2001, long before this process started
    ASSERT_EQ(::utime(self.watch.runningFile().c_str(), &longAgo), 0);
    EXPECT_EQ(self.watch.begin(header), std::string(previousCrash));
}

TEST(CrashWatch, AnUnreadableCrashFileStillMarksTheCrash) {
    Beta beta;
    EXPECT_TRUE(platform::Files::createDirectories(beta.watch.directory + "/Crash.txt").ok());  // a folder cannot be read as text
    beta.dir.write("Beta/Running", "0");
    EXPECT_EQ(beta.watch.begin(header), std::string());
}

TEST(CrashWatch, BeginMarksThisRunAndEndRemovesOnlyItsOwnMarker) {
    Beta beta;
    beta.leave(std::nullopt);
    beta.watch.begin(header);
    EXPECT_EQ(beta.read("Crash.txt"), std::string(header) + "\n");
    EXPECT_EQ(beta.read("Running"), std::to_string(beta.watch.processID));
    beta.watch.end();
    EXPECT_FALSE(platform::Files::exists(beta.watch.runningFile()));

    beta.watch.begin(header);
    beta.dir.write("Beta/Running", "4242");  // another instance took over
    beta.watch.end();
    EXPECT_EQ(beta.read("Running"), "4242");
}

TEST(CrashWatch, InstallsNoHandlersWithoutACrashFile) {
    Beta beta;
    EXPECT_TRUE(platform::Files::createDirectories(beta.watch.directory).ok());
    EXPECT_FALSE(beta.watch.installHandlers());
}

}  // namespace
}  // namespace corvane
