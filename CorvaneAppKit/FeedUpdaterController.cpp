// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/FeedUpdaterController.h"

#include "CorvaneAppKit/Appcast.h"
#include "CorvaneAppKit/KitBundle.h"
#include "platform/ProcessLauncher.h"
#include "platform/Settings.h"

#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>

namespace corvane {
namespace {

bool isSecureAddress(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() && url.userInfo().isEmpty();
}

struct DialogDriver final : FeedUpdaterController::UserDriver {
    QString app;
    explicit DialogDriver(QString name) : app(std::move(name)) {}

    // Blocks in its own event loop; true only when the Open button was clicked, any other way of
    // closing gives false.
    bool offerUpdate(const QString& newVersion, const QString& runningVersion) override {
        QMessageBox box(QMessageBox::Information, kitText("Update Available"),
                        kitText("%1 %2 is available; you have version %3.").arg(app, newVersion, runningVersion));
        box.setInformativeText(kitText("Its download page opens in your browser. Nothing is downloaded or installed by %1.").arg(app));
        QPushButton* open = box.addButton(kitText("Open Download Page"), QMessageBox::AcceptRole);
        box.addButton(kitText("Later"), QMessageBox::RejectRole);
        box.setDefaultButton(open);
        box.exec();
        return box.clickedButton() == open;
    }
    void showUpToDate(const QString& runningVersion) override {
        QMessageBox box(QMessageBox::Information, kitText("You’re up to date"),
                        kitText("%1 %2 is the newest version available.").arg(app, runningVersion));
        box.addButton(kitText("Close"), QMessageBox::AcceptRole);
        box.exec();
    }
    void showFailure(const QString& message) override {
        QMessageBox box(QMessageBox::Warning, kitText("Update Check Failed"), message);
        box.addButton(kitText("Close"), QMessageBox::AcceptRole);
        box.exec();
    }
    void showNoFeed(const QString& message) override {
        QMessageBox box(QMessageBox::Information, kitText("No Update Feed Yet"), message);
        box.addButton(kitText("Close"), QMessageBox::AcceptRole);
        box.exec();
    }
};

// Shared by the placeholder case in start and the missing built-in feed case in finished.
QString noFeedMessage() {
    return kitText("No update feed is published yet, so there is nothing to check for updates against. "
                   "New versions are announced on the maker's web site.");
}

}  // namespace

std::unique_ptr<FeedUpdaterController::UserDriver> FeedUpdaterController::dialogs(QString appName) {
    return std::make_unique<DialogDriver>(std::move(appName));
}

// Without a given launcher, the system one is used.
FeedUpdaterController::FeedUpdaterController(Options options)
    : options_(std::move(options)), network_(std::make_unique<QNetworkAccessManager>()) {
    if (!options_.launcher) options_.launcher = &platform::ProcessLauncher::system();
}

// Disconnecting first keeps abort's finished signal from calling finished() on an object being
// destroyed; the reply is deleted later, not at once.
FeedUpdaterController::~FeedUpdaterController() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        reply_->deleteLater();
    }
}

bool FeedUpdaterController::automaticallyChecks() const { return options_.settings->flagDefaultOn(automaticKey); }

void FeedUpdaterController::setAutomaticallyChecks(bool on) { options_.settings->setBoolean(automaticKey, on); }

// The stored string is parsed strictly and used only when it passes isSecureAddress; the default
// is returned as given.
QUrl FeedUpdaterController::feedAddress(const platform::Settings& settings, const QString& defaultFeed) {
    if (const auto stored = settings.string(feedKey)) {
        const QUrl url(QString::fromStdString(*stored), QUrl::StrictMode);
        if (isSecureAddress(url)) return url;
    }
    return QUrl(defaultFeed);
}

// Matches a reserved name exactly or as a parent domain, after lowering case: "feed.x.example"
// ends in ".example" and matches, while "myexample.com" is neither "example.com" nor ends in
// ".example.com".
bool FeedUpdaterController::isPlaceholder(const QUrl& feed) {
    const QString host = feed.host().toLower();
    for (const char* name : {"example", "invalid", "test", "example.com", "example.net", "example.org"}) {
        const QLatin1String reserved(name);
        if (host == reserved || host.endsWith(QLatin1Char('.') + reserved)) return true;
    }
    return false;
}

void FeedUpdaterController::checkInBackground() {
    // The stored seconds since 1970 are a double, turned back into a time point. Checked 10 hours
    // ago: skipped; 25 hours ago: checked. A negative gap (the clock now earlier than the stored
    // time) fails the first test, so the check runs.
    if (const auto last = options_.settings->number(lastCheckKey)) {
        const auto lastTime = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(*last)));
        const auto since = options_.now() - lastTime;
        // A clock set back counts as "just checked" only until it passes the stored time again.
        if (since >= std::chrono::system_clock::duration::zero() && since < interval) return;
    }
    start(false);
}

void FeedUpdaterController::checkNow() { start(true); }

void FeedUpdaterController::start(bool userInitiated) {
    // One check at a time: a call while a reply is pending is ignored without notice.
    if (reply_) return;
    const QUrl url = feed();
    // Placeholder and insecure feeds finish at once: onFinished runs, but no time is stored and
    // canCheckChanged is not called.
    if (isPlaceholder(url)) {
        // Nothing is published there: no name lookup, no request, and no time stored, so a real
        // address set later is checked at the next launch.
        lastOutcome_ = Outcome::noFeed;
        if (userInitiated) options_.driver->showNoFeed(noFeedMessage());
        onFinished(Outcome::noFeed);
        return;
    }
    if (!isSecureAddress(url)) {
        lastOutcome_ = Outcome::failed;
        if (userInitiated) options_.driver->showFailure(kitText("The update feed address is not an https address."));
        onFinished(Outcome::failed);
        return;
    }
    QNetworkRequest request(url);
    // Follows at most 3 redirects and none from https to http; the transfer timeout defaults to 20
    // seconds.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    request.setTransferTimeout(options_.timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("CorvaneTessora/") + options_.runningVersion);
    if (options_.tls) request.setSslConfiguration(*options_.tls);
    reply_ = network_->get(request);
    QNetworkReply* reply = reply_;
    // The flag on the reply tells finished why it ended, since an abort alone reads as an ordinary
    // error; the limit is 1,048,576 bytes.
    connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 received, qint64) {
        // A feed is a few kilobytes; anything past the limit is not a feed.
        if (received > feedLimit) {
            reply->setProperty("tooLarge", true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, userInitiated] { finished(reply, userInitiated); });
    // Announced after reply_ is set, so canCheck() already returns false.
    canCheckChanged(false);
}

void FeedUpdaterController::finished(QNetworkReply* reply, bool userInitiated) {
    // reply_ is cleared first so canCheck() is true again; deleteLater keeps the reply readable,
    // including errorString, until this function returns.
    reply->deleteLater();
    reply_ = nullptr;
    Outcome outcome = Outcome::failed;
    std::optional<Appcast::Release> newest;
    // One byte more than the limit is read, so a body the progress check missed still shows as
    // over the limit.
    const QByteArray body = reply->error() == QNetworkReply::NoError ? reply->read(feedLimit + 1) : QByteArray();
    // Checked before the error, because the abort that set the flag also set an error.
    if (reply->property("tooLarge").toBool()) {
        outcome = Outcome::damagedFeed;
    } else if (reply->error() != QNetworkReply::NoError) {
        const bool missing = reply->error() == QNetworkReply::HostNotFoundError ||
                             reply->error() == QNetworkReply::ContentNotFoundError;
        // A missing host or a 404 reads as noFeed only for the built-in address; for an address
        // the user set it is a failure.
        outcome = missing && isBuiltInFeed() ? Outcome::noFeed : Outcome::failed;
    } else if (body.size() > feedLimit) {
        outcome = Outcome::damagedFeed;
    } else if (const auto parsed = Appcast::parse(std::string_view(body.constData(), std::size_t(body.size())))) {
        newest = parsed->newest();
        // Only a strictly greater version is newer; an equal or older one counts as up to date.
        outcome = Appcast::compareVersions(newest->version, options_.runningVersion.toStdString()) > 0 ? Outcome::newer
                                                                                                      : Outcome::upToDate;
    } else {
        outcome = Outcome::damagedFeed;
    }
    // Every background check counts, failed or not, so a site that is down or a network that is off
    // is tried again only after the interval, not at every launch. A check by hand counts only when
    // it read a feed.
    if (!userInitiated || outcome == Outcome::newer || outcome == Outcome::upToDate) {
        const double seconds = std::chrono::duration<double>(options_.now().time_since_epoch()).count();
        options_.settings->setNumber(lastCheckKey, seconds);
    }
    lastOutcome_ = outcome;
    // Announced before any dialog, which blocks, so checking is available again while it shows.
    canCheckChanged(true);

    switch (outcome) {
        case Outcome::newer:
            // A newer version is offered even after a background check.
            if (options_.driver->offerUpdate(QString::fromStdString(newest->version), options_.runningVersion))
                openPage(newest->link);
            break;
        case Outcome::upToDate:
            if (userInitiated) options_.driver->showUpToDate(options_.runningVersion);
            break;
        case Outcome::damagedFeed:
            if (userInitiated) options_.driver->showFailure(kitText("The update feed could not be read."));
            break;
        case Outcome::noFeed:
            if (userInitiated) options_.driver->showNoFeed(noFeedMessage());
            break;
        case Outcome::failed:
            if (userInitiated)
                options_.driver->showFailure(kitText("The update site could not be reached: %1").arg(reply->errorString()));
            break;
    }
    onFinished(outcome);
}

void FeedUpdaterController::openPage(const std::string& link) {
    QUrl page(QString::fromStdString(link), QUrl::StrictMode);
    if (!isSecureAddress(page)) {
        // Only a web page on a secure address is handed to the browser; otherwise the feed's site.
        const QUrl site = feed();
        page = QUrl(site.scheme() + QStringLiteral("://") + site.authority() + QLatin1Char('/'));
    }
    const std::string address = page.toString(QUrl::FullyEncoded).toStdString();
    platform::ProcessLauncher* launcher = options_.launcher;
    // The xdg-open call runs through options_.submit; any outcome other than success shows the
    // address so the user can copy it.
    Background::run<platform::ProcessLauncher::Outcome>(
        this, options_.submit, [launcher, address] { return launcher->run("xdg-open", {address}); },
        [this, address](platform::ProcessLauncher::Outcome outcome) {
            if (outcome == platform::ProcessLauncher::Outcome::succeeded) return;
            options_.driver->showFailure(
                kitText("The download page could not be opened. Copy its address into your browser: %1")
                    .arg(QString::fromStdString(address)));
        });
}

// Follows the same rule as feedAddress: true when the setting is absent or not a secure address.
bool FeedUpdaterController::isBuiltInFeed() const {
    const auto stored = options_.settings->string(feedKey);
    return !stored || !isSecureAddress(QUrl(QString::fromStdString(*stored), QUrl::StrictMode));
}

}  // namespace corvane
