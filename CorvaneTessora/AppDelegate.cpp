// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"

#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/AppFolders.h"
#include "platform/Dispatcher.h"
#include "platform/Settings.h"
#include "platform/SystemInfo.h"

namespace corvane {

namespace {
constexpr const char* applicationVersion() {
#ifdef CORVANE_VERSION
    return CORVANE_VERSION;
#else
    return "?";
#endif
}
}  // namespace

AppDelegate::AppDelegate(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings)
    : main_(main), settings_(std::move(settings)) {
    const std::string name(platform::AppFolders::applicationName);
    eventLog_ = std::make_shared<EventLog>(EventLog::defaultFile(name), name, applicationVersion(), eventLogLimit);
    cullStore_ = std::make_unique<CullStore>(CullDiary::standard(eventLog_));
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::willFinishLaunching() {}

void AppDelegate::didFinishLaunching() {
    // The detail key names the system version field that the maker's log readers already expect.
    eventLog_->log(EventLog::Kind::launch, "avvio", {{"macOS", platform::SystemInfo::systemVersion()}});
    main_.post([this] {
        cullStore_->loadDiary(main_, [this] { marksLoaded_ = true; });
    });
}

void AppDelegate::willTerminate() {}

}  // namespace corvane
