// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/UDisks.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QVariantMap>

namespace corvane::UDisks {

namespace {

// The bus name of udisks2, shared by every interface this file opens and by the registration
// checks in available().
const QString service = QStringLiteral("org.freedesktop.UDisks2");

// Asks the udisks2 Manager to turn a device path into the object path of its block device. The
// answer is none when the Manager cannot be reached, the call fails, or nothing matches.
std::optional<QString> blockObject(const std::string& devicePath) {
    QDBusInterface manager(service, QStringLiteral("/org/freedesktop/UDisks2/Manager"),
                           QStringLiteral("org.freedesktop.UDisks2.Manager"), QDBusConnection::systemBus());
    if (!manager.isValid()) return std::nullopt;
    // Caps the wait at three seconds, so a stalled daemon holds the caller no longer than that.
    manager.setTimeout(3000);
    // ResolveDevice matches on the "path" key of the first map; the second, empty map passes no
    // options.
    QVariantMap device{{QStringLiteral("path"), QString::fromStdString(devicePath)}};
    const QDBusReply<QList<QDBusObjectPath>> reply = manager.call(QStringLiteral("ResolveDevice"), device, QVariantMap());
    if (!reply.isValid() || reply.value().isEmpty()) return std::nullopt;
    // More than one object can match the same device; only the first is used.
    return reply.value().front().path();
}

}  // namespace

// True when udisks2 is on the system bus now, or when D-Bus lists it as a name it can start on
// demand. False without a connection or bus interface.
bool available() {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    if (bus.interface()->isServiceRegistered(service).value()) return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(service);
}

// Each property is copied only when its reply is valid or non-empty, so DeviceFacts keeps its own
// defaults for whatever udisks2 leaves out.
std::optional<DeviceFacts> facts(const std::string& devicePath) {
    const auto object = blockObject(devicePath);
    if (!object) return std::nullopt;
    QDBusInterface block(service, *object, QStringLiteral("org.freedesktop.UDisks2.Block"), QDBusConnection::systemBus());
    if (!block.isValid()) return std::nullopt;
    DeviceFacts facts;
    const QVariant system = block.property("HintSystem");
    if (system.isValid()) facts.system = system.toBool();
    const QString label = block.property("IdLabel").toString();
    if (!label.isEmpty()) facts.label = label.toStdString();
    // udisks2 gives "/" as the Drive of a block device that has no drive; both it and an empty
    // path skip the drive's facts.
    const auto drive = block.property("Drive").value<QDBusObjectPath>().path();
    if (!drive.isEmpty() && drive != QLatin1String("/")) {
        QDBusInterface d(service, drive, QStringLiteral("org.freedesktop.UDisks2.Drive"), QDBusConnection::systemBus());
        if (d.isValid()) {
            const QVariant removable = d.property("Removable"), ejectable = d.property("Ejectable");
            if (removable.isValid()) facts.removable = removable.toBool();
            if (ejectable.isValid()) facts.ejectable = ejectable.toBool();
            // Written whenever the drive interface is valid, so a missing ConnectionBus gives an
            // empty string rather than the default.
            facts.bus = d.property("ConnectionBus").toString().toStdString();
        }
    }
    return facts;
}

// Whether udisks2 runs is asked once per process, so a daemon that starts later is not used. When
// it is absent, or when it does not know the device, the facts come from /sys.
DeviceFacts factsOf(const platform::MountEntry& mount) {
    static const bool running = available();
    if (running)
        if (auto answered = facts(mount.source)) return *answered;
    return Volumes::sysfsFacts(mount.source);
}

// The file system is unmounted first; if that fails the drive is left alone and the result is
// false. A block with no Filesystem interface skips straight to its drive.
bool eject(const std::string& devicePath) {
    const auto object = blockObject(devicePath);
    if (!object) return false;
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusInterface filesystem(service, *object, QStringLiteral("org.freedesktop.UDisks2.Filesystem"), bus);
    // A minute's timeout, since udisks2 may wait on the user to grant permission.
    filesystem.setTimeout(60000);
    if (filesystem.isValid()) {
        const QDBusMessage unmounted = filesystem.call(QStringLiteral("Unmount"), QVariantMap());
        if (unmounted.type() == QDBusMessage::ErrorMessage) return false;
    }
    QDBusInterface block(service, *object, QStringLiteral("org.freedesktop.UDisks2.Block"), bus);
    const auto drivePath = block.property("Drive").value<QDBusObjectPath>().path();
    // With no drive behind the block device, the unmount alone counts as done.
    if (drivePath.isEmpty() || drivePath == QLatin1String("/")) return true;
    QDBusInterface drive(service, drivePath, QStringLiteral("org.freedesktop.UDisks2.Drive"), bus);
    drive.setTimeout(60000);
    // A card reader ejects its medium; a USB stick or disk is powered off so it can be pulled.
    const bool ejectable = drive.property("Ejectable").toBool();
    const QDBusMessage done = ejectable ? drive.call(QStringLiteral("Eject"), QVariantMap())
                                        : drive.call(QStringLiteral("PowerOff"), QVariantMap());
    // Only a failed Eject gives false here. A failed PowerOff still returns true, because the file
    // system is already unmounted: ejectable false makes the right side true.
    return done.type() != QDBusMessage::ErrorMessage || !ejectable;
}

}  // namespace corvane::UDisks
