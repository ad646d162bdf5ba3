// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One photo as the clock estimator sees it (one per RAW+JPEG group).
struct ClockShot {
    int id = 0;        // index of the photo in the file list the scene comparer was given
    std::string body;  // camera body key
    double time = 0;   // capture time in seconds on the body's own clock, no stored offset applied
    friend bool operator==(const ClockShot&, const ClockShot&) = default;
};

// One pair of shots voting for an offset.
struct ClockVote {
    double offset = 0;    // reference shot's time minus the other shot's time, seconds
    double weight = 0;    // 1 − distance / typical distance; > 0 for a kept vote
    int reference = -1;   // id of the reference body's shot
    int other = -1;       // id of the other body's shot
    float distance = 0;   // scene distance of the pair
    friend bool operator==(const ClockVote&, const ClockVote&) = default;
};

// One evidence pair behind an estimate; `confirmed` when its edges lined up.
struct ClockPair {
    int reference = -1;
    int other = -1;
    bool confirmed = false;
    friend bool operator==(const ClockPair&, const ClockPair&) = default;
};

// Ordered by raw value, lowest first.
enum class ClockConfidence { low = 0, medium = 1, high = 2 };

inline std::int64_t toRaw(ClockConfidence confidence) { return static_cast<std::int64_t>(confidence); }
template <>
inline std::optional<ClockConfidence> fromRaw<ClockConfidence>(std::int64_t raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<ClockConfidence>(raw);
}
inline constexpr ClockConfidence allClockConfidences[] = {ClockConfidence::low, ClockConfidence::medium, ClockConfidence::high};

// The result for one body: add `offset` to its clock times to get the reference body's clock.
struct ClockEstimate {
    double offset = 0;  // whole seconds
    double spread = 0;  // weighted median distance of the winning cluster's votes from `offset`, seconds
    bool precise = false;
    int votes = 0;
    int confirmed = 0;
    ClockConfidence confidence = ClockConfidence::low;
    std::vector<double> alternatives;  // offsets of the second and third clusters, best first
    std::vector<ClockPair> evidence;   // up to three pairs near the offset, confirmed ones first
    friend bool operator==(const ClockEstimate&, const ClockEstimate&) = default;
};

struct ClockProposal {
    std::string body;       // the body whose clock is estimated
    std::string reference;  // the reference body
    ClockEstimate estimate;
    friend bool operator==(const ClockProposal&, const ClockProposal&) = default;
};

// One cluster of votes.
struct ClockPeak {
    double offset = 0;  // weighted median, whole seconds
    double weight = 0;  // total weight of the votes it stands for
    int votes = 0;
    double spread = 0;  // weighted median of the votes' distances from `offset`, seconds
    bool precise = false;
    friend bool operator==(const ClockPeak&, const ClockPeak&) = default;

    // One compact JSON object {"offset", "weight", "votes", "spread", "precise"}; every key is
    // required when read, others are ignored. Nothing when a number is one JSON cannot write
    // (infinite, not a number), or when the text is no such object.
    static std::optional<std::string> encode(const ClockPeak& peak);
    static std::optional<ClockPeak> decode(std::string_view text);
};

}  // namespace corvane
