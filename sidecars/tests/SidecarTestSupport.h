// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Regex.h"
#include "platform/Time.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace corvane::testing {

// Runs a test in a fixed time zone (POSIX TZ text, "XXX-2" is two hours ahead of UTC).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

// 1 May 2024, 10:00:00 in a zone two hours ahead of UTC.
inline platform::TimePoint mayFirst() { return *platform::Iso8601::parse("2024-05-01T08:00:00Z"); }

// The text with every mark property (attribute with the white space before it, or plain element
// with its line; each white-space run is tried once, so long padding costs no quadratic time) and the namespace declarations that the marks and keywords may add taken out: what
// must stay byte for byte when marks are written.
inline std::string withoutMarkProperties(std::string text) {
    static const platform::Regex attribute(
        R"re((?<!\s)\s+(xmp:Rating|xmp:Label|photoshop:LabelColor|xmpDM:pick|xmpDM:good|xmp:MetadataDate|)re"
        R"re(xmlns:xmp|xmlns:xmpDM|xmlns:photoshop|xmlns:dc|xmlns:lr)\s*=\s*("[^"]*"|'[^']*'))re");
    static const platform::Regex element(
        R"re((?<![ \t])[ \t]*<(xmp:Rating|xmp:Label|photoshop:LabelColor|xmpDM:pick|xmpDM:good|xmp:MetadataDate)>)re"
        R"re([^<]*</\1>[ \t]*\n?)re");
    for (const platform::Regex* pattern : {&attribute, &element}) {
        const auto matches = pattern->searchAll(text);
        for (auto match = matches.rbegin(); match != matches.rend(); ++match)
            text.erase(match->whole.begin, match->whole.size());
    }
    return text;
}

// Runs a program (no shell) and returns what it wrote to its standard output, or nothing when it
// could not be started or did not exit with 0.
inline std::optional<std::string> runAndCapture(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

}  // namespace corvane::testing
