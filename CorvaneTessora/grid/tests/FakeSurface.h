// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/PhotoSurface.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "diagnostics/EventLog.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace corvane::testing {

// A drawing surface that records what the controller asks of it.
class FakeSurface final : public PhotoSurface {
public:
    // The pointer is not owned: a test must set it back to nullptr before the controller it names
    // is destroyed, since layoutPhoto calls through it.
    void setController(ViewerController* controller) override { controller_ = controller; }
    bool showsLoupe() const override { return loupe; }
    void layoutPhoto() override {
        // Counts every layout and, like a real surface, reports back to the controller once the
        // photo is laid out, so the controller's layout-driven work runs in tests too.
        ++layouts;
        if (controller_) controller_->surfaceLaidOut();
    }
    void updateLoupe() override {}
    void hideLoupe() override {}
    void setOverlay(const QString& text) override { overlay = text; }
    void showMarks(const Marks& marks, const std::optional<QString>& label) override {
        shownMarks = marks;
        shownLabel = label;
    }
    void flush() override { ++flushes; }
    std::optional<double> fitScale() const override {
        // fitOfWidth, when set, wins over fit and needs a photo on the surface: with w → 1000.0 /
        // w and a 4000-pixel-wide photo the scale is 0.25; with no photo there is no scale.
        if (fitOfWidth) return current_ ? fitOfWidth(current_->image.width()) : std::nullopt;
        return fit;
    }
    void takeFocus() override { ++focused; }
    void setOnCullKey(CullKeyHook hook) override { cullKey = std::move(hook); }
    void setContextMenu(ContextMenuProvider provider) override { menu = std::move(provider); }
    // Tests change the field below to give the controller another screen size.
    PreviewLevel screenLevel() const override { return level; }

    ViewerController* controller_ = nullptr;
    CullKeyHook cullKey;
    ContextMenuProvider menu;
    bool loupe = false;
    std::optional<double> fit;
    // When set, the fit scale follows the photo on the surface (by its width), as the real one does.
    std::function<std::optional<double>(int width)> fitOfWidth;
    PreviewLevel level = PreviewLevel::screen(2880);
    QString overlay;
    std::optional<Marks> shownMarks;
    std::optional<QString> shownLabel;
    // Counters start at zero and only ever grow; tests compare them before and after a step.
    int layouts = 0, flushes = 0, focused = 0, photoChanges = 0;

protected:
    // Counted only; the base class decides when it is called.
    void photoChanged() override { ++photoChanges; }
};

// The events written to a log file, as {message, kind, details}.
struct LoggedEvent {
    std::string message;
    std::string kind;
    std::map<std::string, std::string> details;
};

// Reads one JSON record per line of the log; with the default empty message every event is
// returned, otherwise only those whose message matches exactly.
inline std::vector<LoggedEvent> loggedEvents(const std::string& file, const std::string& message = {}) {
    std::vector<LoggedEvent> events;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto record = nlohmann::json::parse(line, nullptr, false);
        // A line that is not valid JSON, such as a half-written last line, is skipped rather than
        // thrown on.
        if (record.is_discarded()) continue;
        // A missing "message" or "kind" reads as an empty string.
        LoggedEvent event{record.value("message", ""), record.value("kind", ""), {}};
        if (record.contains("details") && record["details"].is_object())
            for (const auto& [key, value] : record["details"].items()) event.details[key] = value.is_string() ? value.get<std::string>() : value.dump();
        if (message.empty() || event.message == message) events.push_back(std::move(event));
    }
    return events;
}

}  // namespace corvane::testing
