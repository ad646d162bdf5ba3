// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <string>
#include <string_view>

namespace corvane::testing {

// A fresh folder under the test run's temporary root, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // path()/relative, with its parent folders created.
    std::string file(std::string_view relative) const;
    // Writes `bytes` to path()/relative and returns the full path.
    std::string write(std::string_view relative, std::string_view bytes) const;

private:
    std::string path_;
};

// The real camera samples folder, or an empty text when it is absent (tests then skip).
std::string samplesDir();
// A sample's full path when it exists, else an empty text.
std::string sample(std::string_view relative);

// The temporary folder that stands for the user's home during this test process.
std::string fakeHome();

}  // namespace corvane::testing

// Skips the current test with a clear message when the real camera samples are not there.
#define CORVANE_REQUIRE_SAMPLES()                                                                          \
    do {                                                                                                   \
        if (::corvane::testing::samplesDir().empty())                                                      \
            GTEST_SKIP() << "the real camera samples (../shared/samples) are not present in this checkout"; \
    } while (0)
