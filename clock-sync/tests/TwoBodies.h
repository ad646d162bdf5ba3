// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once
// Shoots of one event by two camera bodies whose clocks differ by a known offset, made by the
// shared make-two-bodies tool, read as the clock analysis reads a folder: one shot per photo in
// path order, the body from model and serial, the time from the camera's own clock.

#include "clock-sync/ClockRecords.h"
#include "photo-info/PhotoDetails.h"
#include "platform/TimeZone.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace corvane::twobodies {

struct Shoot {
    std::vector<std::string> files;  // path order: shot i is file i
    std::vector<ClockShot> shots;
};

// Runs make-two-bodies; false when the tool or what it needs is missing.
inline bool make(const std::string& folder, double offset, int moments = 0) {
    const std::string tool = std::string(CORVANE_TOOLS_DIR) + "/make-two-bodies";
    std::vector<std::string> arguments = {tool, folder, "--offset=" + std::to_string(offset)};
    if (moments > 0) arguments.push_back("--moments=" + std::to_string(moments));
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    return ::posix_spawn(&child, tool.c_str(), nullptr, nullptr, argv.data(), environ) == 0 && ::waitpid(child, &status, 0) == child &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline double secondsOf(const PhotoDetails& details) {
    double seconds = std::chrono::duration<double>(details.captureDate->time_since_epoch()).count();
    if (details.subseconds && !details.subseconds->empty()) seconds += std::stod("0." + *details.subseconds);
    return seconds;
}

inline Shoot read(const std::string& folder) {
    Shoot shoot;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".JPG") shoot.files.push_back(entry.path().string());
    }
    std::sort(shoot.files.begin(), shoot.files.end());
    const auto zone = platform::TimeZone::utc();
    for (std::size_t i = 0; i < shoot.files.size(); ++i) {
        const auto details = PhotoDetails::read(shoot.files[i], zone);
        if (!details || !details->captureDate) continue;
        shoot.shots.push_back({static_cast<int>(i), details->model.value_or("") + " " + details->cameraSerial.value_or(""), secondsOf(*details)});
    }
    return shoot;
}

}  // namespace corvane::twobodies
