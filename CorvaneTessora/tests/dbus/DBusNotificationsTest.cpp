// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/DBusNotifications.h"
#include "RenameEngine/CameraBodiesFile.h"
#include "testsupport/TempDir.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace corvane;

namespace {

// Qt's bus connections need a core application; one is created only if none exists, and argc and
// argv are static because QCoreApplication keeps referring to them for its whole life.
void ensureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "TessoraDBus_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives for the whole test process
}

// Handles events until `done` holds, however long the bus takes (a hang is ended by the test's own
// time limit); returns true.
bool spinUntil(const std::function<bool()>& done) {
    while (!done()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return true;
}

// Handles events for `milliseconds`: the time given a signal that must not come.
void spinFor(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Counts the signal as any program on the bus sees it, named exactly as the sibling application listens for it.
class WireListener : public QObject {
    Q_OBJECT
public:
    // How many times the signal reached the slot.
    int count = 0;
public slots:
    void received() { ++count; }
};

}  // namespace

// Two connections with different names act as two programs on the same bus.
TEST(DBusNotificationsSession, AnotherConnectionReceivesWhatOnePosts) {
    if (!std::getenv("CORVANE_PRIVATE_BUS")) GTEST_SKIP() << "runs only on the private bus that ctest starts";
    ensureApplication();
    DBusNotifications receiver(QStringLiteral("receiver"));
    DBusNotifications sender(QStringLiteral("sender"));
    ASSERT_TRUE(receiver.isConnected());
    ASSERT_TRUE(sender.isConnected());

    int changed = 0, other = 0;
    auto subscription = receiver.observe("com.quenwick.corvane.cameraBodiesChanged", [&] { ++changed; });
    const auto otherSubscription = receiver.observe("com.quenwick.corvane.somethingElse", [&] { ++other; });
    // Waits until the receiver's subscriptions are settled, so the post isn't sent before the bus
    // can route it.
    EXPECT_TRUE(spinUntil([&] { return receiver.isSettled(); }));
    sender.post("com.quenwick.corvane.cameraBodiesChanged");
    EXPECT_TRUE(spinUntil([&] { return changed == 1; }));
    // Another 200 ms after the first arrival shows the signal came once and never reached the
    // other name.
    spinFor(200);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(other, 0);

    // Cancelling stops delivery: a second post within 300 ms leaves the count at 1.
    subscription.cancel();
    sender.post("com.quenwick.corvane.cameraBodiesChanged");
    spinFor(300);
    EXPECT_EQ(changed, 1);
}

TEST(DBusNotificationsSession, SavingTheCameraBodiesFileSignalsEveryProgram) {
    if (!std::getenv("CORVANE_PRIVATE_BUS")) GTEST_SKIP() << "runs only on the private bus that ctest starts";
    ensureApplication();
    auto sender = std::make_shared<DBusNotifications>(QStringLiteral("application"));
    // Installed as the process-wide notifier, through which the camera bodies file below is
    // expected to post when saved.
    platform::DistributedNotifications::install(sender);

    WireListener listener;
    // A separate named connection listens through plain Qt D-Bus, as any other program would.
    QDBusConnection sibling = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sibling"));
    ASSERT_TRUE(sibling.isConnected());
    ASSERT_TRUE(sibling.connect(QString(), QStringLiteral("/com/quenwick/corvane"), QStringLiteral("com.quenwick.corvane"),
                                QStringLiteral("cameraBodiesChanged"), &listener, SLOT(received())));
    // A round trip on the listening connection: the bus has its match rule before anything is posted.
    sibling.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));

    corvane::testing::TempDir dir;
    // With the second field true, saving posts a signal; the copy at the same path with false
    // saves silently, so the count stays at 1.
    const CameraBodiesFile file{dir.path() + "/Camera Bodies.json", true, nullptr};
    ASSERT_TRUE(file.update([](CameraBodies& table) { table.tags["123"] = "Left"; }).ok());
    EXPECT_TRUE(spinUntil([&] { return listener.count == 1; }));

    const CameraBodiesFile quiet{file.path, false, nullptr};
    ASSERT_TRUE(quiet.save(*file.load()).ok());
    spinFor(300);
    EXPECT_EQ(listener.count, 1);

    // Uninstalls the shared notifier and closes the sibling connection, so later tests in the
    // process start without them.
    platform::DistributedNotifications::install(nullptr);
    QDBusConnection::disconnectFromBus(QStringLiteral("sibling"));
}

TEST(DBusNotificationsWithoutBus, PostingAndObservingDoNothingAndNeverFail) {
    if (std::getenv("CORVANE_PRIVATE_BUS")) GTEST_SKIP() << "needs a process that never had a bus";
    ensureApplication();
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    DBusNotifications notifications(QStringLiteral("nobus"));
    EXPECT_FALSE(notifications.isConnected());
    int calls = 0;
    auto subscription = notifications.observe("com.quenwick.corvane.cameraBodiesChanged", [&] { ++calls; });
    // Without a bus, observing counts as settled at once, so nothing waits on it.
    EXPECT_TRUE(notifications.isSettled());
    notifications.post("com.quenwick.corvane.cameraBodiesChanged");
    // A malformed name is accepted without failing.
    notifications.post("not a name");
    subscription.cancel();
    EXPECT_EQ(calls, 0);

    platform::DistributedNotifications::install(std::make_shared<DBusNotifications>(QStringLiteral("nobus-shared")));
    corvane::testing::TempDir dir;
    const CameraBodiesFile file{dir.path() + "/Camera Bodies.json", true, nullptr};
    // Saving still succeeds while an unconnected notifier is installed.
    EXPECT_TRUE(file.update([](CameraBodies& table) { table.tags["body"] = "tag"; }).ok());
    platform::DistributedNotifications::install(nullptr);
}

#include "DBusNotificationsTest.moc"
