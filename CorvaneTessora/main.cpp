// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneAppKit/AppLanguage.h"
#include "CorvaneAppKit/FeedUpdaterController.h"
#include "CorvaneTessora/AppPalette.h"
#include "CorvaneAppKit/BrandMark.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/DBusNotifications.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "platform/TaskPool.h"
#include "CorvaneTessora/QuitOnSignal.h"
#include "CorvaneTessora/SingleInstance.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QProcess>
#include <QLocale>
#include <QTranslator>
#include <QUrl>

#include <cstdio>

// corvane-tessora [PATH]: a folder or photo to open (of several, the first). One instance runs per
// user; a later launch hands its paths to it and ends.
int main(int argc, char** argv) {
    // From the very start, a termination signal ends the run as a normal quit once it can be
    // handled, rather than killing it half-started.
    corvane::QuitOnSignal::catchSignals();
    QApplication application(argc, argv);
    // "Reopen Now" (a change of language): once everything below has shut down and the one-instance
    // lock is released, the same program starts again, detached; it restores the open tabs itself.
    struct RelaunchOnExit {
        bool wanted = false;
        ~RelaunchOnExit() {
            if (wanted) QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
        }
    } relaunch;
    QApplication::setApplicationName(QStringLiteral("Corvane Tessora"));
    QApplication::setApplicationVersion(QStringLiteral(CORVANE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("corvane-tessora"));
    // Quitting goes through the delegate's quit path (sidecar writes first), never straight from
    // the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    corvane::AppPalette::apply();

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
    // The interface language before any window or kit text: the stored choice, else the best
    // English or Italian match for the desktop's languages, else English. Qt's own texts (standard
    // buttons, the file dialog) follow it; numbers and dates keep the user's locale.
    const std::shared_ptr<corvane::platform::Settings> settings = corvane::platform::Settings::standard();
    const std::string language = corvane::AppLanguages::resolve(corvane::AppLanguages::stored(*settings),
                                                                corvane::AppLanguages::systemLanguages());
    corvane::AppLanguages::setRunningLanguage(language);
    const QLocale interfaceLocale(QString::fromStdString(language));
    QTranslator texts;
    if (texts.load(interfaceLocale, QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&texts);
    QTranslator qtTexts;
    if (qtTexts.load(interfaceLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // Changes of the file shared with the sibling application are announced on the session bus.
    corvane::platform::DistributedNotifications::install(std::make_shared<corvane::DBusNotifications>());

    corvane::QtDispatcher dispatcher;
    corvane::AppDelegate delegate(dispatcher, settings);
    {
        const corvane::AppIdentity& identity = corvane::AppIdentity::tessora();
        corvane::FeedUpdaterController::Options updates;
        updates.settings = settings;
        updates.runningVersion = QStringLiteral(CORVANE_VERSION);
        updates.defaultFeed = QString::fromStdString(identity.feedURL);
        updates.driver = corvane::FeedUpdaterController::dialogs(QString::fromStdString(identity.name));
        delegate.startUpdater(std::make_unique<corvane::FeedUpdaterController>(std::move(updates)));
    }
    delegate.willFinishLaunching();
    corvane::SplashScreen::show(corvane::AppIdentity::tessora(), true, 2200);
    corvane::MainWindow window(delegate);
    // Keys typed while the splash shows are the photographer's first marks: they belong to the window.
    corvane::SplashScreen::setKeyboardWindow(&window);
    delegate.openURLs(paths);
    instance.onPaths = [&](const std::vector<std::string>& handed) {
        if (!handed.empty()) delegate.openURLs(handed);
        window.bringForward();
    };
    // A signal comes when nobody may be there to answer: nothing is asked, rejects stay where they
    // are, and the queued sidecar writes are written first.
    quitOnSignal.onQuit = [&] { window.quitWithoutAsking(); };
    window.show();
    delegate.didFinishLaunching();

    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&] { delegate.willTerminate(); });
    const int status = application.exec();
    relaunch.wanted = delegate.relaunchAfterQuit;
    // Before anything goes: background tasks still queued are dropped, and running ones (a diary
    // read, a mail hand-off) end while the models and the dispatcher they use still exist.
    corvane::platform::TaskPool::background().stop();
    return status;
}
