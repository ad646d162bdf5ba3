// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/FileManager.h"

#include "CorvaneAppKit/FailureNotice.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace corvane::FileManager {

// Asks the session bus's file manager to show the item; false when there is no session bus or the
// call gets no normal reply.
bool showItemsOverDBus(const std::string& fileURL) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes a list of URIs and a startup id; one URI goes in the list and the startup id
    // is left empty.
    call << QStringList{QString::fromStdString(fileURL)} << QString();
    // A file manager started on demand answers within a few seconds; none registered fails at once.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
    // An error reply (no such service, a failed method) or the 5000 ms timeout both count as not
    // shown, so the caller falls back.
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool showItem(const std::string& path, platform::ProcessLauncher& launcher, const ShowItems& showItems) {
    const std::string standard = platform::Paths::standardize(path);
    // The bus call wants a URI, so the standardized path becomes a percent-encoded file URL, e.g.
    // a space in a folder name becomes %20.
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(standard)).toString(QUrl::FullyEncoded).toStdString();
    // An empty ShowItems skips the bus and goes straight to the opener.
    if (showItems && showItems(url)) return true;
    // The fallback opens only the parent folder, with nothing selected; it counts as shown only on
    // the launcher's succeeded outcome.
    return launcher.run("xdg-open", {platform::Paths::parent(standard)}) == platform::ProcessLauncher::Outcome::succeeded;
}

void showItemLater(QWidget* parent, const std::string& path, platform::ProcessLauncher& launcher,
                   const ShowItems& showItems, const Background::Submit& submit) {
    // The launcher is captured by pointer, so it has to outlive the background work.
    platform::ProcessLauncher* opener = &launcher;
    // A QPointer turns null when the window is destroyed, so the completion never holds a dangling
    // window address.
    QPointer<QWidget> window(parent);
    Background::run<bool>(
        parent, submit, [path, opener, showItems] { return showItem(path, *opener, showItems); },
        [window, path](bool shown) {
            // Only a failure is reported; a shown item needs no answer.
            if (shown) return;
            const QString name = QString::fromStdString(platform::Paths::fileName(platform::Paths::standardize(path)));
            FailureNotice::show(
                window, QStringLiteral("showInFileManagerFailed"),
                QCoreApplication::translate("corvane::FileManager", "No file manager could show “%1”.").arg(name),
                QCoreApplication::translate("corvane::FileManager",
                                            "Open it from a file manager or a terminal yourself; its path is below."),
                QString::fromStdString(platform::Paths::standardize(path)));
        });
}

}  // namespace corvane::FileManager
