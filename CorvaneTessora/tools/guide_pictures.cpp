// SPDX-License-Identifier: LicenseRef-Proprietary
// Makes the guide's pictures of the main window: a folder open in the grid with a few marks, and
// the numbers 1 to 7 on the parts the guide's legend names (sidebar, sort and filter band, tabs,
// grid, bottom bar, inspector, toolbar). Run by scripts/make-guide-pictures, so the pictures stay
// true to the window as it is.
//   corvane-guide-pictures FOLDER OUT.png [en|it]
#include "CorvaneAppKit/AppIdentity.h"
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/TessoraCommands.h"
#include "CorvaneTessora/cull/TessoraSettings.h"
#include "platform/Settings.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// The first visible widget of the window whose object name or class name is one of `names`.
QWidget* find(QWidget& window, std::initializer_list<const char*> names) {
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || widget->width() < 8) continue;
        for (const char* name : names)
            if (widget->objectName() == QLatin1String(name) ||
                QLatin1String(widget->metaObject()->className()).endsWith(QLatin1String(name)))
                return widget;
    }
    return nullptr;
}

void badge(QPainter& painter, QPoint at, int number, QColor accent) {
    const QRectF circle(at.x() - 14, at.y() - 14, 28, 28);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(accent);
    painter.drawEllipse(circle);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSizeF(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(circle, Qt::AlignCenter, QString::number(number));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: corvane-guide-pictures FOLDER OUT.png [en|it]\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane Tessora"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QString language = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("en");
    QTranslator texts;
    if (language == QLatin1String("it") &&
        texts.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        QApplication::installTranslator(&texts);
    QLocale::setDefault(language == QLatin1String("it") ? QLocale(QLocale::Italian, QLocale::Italy) : QLocale(QLocale::English));

    auto settings = corvane::platform::Settings::inMemory();
    settings->setBoolean(corvane::TessoraSettings::showsGuideAtLaunchKey, false);
    corvane::QtDispatcher dispatcher;
    corvane::AppDelegate delegate(dispatcher, settings);
    delegate.willFinishLaunching();
    corvane::MainWindow window(delegate);
    window.resize(1280, 800);
    delegate.openURLs({QString::fromLocal8Bit(argv[1]).toStdString()});
    window.show();
    delegate.didFinishLaunching();
    // The folder loads, then its thumbnails.
    for (int i = 0; i < 200 && window.loadsFinished() == 0; ++i) QTest::qWait(50);
    QTest::qWait(2500);
    // A few marks, as a culling in progress shows them: from the Photo menu, one photo at a time.
    window.activateWindow();
    QWidget* focus = find(window, {"GridView"});
    if (!focus) focus = &window;
    focus->setFocus();
    for (const char* step : {"stars3", "next", "stars5", "next", "colorRed", "next", "reject", "next", "pick", "next",
                             "colorGreen", "next"}) {
        if (std::string_view(step) == "next") {
            QTest::keyClick(focus, Qt::Key_Right);
        } else if (QAction* action = window.commands().action(step)) {
            action->trigger();
        }
        QTest::qWait(80);
    }
    QTest::qWait(1500);

    QImage picture = window.grab().toImage();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1.0 / picture.devicePixelRatio(), 1.0 / picture.devicePixelRatio());
    const QColor accent = corvane::AppIdentity::tessora().brandColor;
    // Where on a part its number goes: clear of the part's own texts where they are known to be.
    enum class Anchor { centre, left, right, after, before, topRight, emptyMiddle };
    struct Part {
        std::initializer_list<const char*> names;
        Anchor anchor;
    };
    const Part parts[] = {
        {{"sidebar", "Sidebar"}, Anchor::centre},
        {{"sortButton"}, Anchor::after},
        {{"tabBar", "TabBar"}, Anchor::left},
        {{"GridView", "grid"}, Anchor::centre},
        {{"gridBar"}, Anchor::emptyMiddle},
        {{"inspector", "InspectorPanel"}, Anchor::topRight},
        {{"windowButtons"}, Anchor::before},
    };
    int number = 0;
    for (const Part& part : parts) {
        ++number;
        QWidget* widget = find(window, part.names);
        if (!widget) {
            std::fprintf(stderr, "corvane-guide-pictures: part %d not found in the window\n", number);
            continue;
        }
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        QPoint at = area.center();
        if (part.anchor == Anchor::left) at = QPoint(area.left() + 18, area.center().y());
        if (part.anchor == Anchor::right) at = QPoint(area.right() - 18, area.center().y());
        // The bottom bar holds its texts at the left and the size slider at the right.
        if (part.anchor == Anchor::emptyMiddle) at = QPoint(area.left() + area.width() * 62 / 100, area.center().y());
        if (part.anchor == Anchor::after) at = QPoint(area.right() + 24, area.center().y());
        if (part.anchor == Anchor::before) at = QPoint(area.left() - 24, area.center().y());
        if (part.anchor == Anchor::topRight) at = QPoint(area.right() - 30, area.top() + 22);
        badge(painter, at, number, accent);
    }
    painter.end();
    if (!picture.save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "corvane-guide-pictures: cannot write %s\n", argv[2]);
        return 1;
    }
    QCoreApplication::exit(0);
    std::_Exit(0);  // the application's quit path (sidecar writes) is not this tool's business
}
