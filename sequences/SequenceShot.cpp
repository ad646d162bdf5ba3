// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/SequenceShot.h"

namespace corvane {

// Every kind other than hdr is written as "panorama", and these are exactly the two strings that
// fromRaw<SequenceKind> accepts, so a kind survives a round trip.
std::string_view toRaw(SequenceKind kind) { return kind == SequenceKind::hdr ? "hdr" : "panorama"; }

// Only an exact, case-sensitive match is accepted; any other text, empty included, yields nullopt
// and not a default kind.
template <>
std::optional<SequenceKind> fromRaw<SequenceKind>(std::string_view raw) {
    if (raw == "hdr") return SequenceKind::hdr;
    if (raw == "panorama") return SequenceKind::panorama;
    return std::nullopt;
}

// Every confidence other than certain is written as "probable", mirroring the parser below.
std::string_view toRaw(SequenceConfidence confidence) { return confidence == SequenceConfidence::certain ? "certain" : "probable"; }

template <>
std::optional<SequenceConfidence> fromRaw<SequenceConfidence>(std::string_view raw) {
    if (raw == "certain") return SequenceConfidence::certain;
    if (raw == "probable") return SequenceConfidence::probable;
    return std::nullopt;
}

}  // namespace corvane
