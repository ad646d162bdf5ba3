// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/DBusNotifications.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/QuitOnSignal.h"
#include "CorvaneTessora/SingleInstance.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

#include <cstdio>

// corvane-tessora [PATH]...: folders or photos to open. One instance runs per user; a later
// launch hands its paths to it and ends.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Tessora"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("corvane-tessora"));
    // Quitting goes through the delegate's quit path (sidecar writes first), never straight from
    // the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    std::vector<std::string> paths;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A desktop entry's %U hands over file URLs; a shell hands plain paths.
        if (argument.startsWith(QLatin1String("file:")))
            paths.push_back(QUrl(argument).toLocalFile().toStdString());
        else if (!argument.isEmpty())
            paths.push_back(corvane::platform::Paths::standardize(argument.toStdString()));
    }

    corvane::SingleInstance instance;
    switch (instance.start(paths)) {
        case corvane::SingleInstance::Role::handedOver: return 0;
        case corvane::SingleInstance::Role::failed:
            std::fprintf(stderr, "corvane-tessora: another instance is running but does not answer\n");
            return 1;
        case corvane::SingleInstance::Role::primary: break;
    }

    corvane::QuitOnSignal quitOnSignal;
    QTranslator texts;
    if (texts.load(QLocale(), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&texts);
    // Changes of the file shared with the sibling application are announced on the session bus.
    corvane::platform::DistributedNotifications::install(std::make_shared<corvane::DBusNotifications>());

    corvane::QtDispatcher dispatcher;
    corvane::AppDelegate delegate(dispatcher, corvane::platform::Settings::standard());
    delegate.willFinishLaunching();
    corvane::SplashScreen::show(corvane::AppIdentity::tessora(), true, 2200);
    corvane::MainWindow window(delegate);
    delegate.openURLs(paths);
    instance.onPaths = [&](const std::vector<std::string>& handed) {
        if (!handed.empty()) delegate.openURLs(handed);
        window.bringForward();
    };
    quitOnSignal.onQuit = [&] { window.quit(); };
    window.show();
    delegate.didFinishLaunching();

    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&] { delegate.willTerminate(); });
    return application.exec();
}
