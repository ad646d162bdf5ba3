// SPDX-License-Identifier: LicenseRef-Proprietary
#include "testsupport/TempDir.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace corvane::testing {

// Defined in TestMain.cpp, where it is set before any test runs; each TempDir lives under it, so
// everything is removed with the run's root unless that root is kept.
std::string runRoot();  // TestMain.cpp

TempDir::TempDir() {
    std::string pattern = runRoot() + "/tmp-XXXXXX";
    // mkdtemp replaces the six X's in place with a unique name and creates the folder; a failure
    // throws, so a TempDir never exists without its folder.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner rights are given back to the folder itself first, so a test that took them away still
    // lets remove_all empty it; errors are ignored because a destructor must not throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view relative) const {
    const std::string full = platform::Paths::join(path_, relative);
    (void)platform::Files::createDirectories(platform::Paths::parent(full));
    return full;
}

std::string TempDir::write(std::string_view relative, std::string_view bytes) const {
    const std::string full = file(relative);
    // trunc replaces any earlier content, and binary keeps the bytes exactly as given.
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string samplesDir() {
#ifdef CORVANE_SAMPLES_DIR
    const char* configured = CORVANE_SAMPLES_DIR;
#else
    const char* configured = "";
#endif
    // A non-empty environment variable overrides the folder set at build time.
    if (const char* env = std::getenv("CORVANE_SAMPLES_DIR"); env && *env) configured = env;
    std::error_code ignored;
    // An empty or missing folder gives an empty text, which CORVANE_REQUIRE_SAMPLES takes as the
    // signal to skip.
    if (!*configured || !std::filesystem::is_directory(configured, ignored)) return {};
    return std::filesystem::weakly_canonical(configured, ignored).string();
}

std::string sample(std::string_view relative) {
    const std::string root = samplesDir();
    if (root.empty()) return {};
    const std::string full = platform::Paths::join(root, relative);
    return platform::Files::exists(full) ? full : std::string();
}

}  // namespace corvane::testing
