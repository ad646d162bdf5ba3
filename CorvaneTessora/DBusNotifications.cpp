// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/DBusNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>

namespace corvane {
namespace {

// One receiver object per observer: QtDBus delivers a signal to a slot of a QObject.
class Receiver final : public QObject {
    Q_OBJECT
public:
    explicit Receiver(platform::DistributedNotifications::Observer observer) : observer_(std::move(observer)) {}

public slots:
    void received() {
        if (observer_) observer_();
    }

private:
    platform::DistributedNotifications::Observer observer_;
};

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

struct DBusNotifications::State {
    std::uint64_t next = 1;
    int unsettled = 0;  // match rules the bus may not have yet
    std::map<std::uint64_t, std::unique_ptr<QObject>> receivers;
};

DBusNotifications::DBusNotifications(const QString& connectionName)
    : connectionName_(connectionName), state_(std::make_shared<State>()) {
    if (connectionName_.isEmpty()) {
        connectionName_ = QDBusConnection::sessionBus().name();
    } else {
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_);
        ownConnection_ = true;
    }
}

DBusNotifications::~DBusNotifications() {
    state_->receivers.clear();
    if (ownConnection_) QDBusConnection::disconnectFromBus(connectionName_);
}

bool DBusNotifications::isConnected() const { return QDBusConnection(connectionName_).isConnected(); }

void DBusNotifications::post(std::string_view name) {
    const auto address = platform::DBusSignalAddress::of(name);
    QDBusConnection connection(connectionName_);
    if (!address || !connection.isConnected()) return;
    connection.send(QDBusMessage::createSignal(text(address->path), text(address->interface), text(address->member)));
}

platform::Subscription DBusNotifications::observe(std::string_view name, Observer observer) {
    const std::uint64_t token = state_->next++;
    auto receiver = std::make_unique<Receiver>(std::move(observer));
    const auto address = platform::DBusSignalAddress::of(name);
    QDBusConnection connection(connectionName_);
    if (address && connection.isConnected()) {
        connection.connect(QString(), text(address->path), text(address->interface), text(address->member), receiver.get(),
                           SLOT(received()));
        // The bus learns of the new match rule asynchronously; the answer to a round trip on the
        // same connection says it has. Waiting for it here could hold the main thread for as long
        // as the bus takes, so the answer is only counted.
        ++state_->unsettled;
        auto* watcher = new QDBusPendingCallWatcher(
            connection.asyncCall(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"))));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [weak = std::weak_ptr<State>(state_), watcher] {
            if (const auto state = weak.lock()) --state->unsettled;
            watcher->deleteLater();
        });
    }
    state_->receivers.emplace(token, std::move(receiver));
    // Destroying the receiver disconnects it from the bus.
    return platform::Subscription([weak = std::weak_ptr<State>(state_), token] {
        if (const auto state = weak.lock()) state->receivers.erase(token);
    });
}

bool DBusNotifications::isSettled() const { return state_->unsettled == 0; }

}  // namespace corvane

#include "DBusNotifications.moc"
