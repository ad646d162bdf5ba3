// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/PreviewLevel.h"
#include "platform/RawValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvane {

namespace platform { class Settings; }

// How the viewer shows the photo: whole in the view, or at a zoom scale of the full image.
enum class ViewMode { fit, actual };
std::string_view toRaw(ViewMode mode);  // "fit", "actual"
template <>
std::optional<ViewMode> fromRaw<ViewMode>(std::string_view raw);

// The zoom percentages the zoom menu offers, in menu order.
enum class ZoomPercent { p25 = 25, p50 = 50, p100 = 100, p200 = 200, p400 = 400 };
inline constexpr ZoomPercent allZoomPercents[] = {ZoomPercent::p25, ZoomPercent::p50, ZoomPercent::p100, ZoomPercent::p200,
                                                  ZoomPercent::p400};
std::int64_t toRaw(ZoomPercent percent);
template <>
std::optional<ZoomPercent> fromRaw<ZoomPercent>(std::int64_t raw);  // nothing for any other number
inline double scaleOf(ZoomPercent percent) { return static_cast<double>(toRaw(percent)) / 100.0; }

// The percentage Shift-Z and Space zoom to at start: the setting "zoomStartPercent" when it holds
// one of the menu's percentages, else 100.
ZoomPercent zoomStartPercent(const platform::Settings& settings);
inline constexpr const char* zoomStartPercentKey = "zoomStartPercent";

// What the viewer has to show.
struct ViewerState {
    struct Empty {
        bool operator==(const Empty&) const = default;
    };
    struct NoPhotos {
        std::vector<std::string> subfolders;
        bool operator==(const NoPhotos&) const = default;
    };
    struct Showing {
        std::int64_t index = 0;
        std::int64_t count = 0;
        bool operator==(const Showing&) const = default;
    };
    std::variant<Empty, NoPhotos, Showing> value;  // Empty before the first folder

    static ViewerState empty() { return {}; }
    static ViewerState noPhotos(std::vector<std::string> subfolders) { return {NoPhotos{std::move(subfolders)}}; }
    static ViewerState showing(std::int64_t index, std::int64_t count) { return {Showing{index, count}}; }
    const Showing* ifShowing() const { return std::get_if<Showing>(&value); }
    const NoPhotos* ifNoPhotos() const { return std::get_if<NoPhotos>(&value); }

    bool operator==(const ViewerState&) const = default;
};

// A preview level as the event log writes it: "small", "full", "screen(side: 2880)".
std::string levelText(PreviewLevel level);

}  // namespace corvane
