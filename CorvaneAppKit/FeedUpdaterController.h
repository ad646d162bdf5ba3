// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"
#include "CorvaneAppKit/UpdaterController.h"

#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace corvane {

namespace platform {
class ProcessLauncher;
class Settings;
}  // namespace platform

// The update checker of this system: fetches the update feed over HTTPS, reads the newest release's
// version and tells the user when it is newer than the running one, offering to open the release's
// page in the browser. It never downloads or runs anything: the feed is the only request, read up
// to `feedLimit` bytes, and only an https page address is ever opened (else the feed's site).
// A background check runs at most once a day (the time of the last check is a setting, stored after
// every background check, failed or not) and shows something only when there is a newer version.
// While the feed address is still a placeholder on a reserved domain, no check contacts anything.
// Main thread only.
class FeedUpdaterController final : public QObject, public UpdaterController {
    Q_OBJECT
public:
    static constexpr const char* feedKey = "updateFeedURL";
    static constexpr const char* automaticKey = "automaticUpdateChecks";
    static constexpr const char* lastCheckKey = "lastUpdateCheck";  // seconds since 1970
    static constexpr qint64 feedLimit = 1 << 20;
    static constexpr std::chrono::hours interval{24};

    // `noFeed`: no update feed is published yet, which is no fault of the user's network: the feed
    // address is a placeholder, or the built-in address has nothing behind it (its host or the feed
    // itself is missing).
    enum class Outcome { newer, upToDate, damagedFeed, failed, noFeed };
    // What the checker shows; the real one opens message boxes, tests record.
    struct UserDriver {
        virtual ~UserDriver() = default;
        // A newer version; true when the user wants its page opened.
        virtual bool offerUpdate(const QString& newVersion, const QString& runningVersion) = 0;
        virtual void showUpToDate(const QString& runningVersion) = 0;
        virtual void showFailure(const QString& message) = 0;
        // Asked by hand while no update feed is published: a notice, not a failure.
        virtual void showNoFeed(const QString& message) = 0;
    };
    static std::unique_ptr<UserDriver> dialogs(QString appName);

    struct Options {
        std::shared_ptr<platform::Settings> settings;
        QString runningVersion;
        QString defaultFeed;  // used while the setting holds no https address
        std::unique_ptr<UserDriver> driver;
        platform::ProcessLauncher* launcher = nullptr;  // opens the page with xdg-open
        // Runs the page hand-off, which may wait seconds for the browser (the shared pool when empty).
        Background::Submit submit;
        std::function<std::chrono::system_clock::time_point()> now = [] { return std::chrono::system_clock::now(); };
        // Tests trust their own certificate here; empty: the system's.
        std::optional<QSslConfiguration> tls;
        int timeoutMs = 20'000;
    };

    explicit FeedUpdaterController(Options options);
    ~FeedUpdaterController() override;

    bool canCheck() const override { return !reply_; }
    bool automaticallyChecks() const override;
    void setAutomaticallyChecks(bool on) override;
    void checkInBackground() override;
    void checkNow() override;

    // The feed address in use: the setting when it is an https address, else the default.
    QUrl feed() const { return feedAddress(*options_.settings, options_.defaultFeed); }
    static QUrl feedAddress(const platform::Settings& settings, const QString& defaultFeed);
    // An address on a name reserved for examples and tests ("corvane.example", "x.invalid",
    // "example.com"): it stands in until the maker publishes a feed, and no request is sent there.
    static bool isPlaceholder(const QUrl& feed);
    // The last outcome (tests).
    std::optional<Outcome> lastOutcome() const { return lastOutcome_; }
    // Called after every finished check (tests wait on it).
    std::function<void(Outcome)> onFinished = [](Outcome) {};

private:
    void start(bool userInitiated);
    void finished(QNetworkReply* reply, bool userInitiated);
    void openPage(const std::string& link);
    // True while the feed in use is the built-in address (no https address in the setting).
    bool isBuiltInFeed() const;

    Options options_;
    std::unique_ptr<QNetworkAccessManager> network_;
    QNetworkReply* reply_ = nullptr;
    std::optional<Outcome> lastOutcome_;
};

}  // namespace corvane
