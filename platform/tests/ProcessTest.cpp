// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Files.h"
#include "platform/ProcessInfo.h"
#include "platform/ProcessLauncher.h"
#include "platform/SystemInfo.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

namespace corvane::platform {
namespace {

using Outcome = ProcessLauncher::Outcome;

TEST(ProcessLauncher, PassesEveryArgumentAsItIsWithoutAShell) {
    testing::TempDir dir;
    const std::string source = dir.write("source.txt", "report");
    // Names a shell would split, expand or run.
    const std::string target = dir.path() + "/a b; touch pwned $(id) `id` 'q' \"dq\" *.txt";
    // run takes the program and an argument list. The "--" keeps cp from reading the target as
    // options.
    ASSERT_EQ(ProcessLauncher::system().run("cp", {"--", source, target}), Outcome::succeeded);
    EXPECT_EQ(Files::readAll(target), "report");
    EXPECT_FALSE(Files::exists(dir.path() + "/pwned"));
    // Only the source and the literally named target exist. The glob was not expanded, and no
    // command inside the name ran.
    EXPECT_EQ(Files::list(dir.path())->size(), 2u);
}

TEST(ProcessLauncher, TellsAFailureFromAMissingProgram) {
    // Outcome keeps a nonzero exit (failed) apart from a program that cannot be found (notFound).
    EXPECT_EQ(ProcessLauncher::system().run("true", {}), Outcome::succeeded);
    EXPECT_EQ(ProcessLauncher::system().run("false", {}), Outcome::failed);
    EXPECT_EQ(ProcessLauncher::system().run("corvane-no-such-helper", {"x"}), Outcome::notFound);
}

TEST(ProcessInfo, DescribesThisProcess) {
    const int self = ProcessInfo::currentID();
    EXPECT_TRUE(ProcessInfo::exists(self));
    // ID 0 and negative IDs are reported as not existing.
    EXPECT_FALSE(ProcessInfo::exists(0));
    EXPECT_FALSE(ProcessInfo::exists(-1));

    char path[4096] = {};
    // readlink does not add a terminator, so the buffer starts zeroed and one byte stays spare.
    ASSERT_GT(::readlink("/proc/self/exe", path, sizeof path - 1), 0);
    EXPECT_EQ(ProcessInfo::executable(self), std::string(path));

    const auto started = ProcessInfo::startTime(self);
    ASSERT_TRUE(started);
    // The start time is in seconds since the epoch. The bounds allow two seconds of skew and at
    // most an hour since the test started.
    EXPECT_LE(*started, static_cast<double>(::time(nullptr)) + 2);
    EXPECT_GT(*started, static_cast<double>(::time(nullptr)) - 3600);

    // The main program's ELF header is mapped at the address given.
    const auto image = ProcessInfo::mainImageAddress();
    ASSERT_TRUE(image);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(*image), "\x7f" "ELF", 4), 0);
}

TEST(SystemInfo, PreferredLanguagesFollowTheLocaleVariables) {
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        std::vector<std::string> expected;
    };
    // The fields set LANGUAGE, LC_ALL, LC_MESSAGES and LANG in that order, and the first non-empty
    // of the last three sets the locale. The codeset and modifier are dropped and the underscore
    // becomes a hyphen. The LANGUAGE list comes first, with duplicates removed.
    const Case cases[] = {
        {"", "", "", "it_IT.UTF-8", {"it-IT"}},
        {"", "", "en_GB.UTF-8@euro", "it_IT.UTF-8", {"en-GB"}},
        {"", "de_DE", "en_GB", "it_IT", {"de-DE"}},
        {"it:en_US:it", "", "", "en_US.UTF-8", {"it", "en-US"}},
        {"it:en", "", "", "C", {}},  // the C locale turns translations off whatever $LANGUAGE says
        {"", "", "", "", {}},
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Each variable is saved before the cases run and restored or unset afterwards, so later tests
    // see the environment as it was.
    std::vector<std::optional<std::string>> saved;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    for (const auto& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        // setenv with an empty string leaves the variable set but empty, so preferredLanguages
        // must treat an empty value like an absent one.
        for (int i = 0; i < 4; ++i) ::setenv(names[i], values[i], 1);
        EXPECT_EQ(SystemInfo::preferredLanguages(), c.expected) << c.language << "|" << c.all << "|" << c.lang;
    }
    for (int i = 0; i < 4; ++i) {
        if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
        else ::unsetenv(names[i]);
    }
}

}  // namespace
}  // namespace corvane::platform
