// SPDX-License-Identifier: LicenseRef-Proprietary
#include "diagnostics/EventLog.h"

#include "platform/AppFolders.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Time.h"
#include "platform/Uuid.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace corvane {

namespace {
// Each kind is paired with its raw name here, and both conversions below scan this table in order,
// so a kind and its name must appear exactly once each.
constexpr std::array<std::pair<EventLog::Kind, std::string_view>, 5> kindNames = {{
    {EventLog::Kind::launch, "launch"},
    {EventLog::Kind::info, "info"},
    {EventLog::Kind::error, "error"},
    {EventLog::Kind::slow, "slow"},
    {EventLog::Kind::report, "report"},
}};
}  // namespace

std::string_view toRaw(EventLog::Kind kind) {
    for (const auto& [k, name] : kindNames)
        if (k == kind) return name;
    // A kind not found in the table (a value cast from an integer, say) is written as "info",
    // never as an empty name.
    return "info";
}

template <>
std::optional<EventLog::Kind> fromRaw<EventLog::Kind>(std::string_view raw) {
    for (const auto& [k, name] : kindNames)
        if (name == raw) return k;
    // The match is exact and case-sensitive: "Error" or " error" gives nothing.
    return std::nullopt;
}

EventLog::EventLog(std::string file, std::string app, std::string version, std::int64_t maxBytes)
    : EventLog(std::move(file), std::move(app), std::move(version), maxBytes, true) {}

EventLog::EventLog(std::string file, std::string app, std::string version, std::int64_t maxBytes, bool writes)
    : file_(std::move(file)), app_(std::move(app)), version_(std::move(version)), maxBytes_(maxBytes), writes_(writes) {}

std::string EventLog::defaultFile(std::string_view applicationName) {
    return platform::Paths::join(platform::AppFolders::logs(applicationName), "events.jsonl");
}

EventLog& EventLog::discarding() {
    // A function-local static, made on first call; with `writes` false and a zero limit, `log`
    // returns at once, so the random folder under /tmp is never created.
    static EventLog instance("/tmp/EventLog-discarding-" + platform::Uuid::random() + "/events.jsonl", "discarding", "-",
                             0, false);
    return instance;
}

// The record is built before the lock is taken, so only the file work is serialised between
// threads.
void EventLog::log(Kind kind, std::string_view message, const Details& details) {
    if (!writes_) return;
    nlohmann::json object = {
        {"time", platform::Iso8601::format(platform::Clock::now())},
        {"app", app_},
        {"version", version_},
        {"kind", std::string(toRaw(kind))},
        {"message", std::string(message)},
        {"details", nlohmann::json::object()},
    };
    // Each detail becomes a string member of "details"; the map keeps keys unique and sorted.
    for (const auto& [key, value] : details) object["details"][key] = value;
    std::string record = platform::Json::compact(object, true);
    // The line feed ends the record, keeping one object per line.
    record += '\n';
    std::lock_guard lock(lock_);
    append(record);
}

void EventLog::append(const std::string& record) {
    (void)platform::Files::createDirectories(platform::Paths::parent(file_));  // the append below fails in its place
    const auto attributes = platform::Files::attributesFollowingLinks(file_);
    const std::int64_t size = attributes ? attributes->size : 0;
    // Rotation comes before the write: with a limit of 1000, a 950-byte file and a 60-byte record,
    // 1010 > 1000, so the file becomes ".1" (replacing the older copy) and the record starts a new
    // file; a missing file counts as 0 bytes and the failed rename is ignored.
    if (size + static_cast<std::int64_t>(record.size()) > maxBytes_) {
        const std::string older = file_ + ".1";
        ::unlink(older.c_str());
        ::rename(file_.c_str(), older.c_str());
    }
    // The file is reopened for every record; a failed open or a short write drops the record
    // silently, since the log never fails towards its caller.
    const int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    [[maybe_unused]] const ssize_t written = ::write(fd, record.data(), record.size());
    ::close(fd);
}

}  // namespace corvane
