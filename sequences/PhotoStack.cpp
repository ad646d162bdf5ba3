// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/PhotoStack.h"

#include "platform/Paths.h"

namespace corvane {

namespace {

// Replaces every `placeholder` with `value`. The search resumes after the inserted digits, so they
// are never scanned again. For example, "HDR %1/%2" filled with 2 and then 3 gives "HDR 2/3".
std::string filled(std::string text, std::string_view placeholder, long long value) {
    const std::string number = std::to_string(value);
    for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + number.size()))
        text.replace(at, placeholder.size(), number);
    return text;
}

}  // namespace

// Empty when the stack has no frames.
std::string PhotoStack::id() const { return frames.empty() ? std::string() : platform::Paths::standardize(frames.front()); }

std::string PhotoStack::label(bool closed, int frame, const LabelTexts& texts) const {
    const bool hdr = kind == SequenceKind::hdr;
    const auto count = static_cast<long long>(frames.size());
    // A closed badge shows only the frame count; an open one shows the frame first, then the
    // count.
    if (closed) {
        const bool probable = origin == Origin::probable;
        const std::string& text = hdr ? (probable ? texts.closedProbableHDR : texts.closedHDR)
                                      : (probable ? texts.closedProbablePanorama : texts.closedPanorama);
        return filled(text, "%1", count);
    }
    return filled(filled(hdr ? texts.openHDR : texts.openPanorama, "%1", frame), "%2", count);
}

std::string_view toRaw(PhotoStack::Origin origin) {
    switch (origin) {
    case PhotoStack::Origin::certain:
        return "certain";
    case PhotoStack::Origin::probable:
        return "probable";
    case PhotoStack::Origin::manual:
        return "manual";
    }
    // Reached only for a value outside the enum, which falls back to "manual".
    return "manual";
}

template <>
std::optional<PhotoStack::Origin> fromRaw<PhotoStack::Origin>(std::string_view raw) {
    if (raw == "certain") return PhotoStack::Origin::certain;
    if (raw == "probable") return PhotoStack::Origin::probable;
    if (raw == "manual") return PhotoStack::Origin::manual;
    return std::nullopt;
}

}  // namespace corvane
