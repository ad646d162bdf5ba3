// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/ScreenPreviewLevel.h"

#include <QScreen>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>

namespace corvane::ScreenPreviewLevel {

namespace {

// The X server names HDMI and DVI outputs without the kernel's type letter ("HDMI-1" for the
// kernel's "HDMI-A-1").
bool sameConnector(std::string_view kernel, std::string_view asked) {
    // Equal names match first. Otherwise only a kernel name of the form HDMI-L-N or DVI-L-N is
    // tried: "HDMI-A-1" captures "HDMI" and "1", so "HDMI-1" matches it. The match runs one way
    // only: an asked "HDMI-A-1" never matches a kernel "HDMI-1".
    if (kernel == asked) return true;
    static const std::regex typed(R"(^(HDMI|DVI)-[A-Z]-(\d+)$)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_match(kernel.begin(), kernel.end(), match, typed)) return false;
    return asked == match[1].str() + "-" + match[2].str();
}

}  // namespace

// Entries come in directory order. The first card*-<connector> entry whose modes file yields a WxH
// line wins; an entry with no such line lets the search go on. A missing root or an empty
// connector gives an empty list.
std::vector<DisplayModeInfo> connectorModes(std::string_view connector, const std::string& root) {
    std::vector<DisplayModeInfo> modes;
    if (connector.empty()) return modes;
    std::error_code error;
    std::filesystem::directory_iterator entries(root, error);
    if (error) return modes;
    static const std::regex cardEntry(R"(^card\d+-(.+)$)");
    static const std::regex modeLine(R"(^(\d+)x(\d+).*$)");
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::smatch match;
        if (!std::regex_match(name, match, cardEntry) || !sameConnector(match[1].str(), connector)) continue;
        std::ifstream file(entry.path() / "modes");
        std::string line;
        while (std::getline(file, line)) {
            std::smatch size;
            if (!std::regex_match(line, size, modeLine)) continue;
            DisplayModeInfo mode;
            mode.width = std::stoi(size[1].str());
            mode.height = std::stoi(size[2].str());
            // Only the first mode parsed, the kernel's preferred one, counts as native.
            mode.isNative = modes.empty();
            modes.push_back(mode);
        }
        if (!modes.empty()) break;
    }
    return modes;
}

std::optional<int> screenNativeLongSide(const QScreen& screen, const std::string& root) {
    return nativeLongSide(connectorModes(screen.name().toStdString(), root));
}

// For example, 1440 × 900 points at scale 2 gives 2880. A native long side of 2560 caps that at
// 2560, while 3840 leaves 2880. Below one pixel the side becomes 1, and the cap at 1e9 keeps the
// cast within int.
PreviewLevel level(double widthPoints, double heightPoints, double scale, std::optional<int> native) {
    const double pixels = std::floor(std::max(widthPoints, heightPoints) * scale);
    const int side = pixels >= 1 ? static_cast<int>(std::min(pixels, 1e9)) : 1;
    return PreviewLevel::screen(native && *native < side ? *native : side);
}

PreviewLevel forScreen(const QScreen* screen, const std::string& root) {
    if (!screen) return PreviewLevel::screen(sideWithoutScreen);
    const QRect frame = screen->geometry();
    return level(frame.width(), frame.height(), screen->devicePixelRatio(), screenNativeLongSide(*screen, root));
}

}  // namespace corvane::ScreenPreviewLevel
