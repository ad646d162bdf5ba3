// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/CrashContext.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace corvane
