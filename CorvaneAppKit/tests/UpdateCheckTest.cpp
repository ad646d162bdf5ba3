// SPDX-License-Identifier: LicenseRef-Proprietary
// The update checker against a local HTTPS server whose self-signed certificate is made at run time
// and trusted by this test's client alone.
#include "CorvaneAppKit/Appcast.h"
#include "CorvaneAppKit/FeedUpdaterController.h"
#include "platform/Settings.h"
#include "testsupport/FakeLauncher.h"
#include "testsupport/HeldLauncher.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <map>

namespace corvane {
namespace {

using FeedOutcome = FeedUpdaterController::Outcome;

// Answers GET requests from a table of paths and records every path asked for.
class FeedServer {
public:
    // Makes a fresh self-signed key and certificate in folder with openssl, loads them into the
    // TLS server and listens on a free loopback port. It returns false when any step fails, which
    // SetUp turns into a skip.
    bool start(const std::string& folder) {
        const QString cert = QString::fromStdString(folder + "/cert.pem"), key = QString::fromStdString(folder + "/key.pem");
        QProcess openssl;
        // The subject alternative name carries the IP, so a client connecting by address rather
        // than host name can match the certificate. The EC key made here must match the QSsl::Ec
        // used when loading it.
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days", "2",
                       "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        // However long it takes; false at once when openssl cannot be started.
        if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0) return false;
        QFile certFile(cert), keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) return false;
        certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificate);
        tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem));
        server.setSslConfiguration(tls);
        QObject::connect(&server, &QSslServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) serve(socket);
        });
        // Port 0 lets the system pick a free port; url() reads it back from serverPort.
        return server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString& path) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    // The client's trust: this certificate and nothing else.
    QSslConfiguration clientTls() const {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // Replaces the whole list of trusted authorities, so the client accepts this one
        // certificate only.
        tls.setCaCertificates({certificate});
        return tls;
    }

    // Maps a path to a status and a body; a path not listed gets 404 with a short text.
    std::map<std::string, std::pair<int, QByteArray>> routes;
    // Every request path in arrival order, unmatched ones included; tests use it to count fetches.
    std::vector<std::string> asked;

private:
    void serve(QTcpSocket* socket) {
        // Each connection gets its own buffer, since a request may arrive in several reads; the
        // buffer is freed with the socket on disconnect.
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            socket->deleteLater();
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            // Only the headers matter: the request is answered once the blank line ending them has
            // arrived, and any body is ignored.
            if (!buffer->contains("\r\n\r\n")) return;
            // The path is the second space-separated word of the request line, so "GET
            // /appcast.xml HTTP/1.1" gives "/appcast.xml". A query string would stay part of the
            // path and so miss the route.
            const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const std::string path = line.size() > 1 ? line[1].toStdString() : "";
            asked.push_back(path);
            const auto route = routes.find(path);
            const int status = route == routes.end() ? 404 : route->second.first;
            const QByteArray body = route == routes.end() ? QByteArray("not here") : route->second.second;
            // Every non-200 status gets the reason " Error", and every answer claims an RSS type,
            // so the content type never tells a feed from an error page.
            socket->write("HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/rss+xml\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }

    QSslServer server;
    QSslCertificate certificate;
};

// Stands in for the user: each call is noted in shown as text, failure and no-feed texts are also
// kept in messages, and accept is the answer to an offer.
struct RecordingDriver final : FeedUpdaterController::UserDriver {
    std::vector<std::string> shown;
    bool accept = true;
    bool offerUpdate(const QString& newVersion, const QString& running) override {
        shown.push_back("offer " + newVersion.toStdString() + " over " + running.toStdString());
        return accept;
    }
    void showUpToDate(const QString& running) override { shown.push_back("up to date " + running.toStdString()); }
    void showFailure(const QString& message) override {
        shown.push_back("failure");
        messages.push_back(message.toStdString());
    }
    void showNoFeed(const QString& message) override {
        shown.push_back("no feed");
        messages.push_back(message.toStdString());
    }
    std::vector<std::string> messages;
};

// Builds an RSS feed with two items: an old one whose versions are child elements, and a release
// whose versions sit on its enclosure, with the link and short version taken from the arguments.
// The link goes in unescaped, so an empty link gives an empty element.
QByteArray feed(const std::string& version, const std::string& link) {
    return QByteArray::fromStdString(
        R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
 <channel><title>Corvane Tessora</title>
  <item><title>Old</title><sparkle:version>5</sparkle:version><sparkle:shortVersionString>0.0.9</sparkle:shortVersionString></item>
  <item><title>Release</title><link>)" + link + R"(</link>
   <enclosure url="https://127.0.0.1/download/app.tar.gz" sparkle:version="9" sparkle:shortVersionString=")" + version + R"(" length="1" type="application/octet-stream"/>
  </item>
 </channel>
</rss>)");
}

// Each test gets a loopback server, an in-memory settings store shared by every controller it
// builds, and a clock it moves by hand.
class UpdateCheck : public ::testing::Test {
protected:
    // Longer than any run, so that a fetch from the local server ends by its answer however slowly
    // the machine goes, never by the limit.
    static constexpr int noTransferLimit = 3'600'000;

    void SetUp() override {
        testing::application();
        // GTEST_SKIP in SetUp skips the test body, so a machine without openssl reports a skip
        // rather than a failure.
        if (!server.start(folder.path())) GTEST_SKIP() << "openssl or TLS is not available to make the test certificate";
    }

    // Stores the server address for feedPath in the feed setting, then builds a controller that
    // reads it. The controller gets a placeholder default feed, a recording driver, inline work,
    // the fixture's clock and trust in the local certificate only.
    std::unique_ptr<FeedUpdaterController> checker(const QString& feedPath) {
        settings->setString(FeedUpdaterController::feedKey, server.url(feedPath).toStdString());
        FeedUpdaterController::Options options;
        options.settings = settings;
        options.runningVersion = QStringLiteral("0.1.0");
        options.defaultFeed = QStringLiteral("https://corvane.example/download/tessora/appcast.xml");
        auto recording = std::make_unique<RecordingDriver>();
        // driver now points into this controller's options. The next call to checker repoints it,
        // so shown starts empty for every new controller.
        driver = recording.get();
        options.driver = std::move(recording);
        options.launcher = &launcher;
        // The page hand-off runs at once, so the check's end has seen it.
        options.submit = [](std::function<void()> work) { work(); };
        options.now = [this] { return now; };
        options.tls = server.clientTls();
        options.timeoutMs = noTransferLimit;
        return std::make_unique<FeedUpdaterController>(std::move(options));
    }

    // Runs the event loop until the check ends; nothing when none was started.
    std::optional<FeedOutcome> run(FeedUpdaterController& controller, const std::function<void()>& start) {
        std::optional<FeedOutcome> outcome;
        QEventLoop loop;
        controller.onFinished = [&](FeedOutcome o) {
            outcome = o;
            loop.quit();
        };
        bool started = false;
        controller.canCheckChanged = [&](bool can) { started = started || !can; };
        start();
        // As long as the check takes (a hang is ended by the test's own time limit).
        if (started && !outcome) loop.exec();
        return outcome;
    }

    testing::TempDir folder;
    FeedServer server;
    // Shared across controllers, so a last-check time stored by one is seen by the next, as on a
    // new launch.
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    RecordingDriver* driver = nullptr;
    testing::FakeLauncher launcher;
    // A fixed instant, 500000 hours after the clock's epoch; tests advance it to cross the check
    // interval.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(500'000));
};

// Each case builds a new controller on a feed whose release has the given version, against the
// running 0.1.0. Only 0.2.0 is newer; 0.0.12 is older because its second number, 0, is below 1.
TEST_F(UpdateCheck, NewerSameAndOlderVersionsOnlyEverReadTheFeed) {
    launcher.answers["xdg-open"] = platform::ProcessLauncher::Outcome::succeeded;
    struct Case {
        std::string version;
        FeedOutcome outcome;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"0.2.0", FeedOutcome::newer, {"offer 0.2.0 over 0.1.0"}},
        {"0.1.0", FeedOutcome::upToDate, {"up to date 0.1.0"}},
        {"0.0.12", FeedOutcome::upToDate, {"up to date 0.1.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        server.routes["/appcast.xml"] = {200, feed(c.version, server.url("/releases/tessora").toStdString())};
        auto controller = checker("/appcast.xml");
        EXPECT_TRUE(controller->canCheck());
        EXPECT_EQ(run(*controller, [&] { controller->checkNow(); }), c.outcome);
        EXPECT_TRUE(controller->canCheck());
        EXPECT_EQ(driver->shown, c.shown);
    }
    // The page of the newer release went to the browser; the enclosure was never asked for.
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", server.url("/releases/tessora").toStdString()}));
    // The enclosure's download address was never fetched, only the feed, once per case.
    EXPECT_EQ(server.asked, (std::vector<std::string>{"/appcast.xml", "/appcast.xml", "/appcast.xml"}));
}

// For each link that is not an https address (a file address, plain http, an option-like word,
// nothing), the accepted offer opens the feed's site root instead. So the "--help" link never
// reaches the launcher as an argument.
TEST_F(UpdateCheck, APageThatIsNotASecureWebAddressOpensTheFeedsSiteInstead) {
    launcher.answers["xdg-open"] = platform::ProcessLauncher::Outcome::succeeded;
    for (const std::string link : {"file:///etc/passwd", "http://127.0.0.1/page", "--help", ""}) {
        launcher.runs.clear();
        server.routes["/appcast.xml"] = {200, feed("1.0", link)};
        auto controller = checker("/appcast.xml");
        EXPECT_EQ(run(*controller, [&] { controller->checkNow(); }), FeedOutcome::newer) << link;
        ASSERT_EQ(launcher.runs.size(), 1u) << link;
        EXPECT_EQ(launcher.runs[0][1], server.url("/").toStdString()) << link;
    }
    // Declining opens nothing.
    launcher.runs.clear();
    auto controller = checker("/appcast.xml");
    // Declining the offer still ends as newer but launches nothing.
    driver->accept = false;
    EXPECT_EQ(run(*controller, [&] { controller->checkNow(); }), FeedOutcome::newer);
    EXPECT_TRUE(launcher.runs.empty());
}

// Each bad feed is checked by hand, which tells the user, then in the background, which tells
// nothing. Both give the same outcome, and damaged content is told apart from a failed fetch.
TEST_F(UpdateCheck, DamagedFeedsMissingFeedsAndNoNetworkAreFailuresToldOnlyWhenAsked) {
    server.routes["/broken.xml"] = {200, "<rss><channel><item><sparkle:version>2"};
    server.routes["/html.xml"] = {200, "<html><body>Maintenance</body></html>"};
    // Ten bytes over the controller's size limit, so it counts as damaged even though the status
    // is 200.
    server.routes["/huge.xml"] = {200, QByteArray(FeedUpdaterController::feedLimit + 10, ' ')};
    // Listening on port 0 and closing again yields a port with nothing behind it, so connecting
    // there fails.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 unusedPort = closed.serverPort();
    closed.close();
    struct Case {
        QString feed;
        FeedOutcome outcome;
    };
    const Case cases[] = {{server.url("/broken.xml"), FeedOutcome::damagedFeed},
                          {server.url("/html.xml"), FeedOutcome::damagedFeed},
                          {server.url("/huge.xml"), FeedOutcome::damagedFeed},
                          {server.url("/missing.xml"), FeedOutcome::failed},
                          {QStringLiteral("https://127.0.0.1:%1/appcast.xml").arg(unusedPort), FeedOutcome::failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed.toStdString());
        auto controller = checker("/unused");
        settings->setString(FeedUpdaterController::feedKey, c.feed.toStdString());
        // A failed background check stores a check time, which would hold back the next case's
        // background run.
        settings->remove(FeedUpdaterController::lastCheckKey);
        EXPECT_EQ(run(*controller, [&] { controller->checkNow(); }), c.outcome);
        EXPECT_EQ(driver->shown, std::vector<std::string>{"failure"});
        // In the background the same outcome shows nothing.
        EXPECT_EQ(run(*controller, [&] { controller->checkInBackground(); }), c.outcome);
        EXPECT_EQ(driver->shown, std::vector<std::string>{"failure"});
        EXPECT_TRUE(controller->canCheck());
    }
    EXPECT_TRUE(launcher.runs.empty());
}

// Only the built-in address, with no stored setting, turns a 404 into the noFeed notice; the
// user's own address with a 404 stays a plain failure.
TEST_F(UpdateCheck, ABuiltInFeedWithNothingBehindItSaysNoFeedIsPublishedYet) {
    // The built-in address in use (nothing in the setting) and no feed there.
    auto controller = checker("/unused");
    settings->remove(FeedUpdaterController::feedKey);
    FeedUpdaterController::Options options;
    options.settings = settings;
    options.runningVersion = QStringLiteral("0.1.0");
    options.defaultFeed = server.url("/appcast.xml");
    auto recording = std::make_unique<RecordingDriver>();
    RecordingDriver* told = recording.get();
    options.driver = std::move(recording);
    options.launcher = &launcher;
    options.tls = server.clientTls();
    // Built without the inline submit, the clock and the timeout that checker() sets.
    FeedUpdaterController builtIn(std::move(options));
    EXPECT_EQ(run(builtIn, [&] { builtIn.checkNow(); }), FeedOutcome::noFeed);
    EXPECT_EQ(told->shown, std::vector<std::string>{"no feed"});  // a notice, not "Update Check Failed"
    ASSERT_EQ(told->messages.size(), 1u);
    EXPECT_NE(told->messages[0].find("No update feed is published yet"), std::string::npos) << told->messages[0];
    // Not asked: nothing shown.
    EXPECT_EQ(run(builtIn, [&] { builtIn.checkInBackground(); }), FeedOutcome::noFeed);
    EXPECT_EQ(told->messages.size(), 1u);
    // An address the user set that has no feed is a plain failure with the reason.
    settings->setString(FeedUpdaterController::feedKey, server.url("/missing.xml").toStdString());
    EXPECT_EQ(run(*controller, [&] { controller->checkNow(); }), FeedOutcome::failed);
    ASSERT_EQ(driver->messages.size(), 1u);
    EXPECT_EQ(driver->shown, std::vector<std::string>{"failure"});
    EXPECT_EQ(driver->messages[0].find("No update feed"), std::string::npos);
}

// Until the maker publishes a feed, the address is a placeholder on a reserved name: no check,
// automatic or by hand, looks it up or sends anything there, and none stores a check time.
TEST_F(UpdateCheck, APlaceholderFeedIsNeverContacted) {
    struct Case {
        const char* defaultFeed;
        const char* stored;  // the setting, or none
    };
    const Case cases[] = {
        {"https://corvane.example/download/tessora/appcast.xml", nullptr},
        {"https://corvane.example/download/tessora/appcast.xml", "https://updates.corvane.example/appcast.xml"},
        {"https://127.0.0.1:1/appcast.xml", "https://feeds.example.com/appcast.xml"},
        {"https://downloads.invalid/appcast.xml", nullptr},
        {"https://Corvane.TEST/appcast.xml", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultFeed + std::string(" ") + (c.stored ? c.stored : "-"));
        auto controller = checker("/unused");
        if (c.stored) settings->setString(FeedUpdaterController::feedKey, c.stored);
        else settings->remove(FeedUpdaterController::feedKey);
        settings->remove(FeedUpdaterController::lastCheckKey);
        FeedUpdaterController::Options options;
        options.settings = settings;
        options.runningVersion = QStringLiteral("0.1.0");
        options.defaultFeed = QString::fromLatin1(c.defaultFeed);
        auto recording = std::make_unique<RecordingDriver>();
        RecordingDriver* told = recording.get();
        options.driver = std::move(recording);
        options.launcher = &launcher;
        FeedUpdaterController placeholder(std::move(options));
        // feed() is the address the controller would use, the stored one when set. With a stored
        // placeholder the default does not matter, as the third case shows.
        EXPECT_TRUE(FeedUpdaterController::isPlaceholder(placeholder.feed()));
        bool requested = false;
        placeholder.canCheckChanged = [&](bool can) { requested = requested || !can; };
        std::optional<FeedOutcome> outcome;
        placeholder.onFinished = [&](FeedOutcome o) { outcome = o; };
        // Both answer at once, without a request: nothing to wait for.
        placeholder.checkInBackground();
        EXPECT_EQ(outcome, FeedOutcome::noFeed);
        EXPECT_TRUE(told->shown.empty());
        outcome.reset();
        placeholder.checkNow();
        EXPECT_EQ(outcome, FeedOutcome::noFeed);
        EXPECT_EQ(told->shown, std::vector<std::string>{"no feed"});
        EXPECT_FALSE(requested);
        EXPECT_TRUE(placeholder.canCheck());
        EXPECT_FALSE(settings->number(FeedUpdaterController::lastCheckKey).has_value());
    }
    // A real address is no placeholder.
    for (const char* real : {"https://corvane.com/appcast.xml", "https://example.corvane.com/a.xml", "https://testing.org/a"})
        EXPECT_FALSE(FeedUpdaterController::isPlaceholder(QUrl(QString::fromLatin1(real)))) << real;
    EXPECT_TRUE(server.asked.empty());
}

// A background check that fails (the site down, the feed damaged) counts as a check: the next
// launch within the day asks nothing, and the check after the interval asks again. A check by hand
// that fails leaves the time alone.
TEST_F(UpdateCheck, AFailedAutomaticCheckWaitsTheInterval) {
    server.routes["/broken.xml"] = {200, "<rss><channel><item><sparkle:version>2"};
    for (const char* path : {"/missing.xml", "/broken.xml"}) {
        SCOPED_TRACE(path);
        server.asked.clear();
        settings->remove(FeedUpdaterController::lastCheckKey);
        auto controller = checker(QString::fromLatin1(path));
        // By hand an outcome arrives, but no check time is stored.
        EXPECT_NE(run(*controller, [&] { controller->checkNow(); }), std::nullopt);
        EXPECT_FALSE(settings->number(FeedUpdaterController::lastCheckKey).has_value());
        const auto failed = run(*controller, [&] { controller->checkInBackground(); });
        EXPECT_TRUE(failed == FeedOutcome::failed || failed == FeedOutcome::damagedFeed);
        EXPECT_TRUE(settings->number(FeedUpdaterController::lastCheckKey).has_value());
        // 23 hours on, a controller as at a new launch finds the stored time too recent and starts
        // nothing; the server count stays at the two earlier fetches.
        now += std::chrono::hours(23);
        auto nextLaunch = checker(QString::fromLatin1(path));
        EXPECT_EQ(run(*nextLaunch, [&] { nextLaunch->checkInBackground(); }), std::nullopt);
        EXPECT_EQ(server.asked.size(), 2u);
        // At 25 hours the interval has passed, and the same failure comes back after a third
        // fetch.
        now += std::chrono::hours(2);
        EXPECT_EQ(run(*nextLaunch, [&] { nextLaunch->checkInBackground(); }), failed);
        EXPECT_EQ(server.asked.size(), 3u);
        // driver is the one of nextLaunch, which only ran in the background.
        EXPECT_TRUE(driver->shown.empty());  // in the background a failure shows nothing
    }
}

// The page opener blocks in HeldLauncher and then fails. The check still finishes first, and the
// failure text with the page address arrives later through the event loop.
TEST_F(UpdateCheck, TheDownloadPageOpensOffTheMainThreadAndAFailureGivesItsAddress) {
    server.routes["/appcast.xml"] = {200, feed("0.2.0", server.url("/releases/tessora").toStdString())};
    testing::HeldLauncher held;
    held.answer = platform::ProcessLauncher::Outcome::failed;
    const testing::HeldLauncher::Release guard{held};
    // Made only to store the server's feed address in the shared settings, which slow then reads.
    auto controller = checker("/appcast.xml");
    FeedUpdaterController::Options options;
    options.settings = settings;
    options.runningVersion = QStringLiteral("0.1.0");
    auto recording = std::make_unique<RecordingDriver>();
    RecordingDriver* told = recording.get();
    options.driver = std::move(recording);
    options.launcher = &held;
    options.tls = server.clientTls();
    options.timeoutMs = noTransferLimit;
    // No inline submit here, so the page opening runs elsewhere and the check can end while the
    // launcher is held.
    FeedUpdaterController slow(std::move(options));
    EXPECT_EQ(run(slow, [&] { slow.checkNow(); }), FeedOutcome::newer);
    ASSERT_TRUE(held.waitForRuns(1));
    // The browser has not answered, yet the check has ended and the event loop runs.
    QCoreApplication::processEvents();
    EXPECT_TRUE(told->messages.empty());
    held.release();
    while (told->messages.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(told->messages.size(), 1u);
    EXPECT_NE(told->messages[0].find(server.url("/releases/tessora").toStdString()), std::string::npos);
}

// In the background an up-to-date answer shows nothing, and 23 hours later no check starts. At 25
// hours a newer version is offered even in the background, and a check by hand never waits.
TEST_F(UpdateCheck, TheBackgroundCheckRunsAtMostOnceADayAndShowsOnlyANewerVersion) {
    server.routes["/appcast.xml"] = {200, feed("0.1.0", "")};
    auto controller = checker("/appcast.xml");
    EXPECT_EQ(run(*controller, [&] { controller->checkInBackground(); }), FeedOutcome::upToDate);
    EXPECT_TRUE(driver->shown.empty());
    now += std::chrono::hours(23);
    EXPECT_EQ(run(*controller, [&] { controller->checkInBackground(); }), std::nullopt);
    EXPECT_EQ(server.asked.size(), 1u);
    now += std::chrono::hours(2);
    server.routes["/appcast.xml"] = {200, feed("0.3", "")};
    driver->accept = false;
    EXPECT_EQ(run(*controller, [&] { controller->checkInBackground(); }), FeedOutcome::newer);
    EXPECT_EQ(driver->shown, std::vector<std::string>{"offer 0.3 over 0.1.0"});
    // Asking by hand is never held back.
    EXPECT_EQ(run(*controller, [&] { controller->checkNow(); }), FeedOutcome::newer);
    EXPECT_EQ(server.asked.size(), 3u);
}

// Stored addresses that are plain http, a file address, carry a user and password, or do not parse
// all fall back to the default feed.
TEST_F(UpdateCheck, OnlyAnHttpsFeedAddressIsUsed) {
    auto controller = checker("/appcast.xml");
    for (const char* stored : {"http://corvane.example/appcast.xml", "file:///etc/hosts", "https://user:pw@host/x", "nonsense"}) {
        settings->setString(FeedUpdaterController::feedKey, stored);
        EXPECT_EQ(controller->feed().toString(), "https://corvane.example/download/tessora/appcast.xml") << stored;
    }
}

// Rows are (a, b, expected sign). Parts compare as numbers (1.10 above 1.9), and an extra zero
// part makes a version larger (1.0 below 1.0.0). A pre-release sorts before its release, b10 is
// above b2, rc is above b, and a number too long for 64 bits still compares.
TEST(Appcast, VersionsCompareByNumbersWithPreReleasesFirst) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    const Row rows[] = {{"1.10", "1.9", 1},   {"1.0", "1.0.0", -1}, {"1.0.1", "1.0", 1},  {"1.0b2", "1.0", -1},
                        {"1.0b2", "1.0b10", -1}, {"0.1.0", "0.1.0", 0}, {"2", "10", -1},    {"1.0rc1", "1.0b3", 1},
                        {"99999999999999999999999", "1", 1}};
    for (const Row& row : rows) {
        // compareVersions may return any magnitude, so only its sign is compared.
        EXPECT_EQ(Appcast::compareVersions(row.a, row.b) > 0 ? 1 : Appcast::compareVersions(row.a, row.b) < 0 ? -1 : 0,
                  row.order)
            << row.a << " vs " << row.b;
    }
}

// The helper feed parses to two releases, the newest being the enclosure item with its short
// version, title and link. Empty text, no items, an item without a version, a non-RSS root and
// truncated XML are all rejected.
TEST(Appcast, ReadsVersionsFromElementsOrTheEnclosureAndRejectsWhatIsNotAFeed) {
    const auto parsed = Appcast::parse(feed("2.0", "https://corvane.example/r").toStdString());
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->releases.size(), 2u);
    EXPECT_EQ(parsed->newest(), (Appcast::Release{"2.0", "Release", "https://corvane.example/r"}));
    EXPECT_FALSE(Appcast::parse(""));
    EXPECT_FALSE(Appcast::parse("<rss><channel></channel></rss>"));
    EXPECT_FALSE(Appcast::parse("<rss><channel><item><title>no version</title></item></channel></rss>"));
    EXPECT_FALSE(Appcast::parse("<html><item><title>x</title></item></html>"));
    EXPECT_FALSE(Appcast::parse("<rss><channel><item>"));
}

}  // namespace
}  // namespace corvane
