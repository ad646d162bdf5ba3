// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/DBusNotifications.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/QuitOnSignal.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Tessora"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QApplication::setQuitOnLastWindowClosed(true);
    corvane::QuitOnSignal quitOnSignal;
    QTranslator texts;
    if (texts.load(QLocale(), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&texts);
    // Changes of the file shared with the sibling application are announced on the session bus.
    corvane::platform::DistributedNotifications::install(std::make_shared<corvane::DBusNotifications>());

    corvane::QtDispatcher dispatcher;
    corvane::AppDelegate delegate(dispatcher, corvane::platform::Settings::standard());
    delegate.willFinishLaunching();
    corvane::MainWindow window(delegate);
    window.show();
    delegate.didFinishLaunching();

    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&] { delegate.willTerminate(); });
    return application.exec();
}
