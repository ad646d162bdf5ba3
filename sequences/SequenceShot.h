// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/RawValue.h"
#include "sequences/BracketTag.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// One shot as the bracket and panorama detectors see it. Results name shots by `id`.
struct SequenceShot {
    int id = 0;
    std::string body;                    // camera-body key: shots of two bodies never share a sequence
    std::optional<double> time;          // seconds on a continuous scale; without it a shot joins nothing
    std::optional<double> exposureTime;  // seconds
    std::optional<double> fNumber;
    std::optional<int> iso;
    std::optional<double> bias;          // exposure compensation in EV
    std::optional<double> focalLength;   // millimetres
    std::optional<int> whiteBalance;     // EXIF code
    std::optional<std::string> lens;
    std::optional<int> exposureProgram;  // EXIF code (1 manual)
    std::optional<int> exposureMode;     // EXIF code (2 auto bracket)
    std::optional<BracketTag> bracket;
    std::optional<int> orientation;      // EXIF code

    bool operator==(const SequenceShot&) const = default;
};

enum class SequenceKind { hdr, panorama };
enum class SequenceConfidence { certain, probable };

std::string_view toRaw(SequenceKind kind);
template <>
std::optional<SequenceKind> fromRaw<SequenceKind>(std::string_view raw);
std::string_view toRaw(SequenceConfidence confidence);
template <>
std::optional<SequenceConfidence> fromRaw<SequenceConfidence>(std::string_view raw);

// A detected bracket or panorama, by shot ids in capture-time order (at least 2).
struct DetectedSequence {
    SequenceKind kind = SequenceKind::hdr;
    SequenceConfidence confidence = SequenceConfidence::probable;
    std::vector<int> members;
    int cover = 0;  // the member that stands for the sequence

    bool operator==(const DetectedSequence&) const = default;
};

}  // namespace corvane
