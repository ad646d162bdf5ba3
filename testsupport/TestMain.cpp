// SPDX-License-Identifier: LicenseRef-Proprietary
// The main of every test executable: before any test runs, the home folder and the XDG folders
// point into a temporary folder of this process, so no test can touch the real user's files.
#include "platform/TaskPool.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>

namespace corvane::testing {

namespace {
std::string& root() {
    static std::string value;
    return value;
}
}  // namespace

std::string runRoot() { return root(); }
std::string fakeHome() { return root() + "/home"; }

namespace {

// The test running now, so that a run ended from outside says which test it was in. A wait in a
// test lasts until what it waits for happens, and a hang is ended by a time limit's SIGTERM: ctest
// names the test it stops, but one process running many tests (the sanitizer run) would end without
// a word. gtest keeps each test's names in place for the whole run. (The temporary folder stays
// behind then: removing it is no work for a signal handler.)
std::atomic<const ::testing::TestInfo*> running{nullptr};
static_assert(std::atomic<const ::testing::TestInfo*>::is_always_lock_free, "read in a signal handler");

struct RunningTest final : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override { running = &test; }
    void OnTestEnd(const ::testing::TestInfo&) override { running = nullptr; }
};

// Only calls that are safe in a signal handler. Said once, should the signal come twice (`timeout`
// sends it to the program and to its process group).
std::atomic_flag ending = ATOMIC_FLAG_INIT;
void onTerminate(int signal) {
    if (ending.test_and_set()) return;
    const auto say = [](const char* text) { [[maybe_unused]] const auto written = ::write(STDERR_FILENO, text, std::strlen(text)); };
    if (const ::testing::TestInfo* test = running) {
        say("\nTerminated while running ");
        say(test->test_suite_name());
        say(".");
        say(test->name());
        say("\n");
    }
    ::_exit(128 + signal);
}

void nameTheRunningTestWhenEnded() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTest);
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
}

}  // namespace
}  // namespace corvane::testing

int main(int argc, char** argv) {
    using corvane::testing::root;
    using corvane::testing::nameTheRunningTestWhenEnded;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/corvane-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) return 2;
    root() = pattern;
    for (const char* folder : {"/home", "/home/.local/share", "/home/.local/state", "/home/.config", "/runtime"})
        std::filesystem::create_directories(pattern + folder);
    std::filesystem::permissions(pattern + "/runtime", std::filesystem::perms::owner_all);
    ::setenv("HOME", (pattern + "/home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (pattern + "/home/.local/share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (pattern + "/home/.local/state").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (pattern + "/home/.config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (pattern + "/runtime").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    ::testing::InitGoogleTest(&argc, argv);
    nameTheRunningTestWhenEnded();
    const int result = RUN_ALL_TESTS();
    // As the application does at quit: the shared background pool ends before the statics that its
    // tasks may still be using (a listing a test left running, say) are destroyed.
    corvane::platform::TaskPool::background().stop();
    if (!std::getenv("CORVANE_KEEP_TEST_HOME")) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
    }
    return result;
}
