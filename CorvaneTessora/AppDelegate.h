// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <cstdint>
#include <memory>

namespace corvane {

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

    // Before any window opens.
    void willFinishLaunching();
    // Once launching has finished: wires the models, logs the launch and replays the marks diary.
    void didFinishLaunching();
    void willTerminate();

    // True once the diary replay has been applied to the store.
    bool marksLoaded() const { return marksLoaded_; }

    platform::Dispatcher& main() const { return main_; }
    platform::Settings& settings() const { return *settings_; }
    EventLog& eventLog() const { return *eventLog_; }
    CullStore& cullStore() const { return *cullStore_; }

    static constexpr std::int64_t eventLogLimit = 5'000'000;

private:
    platform::Dispatcher& main_;
    std::shared_ptr<platform::Settings> settings_;
    std::shared_ptr<EventLog> eventLog_;
    std::unique_ptr<CullStore> cullStore_;
    bool marksLoaded_ = false;
};

}  // namespace corvane
