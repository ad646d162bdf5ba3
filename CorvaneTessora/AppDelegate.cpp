// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"

#include "CorvaneAppKit/AppIdentity.h"
#include "CullCore/CullDiary.h"
#include "CullCore/CullStore.h"
#include "diagnostics/BetaReporter.h"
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

std::optional<std::string_view> buildNumber() {
#ifdef CORVANE_BUILD
    if (std::string_view(CORVANE_BUILD).empty()) return std::nullopt;
    return CORVANE_BUILD;
#else
    return std::nullopt;
#endif
}
}  // namespace

std::string AppDelegate::versionText() { return BetaReport::versionText(applicationVersion(), buildNumber()); }

AppDelegate::AppDelegate(platform::Dispatcher& main, std::shared_ptr<platform::Settings> settings)
    : main_(main), settings_(std::move(settings)) {
    // The problem reporter is the first model: the others may write into its diary.
    const AppIdentity& identity = AppIdentity::tessora();
    reporter_ = std::make_unique<BetaReporter>(
        BetaReporter::Setup{identity.name, identity.betaDirectory(), versionText(), settings_, nullptr});
    const std::string name(platform::AppFolders::applicationName);
    eventLog_ = std::make_shared<EventLog>(EventLog::defaultFile(name), name, applicationVersion(), eventLogLimit);
    cullStore_ = std::make_unique<CullStore>(CullDiary::standard(eventLog_));
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::willFinishLaunching() { reporter_->install(); }

void AppDelegate::didFinishLaunching() {
    // The detail key names the system version field that the maker's log readers already expect.
    eventLog_->log(EventLog::Kind::launch, "avvio", {{"macOS", platform::SystemInfo::systemVersion()}});
    main_.post([this] {
        cullStore_->loadDiary(main_, [this] { marksLoaded_ = true; });
    });
}

void AppDelegate::willTerminate() { reporter_->didTerminate(); }

std::optional<std::string> AppDelegate::reportDetails() const { return std::nullopt; }

}  // namespace corvane
