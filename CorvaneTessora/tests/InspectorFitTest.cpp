// SPDX-License-Identifier: LicenseRef-Proprietary
// The inspector at the smallest window, as the screen shows it: the application's own style and
// scroll bar, its real string tables, and the desktop's font at the sizes desktops give (a light
// desktop theme hands over a larger font than a bare display does).
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/AppPalette.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/HistogramView.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/InspectorView.h"
#include "CullCore/CullStore.h"
#include "platform/Time.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"
#include "testsupport/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTextEdit>
#include <QTranslator>

#include <gtest/gtest.h>

#include <tuple>

using namespace corvane;

namespace {

// Real photos whose details fill most rows: a place with coordinates, a lens and an author, a
// focal length with its 35 mm equivalent.
const std::vector<std::string> samplePhotos = {"jpeg/DSCN0010.jpg", "jpeg/_K6A7942.JPG", "jpeg/DSC00007.JPG"};

// Every row of every section, with values as long as cameras and catalogues write them.
PhotoDetails everyRow() {
    PhotoDetails d;
    d.captureDate = *platform::Iso8601::parse("2024-12-18T18:55:27Z");
    d.subseconds = "45";
    d.exposureTime = 1.0 / 8000;
    d.fNumber = 5.6;
    d.iso = 12800;
    d.exposureBias = -1.7;
    d.focalLength = 35;
    d.focalLength35 = 53;
    d.exposureProgram = 3;
    d.meteringMode = 5;
    d.flash = 16;
    d.whiteBalance = 1;
    d.make = "NIKON CORPORATION";
    d.model = "NIKON Z 8";
    d.bodySerial = "3000123";
    d.cameraSerial = "3000123";
    d.lens = "NIKKOR Z 24-120mm f/4 S";
    d.lensSerial = "20123456";
    d.software = "Ver.02.00";
    d.pixelWidth = 8256;
    d.pixelHeight = 5504;
    d.orientation = 6;
    d.colorSpace = "Adobe RGB (1998)";
    d.fileSize = 61'234'567;
    d.fileType = "Nikon NEF raw image";
    d.modified = *platform::Iso8601::parse("2024-12-19T09:12:00Z");
    d.latitude = -45.123456789;
    d.longitude = -123.987654321;
    d.altitude = 1234.5;
    d.direction = 271.4;
    d.title = "Lago di Como";
    d.caption = "Tramonto_sul_lago_di_Como_dalla_terrazza_dell_albergo_Bellavista_2024";
    d.author = "Giovanna Bianchi-Ferraresi";
    d.copyright = "© 2024 Giovanna Bianchi-Ferraresi, tutti i diritti riservati";
    d.keywords = {"tramonto", "lago", "Como", "montagne"};
    d.city = "Bellagio";
    d.location = "Punta Spartivento";
    d.all = {{"Exif", {{"FNumber", "5.6"}, {"ISOSpeedRatings", "12800"}}}, {"IPTC", {{"Caption-Abstract", *d.caption}}}};
    return d;
}

// Where a widget's text would be cut: a word (an unbreakable piece) or its one line wider than the
// room the widget has for it.
std::optional<std::string> cutText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty() || label->pixmap().cacheKey() != 0) return std::nullopt;
        const QRect room = label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList pieces = label->wordWrap() ? label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
                                                     : QStringList{label->text()};
        for (const QString& piece : pieces)
            if (metrics.horizontalAdvance(piece) > room.width()) return piece.toStdString();
        if (label->wordWrap() && metrics.boundingRect(room, Qt::TextWordWrap, label->text()).height() > room.height())
            return label->text().toStdString();
        return std::nullopt;
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) {
        if (text->document()->idealWidth() > text->viewport()->width() ||
            text->document()->size().height() > text->viewport()->height() + 1)
            return text->toPlainText().toStdString();
        return std::nullopt;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        QFont font = button->font();
        if (button->isChecked()) font.setWeight(QFont::DemiBold);  // a checked segment's word is bold
        const QFontMetrics metrics(font);
        const QStringList lines = button->text().split(QLatin1Char('\n'));
        for (const QString& line : lines)
            if (metrics.horizontalAdvance(line) > button->width() - 2) return button->text().toStdString();
        if (metrics.height() + (lines.size() - 1) * metrics.lineSpacing() > button->height()) return button->text().toStdString();
        if (button->text().contains(QChar(0x2026))) return button->text().toStdString();  // shortened with "…"
    }
    return std::nullopt;
}

using Case = std::tuple<std::string, int>;  // the language, the desktop font's point size

struct InspectorAtTheSmallestWindow : ::testing::TestWithParam<Case> {
    corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    QTranslator table;
    QLocale localeBefore;
    QFont fontBefore;
    std::vector<std::string> photos;
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<MainWindow> window;

    void SetUp() override {
        corvane::testing::application();
        fontBefore = QApplication::font();
        // The application's own style, scroll bar and palette, as its start sets them, and the
        // font a desktop gives every window.
        AppPalette::apply();
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), std::get<1>(GetParam())));
        if (std::get<0>(GetParam()) == "it") {
            ASSERT_TRUE(table.load(QLocale(QLocale::Italian, QLocale::Italy), "tessora", "_", ":/i18n"));
            QCoreApplication::installTranslator(&table);
            QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        }
        dir.write("shoot/.keep", "");
        for (const std::string& name : samplePhotos) {
            const std::string source = corvane::testing::sample(name);
            const std::string copy = dir.path() + "/shoot/" + name.substr(name.rfind('/') + 1);
            if (!source.empty() && QFile::copy(QString::fromStdString(source), QString::fromStdString(copy))) photos.push_back(copy);
        }
        if (photos.empty()) {  // without the samples: a photo that decodes, with few details
            QImage photo(300, 200, QImage::Format_RGB32);
            photo.fill(QColor(90, 110, 130));
            photos.push_back(dir.path() + "/shoot/DSC_0001.JPG");
            ASSERT_TRUE(photo.save(QString::fromStdString(photos.back()), "JPEG", 80));
        }
        std::sort(photos.begin(), photos.end());
        settings->setBoolean("showsGuideAtLaunch", false);
        app = std::make_unique<AppDelegate>(main, settings);
        window = std::make_unique<MainWindow>(*app);
        window->resize(window->minimumSize());
        window->show();
        app->didFinishLaunching();
        const auto loads = window->loadsFinished();
        app->session().open(dir.path() + "/shoot");
        ASSERT_TRUE(main.runUntil([&] { return window->loadsFinished() > loads && window->screen() == "gridScreen"; }));
        settle();
        ASSERT_EQ(window->size(), QSize(900, 560));
        // Every photo purple and rejected: the filled purple circle and the bold "Reject" segment
        // are the widest of their rows.
        app->cullStore().apply(CullAction::toggleColor(LabelColor::purple), photos);
        app->cullStore().apply(CullAction::setFlag(Flag::reject), photos);
        app->cull().refreshFiles();
    }
    void TearDown() override {
        window.reset();
        if (app) app->willTerminate();
        QCoreApplication::removeTranslator(&table);
        QLocale::setDefault(localeBefore);
        QApplication::setFont(fontBefore);
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            main.runPending();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }

    // Every control and text of the panel lies inside its visible width, beside the scroll bar,
    // and no word of it is cut.
    static void expectWhole(InspectorView& panel, const std::string& moment) {
        SCOPED_TRACE(moment);
        ASSERT_TRUE(panel.verticalScrollBar()->isVisible()) << "the scroll bar takes its room";
        const QWidget* viewport = panel.viewport();
        EXPECT_LE(panel.widget()->width(), viewport->width()) << "the column is wider than the panel shows";
        int checked = 0;
        for (const QWidget* widget : panel.widget()->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&panel) || !(qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget) ||
                                                  qobject_cast<const QSlider*>(widget) || qobject_cast<const QTextEdit*>(widget)))
                continue;
            ++checked;
            const QString text = qobject_cast<const QLabel*>(widget)           ? static_cast<const QLabel*>(widget)->text()
                                 : qobject_cast<const QAbstractButton*>(widget) ? static_cast<const QAbstractButton*>(widget)->text()
                                 : qobject_cast<const QTextEdit*>(widget)       ? static_cast<const QTextEdit*>(widget)->toPlainText()
                                                                                : widget->objectName();
            const QRect box(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
            EXPECT_GE(box.left(), 0) << text.toStdString();
            EXPECT_LE(box.right(), viewport->width() - 1) << text.toStdString() << " ends at " << box.right() << " of "
                                                          << viewport->width();
            EXPECT_EQ(cutText(*widget), std::nullopt) << "cut in " << text.toStdString() << " " << widget->width() << "x" << widget->height();
        }
        EXPECT_GT(checked, 30);
    }
};

}  // namespace

// Each photo of the shoot at photo level (zoom controls on, "100%" among them), with its real
// details and histogram, in the window's own inspector column.
TEST_P(InspectorAtTheSmallestWindow, EveryRealPhotosRowsShowWhole) {
    InspectorView* panel = window->inspector();
    ASSERT_NE(panel, nullptr);
    std::optional<std::string> shown;
    for (std::size_t i = 0; i < photos.size(); ++i) {
        app->coordinator().openPhoto(std::int64_t(i));
        ASSERT_TRUE(main.runUntil([&] {
            const InspectorModel& model = app->inspector();
            return model.file() && model.file() != shown && model.hasDetailsOfFile() && model.histogramFile() == model.file();
        })) << "photo " << i;
        shown = app->inspector().file();
        settle();
        ASSERT_TRUE(panel->flagButton(Flag::reject)->isChecked());
        EXPECT_LE(panel->width(), InspectorView::minimumWidth + 40) << "the smallest window leaves the inspector near its narrowest";
        expectWhole(*panel, *shown);
    }
}

// A photo with every row, the clock rows and the whole property text, at the size the window
// gives its inspector.
TEST_P(InspectorAtTheSmallestWindow, APhotoWithEveryRowShowsWhole) {
    const std::string file = photos.front();
    InspectorModel model([](const std::string&) -> std::optional<PhotoDetails> { return everyRow(); },
                         InspectorModel::defaultSettle, main, settings, [](std::function<void()> job) { job(); });
    InspectorView panel(model, app->viewer(), app->cull(), settings);
    panel.setClockOffset([](const PhotoDetails&) { return -3725.0; });
    panel.setSectionOpen("all", true);
    panel.setContext(true, 12);
    model.show(file, [] { return std::optional<platform::Image>(); });
    main.advance(InspectorModel::defaultSettle);
    main.runPending();
    Histogram histogram;
    histogram.clippedShadows = 0.456;
    histogram.clippedHighlights = 0.123;
    panel.histogramView().setHistogram(histogram);
    panel.resize(window->inspector()->size());
    panel.show();
    settle();
    ASSERT_EQ(panel.rows("iptc").size(), 7u);
    ASSERT_EQ(panel.rows("shooting").size(), 12u);
    expectWhole(panel, "every row");
}

INSTANTIATE_TEST_SUITE_P(Languages, InspectorAtTheSmallestWindow,
                         ::testing::Combine(::testing::Values("en", "it"), ::testing::Values(9, 10, 11)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param)) + "pt";
                         });
