// SPDX-License-Identifier: LicenseRef-Proprietary
// Real crashes in a child process: what they leave in "Crash.txt", and what the next start sees.
#include "ChildProcess.h"
#include "platform/Files.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>

namespace corvane {
namespace {

struct Crash {
    const char* mode;
    int signal;
    const char* block;  // what the handlers write first
};

class CrashHandlers : public ::testing::TestWithParam<Crash> {
protected:
    testing::TempDir dir;
    std::string beta = dir.path() + "/Beta";

    testing::ChildResult run(const std::string& mode, std::vector<std::string> photos = {}) {
        std::vector<std::string> arguments{beta, mode};
        arguments.insert(arguments.end(), photos.begin(), photos.end());
        return testing::runChild(CORVANE_CRASH_CHILD, arguments);
    }
    std::string read(const char* name) { return platform::Files::readAll(beta + "/" + name).value_or("<missing>"); }
};

TEST_P(CrashHandlers, ACrashLeavesItsTraceAndTheNextStartSeesIt) {
    const Crash crash = GetParam();
    EXPECT_EQ(run("quit").output, "previous: normal\n");

    const auto crashed = run(crash.mode, {"/photos/IMG_0001.CR2", "/photos/DSC 0002.NEF"});
    EXPECT_EQ(crashed.signal, crash.signal) << crashed.output;

    const std::string text = read("Crash.txt");
    // The run header names the application, its version, the start and where the program was loaded.
    EXPECT_TRUE(std::regex_search(text, std::regex("^Corvane Tessora 1\\.0 \\(42\\), started "
                                                   "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ, load address 0x[0-9a-f]+\\n")))
        << text;
    const auto block = text.find(crash.block);
    ASSERT_NE(block, std::string::npos) << text;
    // The signal block: the photos being decoded, then at least one backtrace line.
    const std::string decoding = "Decoding: /photos/IMG_0001.CR2\nDecoding: /photos/DSC 0002.NEF\n";
    const auto signalBlock = text.find(std::string("\nSignal: ") + (crash.signal == SIGSEGV ? "SIGSEGV" : "SIGABRT") + "\n");
    ASSERT_NE(signalBlock, std::string::npos) << text;
    EXPECT_LE(block, signalBlock) << "an exception is written before the abort that follows it";
    const auto context = text.find(decoding, signalBlock);
    ASSERT_NE(context, std::string::npos) << text;
    EXPECT_GT(text.size(), context + decoding.size()) << "no backtrace after the context";

    const auto next = run("quit");
    EXPECT_EQ(next.output, "previous: sudden\n");
    EXPECT_TRUE(std::regex_search(read("Diary.log"),
                                  std::regex("Z Launched 1\\.0 \\(42\\) on [^\\n]+ after a sudden quit\\n[^\\n]+Z Quit\\n$")))
        << read("Diary.log");
    // That start quit normally: the one after it finds nothing to report.
    EXPECT_EQ(run("quit").output, "previous: normal\n");
    EXPECT_FALSE(platform::Files::exists(beta + "/Running"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrashHandlers,
                         ::testing::Values(Crash{"segv", SIGSEGV, "\nSignal: SIGSEGV\n"},
                                           Crash{"abort", SIGABRT, "\nSignal: SIGABRT\n"},
                                           Crash{"exception", SIGABRT,
                                                 "\nException: std::runtime_error: decoder gave up\n"},
                                           Crash{"throw-int", SIGABRT, "\nException: int: \n"},
                                           // A stack overflow on a thread the program started.
                                           Crash{"pool-overflow", SIGSEGV, "\nSignal: SIGSEGV\n"},
                                           Crash{"executor-overflow", SIGSEGV, "\nSignal: SIGSEGV\n"}),
                         [](const auto& info) {
                             std::string name = info.param.mode;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace corvane
