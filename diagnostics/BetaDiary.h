// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Time.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// A short human-readable history of what the user and the application did ("Launched …",
// "Folder opened", "Quit"), one "<ISO 8601 time> <event>" line per action, kept across runs in
// "Diary.log" of the beta folder. Its lines end up in problem reports. Main thread only; it never
// reports failure: a file that cannot be read starts an empty history, one that cannot be written
// leaves the history in memory.
class BetaDiary {
public:
    static constexpr std::size_t capacity = 300;

    // Loads the last `capacity` non-empty lines of the file; without a file it lives in memory.
    explicit BetaDiary(std::optional<std::string> fileURL = std::nullopt);

    // Adds "<date> <event>" and rewrites the file, unless the event repeats the previous one of this
    // run (repeats in a row say nothing new).
    void record(std::string_view event, platform::TimePoint date);

    const std::optional<std::string>& fileURL() const { return fileURL_; }
    const std::vector<std::string>& lines() const { return lines_; }
    const std::optional<std::string>& lastEvent() const { return lastEvent_; }

private:
    void save() const;

    std::optional<std::string> fileURL_;
    std::vector<std::string> lines_;
    std::optional<std::string> lastEvent_;
};

}  // namespace corvane
