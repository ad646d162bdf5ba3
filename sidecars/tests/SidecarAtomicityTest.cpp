// SPDX-License-Identifier: LicenseRef-Proprietary
// A sidecar on disk is always a whole text, the old one or the new one, even when the writing
// process dies in the middle of a write: this test kills a writing child process at the moment its
// temporary file appears, and at other moments, and reads what is left.
#include "sidecars/SidecarWriter.h"

#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "sidecars/SidecarMarks.h"
#include "sidecars/SidecarPatch.h"
#include "sidecars/tests/SidecarTestSupport.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

using namespace corvane;

namespace {

constexpr const char* folderVariable = "CORVANE_SIDECAR_KILL_FOLDER";

// A sidecar of a few megabytes (another tool's padding), so that writing it takes a while.
std::string bigSidecar() {
    std::string text(SidecarPatch::packetTemplate);
    const std::size_t end = text.find("</x:xmpmeta>");
    std::string padding = "<!--";
    for (int line = 0; line < 20000; ++line) padding += "\n" + std::string(99, 'a' + line % 26);
    text.insert(end, padding + "\n-->\n");
    return text;
}

// Starts this test program again, running only the writing child below, on the folder.
pid_t startWriter(const std::string& folder) {
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return -1;
    self[length] = 0;
    std::string filter = "--gtest_filter=SidecarAtomicityChild.WritesUntilKilled";
    char* argv[] = {self, filter.data(), nullptr};
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    environment.push_back(std::string(folderVariable) + "=" + folder);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int result = ::posix_spawn(&child, self, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? child : -1;
}

// Waits until the `count`th temporary file appears in the folder, however long the writer takes to
// start and get there (a hang is ended by the test's own time limit); returns true.
bool awaitTemporaries(int watch, int count) {
    int seen = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, -1) <= 0) continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string_view(event->name).find(".corvane-") != std::string_view::npos &&
                ++seen == count)
                return true;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

}  // namespace

// Not a test on its own: the child process that the test below starts and kills.
TEST(SidecarAtomicityChild, WritesUntilKilled) {
    const char* folder = std::getenv(folderVariable);
    if (!folder) GTEST_SKIP() << "runs only as the child of the atomicity test";
    platform::ManualDispatcher main;
    SidecarWriter writer(LabelProfile::lightroomEnglish, std::chrono::milliseconds(0), main);
    for (int i = 0;; ++i) {
        writer.queueMarks(std::string(folder) + "/IMG_1.NEF", Marks(1 + i % 5, std::nullopt, Flag::none));
        bool done = false;
        writer.flush([&] { done = true; });
        main.runUntil([&] { return done; });
    }
}

TEST(SidecarAtomicity, KilledWriterLeavesTheOldOrTheNewText) {
    corvane::testing::TempDir dir;
    const std::string original = bigSidecar();
    dir.write("IMG_1.NEF", "raw");
    const std::string sidecar = dir.write("IMG_1.xmp", original);
    const std::string skeleton = corvane::testing::withoutMarkProperties(original);

    // Kill at the first, second or third temporary file (in the middle of writing it), or at a
    // moment that falls anywhere in reading, patching, writing or renaming.
    struct Kill {
        int atTemporary;  // 0: after a fixed time instead
        std::chrono::milliseconds after;
    };
    const Kill kills[] = {{1, {}}, {2, {}}, {3, {}}, {0, std::chrono::milliseconds(150)},
                          {0, std::chrono::milliseconds(400)}, {1, {}}};
    int interruptedWrites = 0;
    int rewritten = 0;
    for (const Kill& kill : kills) {
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
        const pid_t child = startWriter(dir.path());
        ASSERT_GT(child, 0);
        if (kill.atTemporary > 0) EXPECT_TRUE(awaitTemporaries(watch, kill.atTemporary));
        else std::this_thread::sleep_for(kill.after);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(watch);
        EXPECT_TRUE(WIFSIGNALED(status));

        // A temporary file cut short by the kill may stay behind: hidden, beside the sidecar.
        for (const std::string& name : platform::Files::list(dir.path()).value_or(std::vector<std::string>{})) {
            if (name.find(".corvane-") == std::string::npos) continue;
            EXPECT_TRUE(name.starts_with(".IMG_1.xmp.corvane-") && name.ends_with(".tmp")) << name;
            // Every new text is longer than the original, which lacks the rating and the date.
            if (platform::Files::attributes(dir.path() + "/" + name)->size < static_cast<std::int64_t>(original.size()))
                ++interruptedWrites;
            (void)platform::Files::remove(dir.path() + "/" + name);
        }

        const std::string text = platform::Files::readAll(sidecar).value_or("");
        if (text == original) continue;
        // Otherwise a whole text the writer made: everything but the marks as before, marks readable.
        ++rewritten;
        EXPECT_EQ(corvane::testing::withoutMarkProperties(text), skeleton);
        const auto marks = SidecarMarks::read(text);
        ASSERT_TRUE(marks);
        EXPECT_GE(marks->stars, 1);
        EXPECT_TRUE(text.ends_with("<?xpacket end=\"w\"?>\n"));
    }
    EXPECT_GT(rewritten, 0);
    // At least one kill landed while a temporary file was still being written.
    EXPECT_GT(interruptedWrites, 0);
}
