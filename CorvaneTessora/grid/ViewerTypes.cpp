// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ViewerTypes.h"

#include "platform/Settings.h"

namespace corvane {

// Any mode other than actual writes "fit", so the two strings here are the only ones fromRaw below
// accepts and each mode survives a round trip.
std::string_view toRaw(ViewMode mode) { return mode == ViewMode::actual ? "actual" : "fit"; }

template <>
std::optional<ViewMode> fromRaw<ViewMode>(std::string_view raw) {
    if (raw == "fit") return ViewMode::fit;
    if (raw == "actual") return ViewMode::actual;
    return std::nullopt;
}

std::int64_t toRaw(ZoomPercent percent) { return static_cast<std::int64_t>(percent); }

template <>
std::optional<ZoomPercent> fromRaw<ZoomPercent>(std::int64_t raw) {
    // Only the five menu values come back: 200 gives p200, while 75 or 150 give nothing because no
    // enumerator's number equals them.
    for (const auto percent : allZoomPercents)
        if (toRaw(percent) == raw) return percent;
    return std::nullopt;
}

ZoomPercent zoomStartPercent(const platform::Settings& settings) {
    const auto stored = settings.integer(zoomStartPercentKey);
    // Both a missing setting and a stored number outside the menu fall back to 100 %, e.g. a
    // stored 150 starts at p100.
    return stored ? fromRaw<ZoomPercent>(*stored).value_or(ZoomPercent::p100) : ZoomPercent::p100;
}

std::string levelText(PreviewLevel level) {
    switch (level.kind()) {
    // Only thumbnail and screen levels carry a side worth logging, e.g. "screen(side: 2880)"; the
    // other three are named alone.
    case PreviewLevel::Case::thumbnail: return "thumbnail(side: " + std::to_string(level.side()) + ")";
    case PreviewLevel::Case::small: return "small";
    case PreviewLevel::Case::screen: return "screen(side: " + std::to_string(level.side()) + ")";
    case PreviewLevel::Case::full: return "full";
    case PreviewLevel::Case::developed: return "developed";
    }
    // Reached only if kind() returns a value outside the five cases above; the log then reads
    // "full".
    return "full";
}

}  // namespace corvane
