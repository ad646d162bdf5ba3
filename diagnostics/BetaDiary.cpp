// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/BetaDiary.h"

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Unicode.h"

namespace corvane {

BetaDiary::BetaDiary(std::optional<std::string> fileURL) : fileURL_(std::move(fileURL)) {
    if (!fileURL_) return;
    auto content = platform::Files::readAll(*fileURL_);
    // A file that cannot be read, or whose bytes are not valid UTF-8, leaves the history empty
    // instead of failing the construction.
    if (!content || !platform::Unicode::isValidUtf8(*content)) return;
    std::size_t start = 0;
    // The `<=` lets a last line with no trailing newline be taken. A newline at the very end gives
    // a final pass where end equals start, which adds nothing, and blank lines are skipped the
    // same way.
    while (start <= content->size()) {
        auto end = content->find('\n', start);
        if (end == std::string::npos) end = content->size();
        if (end > start) lines_.emplace_back(*content, start, end - start);
        start = end + 1;
    }
    // Keeps only the newest `capacity` lines: if 350 lines are read, the oldest 50 are erased.
    if (lines_.size() > capacity)
        lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(capacity));
}

void BetaDiary::record(std::string_view event, platform::TimePoint date) {
    // lastEvent_ is set only here, so the first event of a run is recorded even when it matches
    // the file's last line.
    if (lastEvent_ && *lastEvent_ == event) return;
    lastEvent_ = std::string(event);
    lines_.push_back(platform::Iso8601::format(date) + " " + std::string(event));
    if (lines_.size() > capacity)
        lines_.erase(lines_.begin(), lines_.end() - static_cast<std::ptrdiff_t>(capacity));
    save();
}

void BetaDiary::save() const {
    if (!fileURL_) return;
    (void)platform::Files::createDirectories(platform::Paths::parent(*fileURL_));  // the write below fails in its place
    // Every line ends with '\n', so the constructor reads back exactly these lines.
    std::string text;
    for (const auto& line : lines_) {
        text += line;
        text += '\n';
    }
    (void)platform::AtomicFile::write(*fileURL_, text);  // the diary keeps its lines in memory either way
}

}  // namespace corvane
