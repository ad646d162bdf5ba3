// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/DBusNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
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

DBusNotifications::DBusNotifications(const QString& connectionName) : connectionName_(connectionName) {
    if (connectionName_.isEmpty()) {
        connectionName_ = QDBusConnection::sessionBus().name();
    } else {
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName_);
        ownConnection_ = true;
    }
}

DBusNotifications::~DBusNotifications() {
    receivers_.clear();
    if (ownConnection_) QDBusConnection::disconnectFromBus(connectionName_);
}

bool DBusNotifications::isConnected() const { return QDBusConnection(connectionName_).isConnected(); }

void DBusNotifications::post(std::string_view name) {
    const auto address = platform::DBusSignalAddress::of(name);
    QDBusConnection connection(connectionName_);
    if (!address || !connection.isConnected()) return;
    connection.send(QDBusMessage::createSignal(text(address->path), text(address->interface), text(address->member)));
}

platform::DistributedNotifications::Token DBusNotifications::observe(std::string_view name, Observer observer) {
    const Token token = next_++;
    auto receiver = std::make_unique<Receiver>(std::move(observer));
    const auto address = platform::DBusSignalAddress::of(name);
    QDBusConnection connection(connectionName_);
    if (address && connection.isConnected()) {
        connection.connect(QString(), text(address->path), text(address->interface), text(address->member), receiver.get(),
                           SLOT(received()));
        // The bus learns of the new match rule asynchronously; one blocking round trip on the same
        // connection makes sure it has, so a signal posted right after this returns is delivered.
        connection.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")),
                        QDBus::Block, 2000);
    }
    receivers_.emplace(token, std::move(receiver));
    return token;
}

void DBusNotifications::removeObserver(Token token) {
    // Destroying the receiver disconnects it from the bus.
    receivers_.erase(token);
}

}  // namespace corvane

#include "DBusNotifications.moc"
