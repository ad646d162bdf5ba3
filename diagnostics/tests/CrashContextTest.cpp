// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/CrashContext.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace corvane {
namespace {

TEST(CrashContext, KeepsOneLinePerDecodeInTheOrderTheyBegan) {
    CrashContext::push("/photos/A.CR2");
    CrashContext::push("/photos/B.NEF");
    CrashContext::push("/photos/A.CR2");
    EXPECT_EQ(CrashContext::prepared(), "Decoding: /photos/A.CR2\nDecoding: /photos/B.NEF\nDecoding: /photos/A.CR2\n");

    CrashContext::remove("/photos/A.CR2");  // one of the two decodes of A has ended
    EXPECT_EQ(CrashContext::prepared(), "Decoding: /photos/B.NEF\nDecoding: /photos/A.CR2\n");
    CrashContext::remove("/photos/never.jpg");
    EXPECT_EQ(CrashContext::prepared(), "Decoding: /photos/B.NEF\nDecoding: /photos/A.CR2\n");

    CrashContext::remove("/photos/B.NEF");
    CrashContext::remove("/photos/A.CR2");
    EXPECT_EQ(CrashContext::prepared(), "");
}

TEST(CrashContext, HoldsTheLongestPrefixOfWholeLinesThatFits) {
    // Each line: "Decoding: " (10) + 1000 + line feed = 1011 bytes; four fit in 4096, the fifth not.
    std::vector<std::string> paths;
    for (char c = 'a'; c < 'f'; ++c) paths.push_back("/" + std::string(999, c));
    for (const auto& path : paths) CrashContext::push(path);
    const std::string bytes = CrashContext::prepared();
    EXPECT_EQ(bytes.size(), 4 * 1011u);
    EXPECT_EQ(bytes.substr(bytes.size() - 12), std::string(11, 'd') + "\n");

    // A shorter path later in the list does not jump the queue past the one that did not fit.
    CrashContext::push("/short");
    EXPECT_EQ(CrashContext::prepared().size(), 4 * 1011u);
    EXPECT_EQ(CrashContext::prepared().find("/short"), std::string::npos);
    // Once the first decode ends, the rest fit.
    CrashContext::remove(paths[0]);
    EXPECT_EQ(CrashContext::prepared().size(), 4 * 1011u + 17u);
    EXPECT_TRUE(CrashContext::prepared().ends_with("Decoding: /short\n"));

    for (const auto& path : paths) CrashContext::remove(path);
    CrashContext::remove("/short");
    EXPECT_EQ(CrashContext::prepared(), "");
}

TEST(CrashContext, AHandlerReadingWhileOtherThreadsDecodeSeesOnlyWholeLines) {
    // What a crash on one thread writes while decoders on others begin and end: the handler's read
    // must never catch a buffer being rewritten (the sanitizer builds watch this too).
    std::atomic<bool> go{true};
    std::vector<std::thread> decoders;
    for (int t = 0; t < 3; ++t)
        decoders.emplace_back([&, t] {
            const std::string path = "/shoot/thread" + std::to_string(t) + "/IMG_" + std::string(40 + 30 * t, 'x') + ".NEF";
            while (go) {
                CrashContext::push(path);
                CrashContext::remove(path);
            }
        });
    char name[] = "/tmp/crash-context-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    ::unlink(name);
    const std::regex wholeLines("(Decoding: /shoot/thread[0-2]/IMG_x+\\.NEF\n)*");
    int checked = 0;
    // On one core the reads may all fall between the decoders' turns and see none of them: they go
    // on, giving way each time, until one has caught a decode in progress.
    for (int round = 0; round < 3000 || checked == 0; ++round) {
        if (round >= 3000) std::this_thread::yield();
        ASSERT_EQ(::ftruncate(fd, 0), 0);
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        CrashContext::writeTo(fd);
        const off_t size = ::lseek(fd, 0, SEEK_CUR);
        std::string text(static_cast<std::size_t>(size), '\0');
        ASSERT_EQ(::pread(fd, text.data(), text.size(), 0), size);
        ASSERT_TRUE(std::regex_match(text, wholeLines)) << text;
        checked += !text.empty();
    }
    go = false;
    for (auto& decoder : decoders) decoder.join();
    ::close(fd);
    EXPECT_EQ(CrashContext::prepared(), "");  // every decode ended; nothing left behind by the readers
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace corvane
