// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/FileManager.h"

#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QUrl>

namespace corvane::FileManager {

bool showItemsOverDBus(const std::string& fileURL) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QString::fromStdString(fileURL)} << QString();
    // A file manager started on demand answers within a few seconds; none registered fails at once.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void showItem(const std::string& path, platform::ProcessLauncher& launcher, const ShowItems& showItems) {
    const std::string standard = platform::Paths::standardize(path);
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(standard)).toString(QUrl::FullyEncoded).toStdString();
    if (showItems && showItems(url)) return;
    (void)launcher.run("xdg-open", {platform::Paths::parent(standard)});
}

}  // namespace corvane::FileManager
