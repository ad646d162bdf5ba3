// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace corvane {

// The machine-readable log for the maker: one JSON object per line ("app", "details", "kind",
// "message", "time", "version"), rotated into one ".1" copy before it would pass its size limit.
// Messages and detail keys are short Italian phrases, never shown to the user. Callable from any
// thread; it never fails towards its caller.
class EventLog {
public:
    enum class Kind { launch, info, error, slow, report };
    using Details = std::map<std::string, std::string>;

    EventLog(std::string file, std::string app, std::string version, std::int64_t maxBytes);

    // <logs folder of the application>/events.jsonl.
    static std::string defaultFile(std::string_view applicationName);
    // An instance that accepts everything and writes nothing.
    static EventLog& discarding();

    void log(Kind kind, std::string_view message, const Details& details = {});

    const std::string& file() const { return file_; }
    const std::string& app() const { return app_; }
    const std::string& version() const { return version_; }
    std::int64_t maxBytes() const { return maxBytes_; }
    bool writes() const { return writes_; }

private:
    EventLog(std::string file, std::string app, std::string version, std::int64_t maxBytes, bool writes);
    void append(const std::string& record);  // with the lock held

    const std::string file_;
    const std::string app_;
    const std::string version_;
    const std::int64_t maxBytes_;
    const bool writes_;
    std::mutex lock_;
};

std::string_view toRaw(EventLog::Kind kind);
template <>
std::optional<EventLog::Kind> fromRaw<EventLog::Kind>(std::string_view raw);

}  // namespace corvane
