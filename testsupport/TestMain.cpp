// SPDX-License-Identifier: LicenseRef-Proprietary
// The main of every test executable: before any test runs, the home folder and the XDG folders
// point into a temporary folder of this process, so no test can touch the real user's files.
#include "platform/TaskPool.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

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

}  // namespace corvane::testing

int main(int argc, char** argv) {
    using corvane::testing::root;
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
