// SPDX-License-Identifier: LicenseRef-Proprietary
#include "RenameEngine/Counter.h"

#include "RenameEngine/CanonicalText.h"
#include "RenameEngine/CaptureTime.h"
#include "RenameEngine/RenameSubject.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace corvane {

std::string_view toRaw(CounterReset reset) {
    switch (reset) {
    case CounterReset::never: return "never";
    case CounterReset::perFolder: return "perFolder";
    case CounterReset::perDay: return "perDay";
    }
    // Reached only for a value outside the enumerators; it falls back to the default reset.
    return "never";
}

template <>
std::optional<CounterReset> fromRaw<CounterReset>(std::string_view raw) {
    // Matching goes through toRaw, so the raw texts are defined in one place and must match
    // exactly.
    for (const auto reset : {CounterReset::never, CounterReset::perFolder, CounterReset::perDay})
        if (toRaw(reset) == raw) return reset;
    return std::nullopt;
}

std::size_t Counter::hash() const {
    // Each member compared by the defaulted == is fed in declaration order, so equal counters hash
    // alike; the reset enters as the hash of its raw text.
    return HashFeed()
        .add(start)
        .add(step)
        .add(padding)
        .add(std::hash<std::string_view>()(toRaw(reset)))
        .add(position.hash())
        .add(continues)
        .value();
}

std::string Counter::text(std::int64_t value, const Counter& counter) { return text(value, counter.padding); }

std::string Counter::text(std::int64_t value, std::int64_t padding) {
    // The magnitude in unsigned arithmetic, so that the most negative value has one too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    // Padding is clamped to 0…20: a negative padding means none, and 25 acts as 20.
    const auto width = static_cast<std::size_t>(std::clamp<std::int64_t>(padding, 0, maximumPadding));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    // The sign is added after the zeros, so it falls outside the width: -7 with padding 3 becomes
    // "007" and then "-007".
    if (value < 0) digits.insert(0, 1, '-');
    return digits;
}

std::string Counter::key(const RenameSubject& subject, const std::optional<CalendarDay>& day, const Counter& counter) {
    switch (counter.reset) {
    // With no reset every subject gets the empty key, so the whole batch is one sequence.
    case CounterReset::never: return {};
    case CounterReset::perFolder: return subject.folder;
    case CounterReset::perDay: break;
    }
    const auto captured = subject.effectiveCaptureDate();
    // All subjects without a capture date share one "undated" sequence, even when a day is passed
    // in.
    if (!captured) return "undated";
    CalendarDay keyDay;
    // A day passed in takes the place of the capture date's own day; the capture date must still
    // exist.
    if (day) {
        keyDay = *day;
    } else {
        const auto fields = CaptureTime::calendar().components(*captured);
        keyDay = {fields.year, fields.month, fields.day};
    }
    // The dashes keep unpadded keys apart, for example 2024-1-11 against 2024-11-1.
    return std::to_string(keyDay.year) + "-" + std::to_string(keyDay.month) + "-" + std::to_string(keyDay.day);
}

std::optional<std::int64_t> Counter::valueAt(std::int64_t base, std::int64_t count) const {
    std::int64_t product = 0;
    std::int64_t sum = 0;
    // Both the product and the sum are checked. Example: base 10, step 2, count 3 gives 16, while
    // a step of INT64_MAX with count 2 gives nothing.
    if (__builtin_mul_overflow(step, count, &product) || __builtin_add_overflow(base, product, &sum)) return std::nullopt;
    return sum;
}

std::int64_t CounterTally::count(const std::string& key) const {
    const auto found = counts_.find(key);
    // A key that has never advanced counts 0, and asking for it does not insert it.
    return found == counts_.end() ? 0 : found->second;
}

// operator[] creates a missing key at 0 first, so the first advance leaves it at 1.
void CounterTally::advance(const std::string& key) { ++counts_[key]; }

namespace RenameJson {

Value encode(CounterReset reset) { return std::string(toRaw(reset)); }

Value encode(const Counter& counter) {
    Value out = Value::object();
    // All six fields are always written, continues included, even when it is false.
    out["start"] = counter.start;
    out["step"] = counter.step;
    out["padding"] = counter.padding;
    out["reset"] = encode(counter.reset);
    out["position"] = encode(counter.position);
    out["continues"] = counter.continues;
    return out;
}

CounterReset readCounterReset(const Value& value, const CodingPath& path) {
    return readRaw<CounterReset>(value, "CounterReset", path);
}

Counter readCounter(const Value& value, const CodingPath& path) {
    const Value& object = requireObject(value, "Counter", path);
    // Every member except continues is required, and a missing one is reported against `path`.
    const auto member = [&](std::string_view key) -> const Value& { return requireMember(object, key, path); };
    Counter counter;
    counter.start = readInteger(member("start"), appended(path, "start"));
    counter.step = readInteger(member("step"), appended(path, "step"));
    counter.padding = readInteger(member("padding"), appended(path, "padding"));
    counter.reset = readCounterReset(member("reset"), appended(path, "reset"));
    counter.position = readInsertPosition(member("position"), appended(path, "position"));
    const auto continues = object.find("continues");
    // A missing or null continues reads as false; any other value is read by readBool.
    counter.continues = continues != object.end() && !continues->is_null() && readBool(*continues, appended(path, "continues"));
    return counter;
}

}  // namespace RenameJson
}  // namespace corvane
