// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace corvane {

class BetaReporter;
class CullStore;
class EventLog;
namespace platform {
class Dispatcher;
class Settings;
}  // namespace platform

// Builds and owns every model of the run, in a fixed order, and wires them together. Models never
// create each other; everything that needs another model receives it from here.
class AppDelegate {
public:
    AppDelegate(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings);
    ~AppDelegate();

    // Before any window opens: installs the crash watch.
    void willFinishLaunching();
    // Once launching has finished: wires the models, logs the launch and replays the marks diary.
    void didFinishLaunching();
    // At a normal quit: records it and clears the crash watch's running marker.
    void willTerminate();

    // True once the diary replay has been applied to the store.
    bool marksLoaded() const { return marksLoaded_; }

    platform::Dispatcher& main() const { return main_; }
    platform::Settings& settings() const { return *settings_; }
    BetaReporter& reporter() const { return *reporter_; }
    EventLog& eventLog() const { return *eventLog_; }
    CullStore& cullStore() const { return *cullStore_; }

    // What a problem report says about the state of the window. Nothing for now: there are no tabs
    // yet to tell of an open folder.
    std::optional<std::string> reportDetails() const;

    // "<version> (<build>)" of this program.
    static std::string versionText();

    static constexpr std::int64_t eventLogLimit = 5'000'000;

private:
    platform::Dispatcher& main_;
    std::shared_ptr<platform::Settings> settings_;
    std::unique_ptr<BetaReporter> reporter_;
    std::shared_ptr<EventLog> eventLog_;
    std::unique_ptr<CullStore> cullStore_;
    bool marksLoaded_ = false;
};

}  // namespace corvane
