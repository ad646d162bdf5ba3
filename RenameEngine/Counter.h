// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/InsertPosition.h"
#include "RenameEngine/RenameCalendar.h"
#include "RenameEngine/RenameJson.h"
#include "platform/RawValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

struct RenameSubject;

// When a counter starts again, and so which files share one sequence.
enum class CounterReset {
    never,      // all files of the batch
    perFolder,  // the files of one folder
    perDay,     // the files of one capture day
};

std::string_view toRaw(CounterReset reset);
// Exactly the raw texts, with case.
template <>
std::optional<CounterReset> fromRaw<CounterReset>(std::string_view raw);

// Numbers the files of a batch, as the action of a counter rule or inside a name format.
struct Counter {
    static constexpr std::int64_t maximumPadding = 20;

    std::int64_t start = 1;
    std::int64_t step = 1;        // may be 0 or negative
    std::int64_t padding = 0;     // least digits; above 20 counts as 20, 0 or less as none
    CounterReset reset = CounterReset::never;
    InsertPosition position = InsertPosition::end();  // where a counter rule inserts; a name format ignores it
    bool continues = false;  // a name format's sequences go on from the folder's highest number

    bool operator==(const Counter&) const = default;
    std::size_t hash() const;

    // `value` in decimal with at least min(padding, 20) digits; the sign goes before the zeros and
    // does not count towards the padding.
    static std::string text(std::int64_t value, const Counter& counter);
    static std::string text(std::int64_t value, std::int64_t padding);

    // The text naming the sequence the subject belongs to under `counter.reset`: empty for
    // `never`, the folder for `perFolder`, and for `perDay` the given day (else the capture day in
    // the capture-time calendar) as "2024-5-1", or "undated" for a subject without capture date.
    static std::string key(const RenameSubject& subject, const std::optional<CalendarDay>& day, const Counter& counter);

    // base + step × count, or nothing when that overflows 64 bits.
    std::optional<std::int64_t> valueAt(std::int64_t base, std::int64_t count) const;
};

// The counts of one counter during one run: how many files each key has numbered so far. Every
// counter of a run keeps its own tally, so two counters number independently.
class CounterTally {
public:
    std::int64_t count(const std::string& key) const;
    void advance(const std::string& key);

private:
    std::unordered_map<std::string, std::int64_t> counts_;
};

namespace RenameJson {
Value encode(CounterReset reset);
Value encode(const Counter& counter);
CounterReset readCounterReset(const Value& value, const CodingPath& path);
Counter readCounter(const Value& value, const CodingPath& path);
}  // namespace RenameJson

}  // namespace corvane

template <>
struct std::hash<corvane::Counter> {
    std::size_t operator()(const corvane::Counter& counter) const noexcept { return counter.hash(); }
};
