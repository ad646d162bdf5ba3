// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Regex.h"
#include "platform/Time.h"
#include "testsupport/RunProgram.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace corvane::testing
