// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AlignTimeDialogs.h"

#include "CorvaneAppKit/SheetPlacement.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "platform/DateFormat.h"
#include "platform/TimeZone.h"

#include <QDateTime>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <cmath>

namespace corvane {

namespace {

// Converts the time point to whole milliseconds since the epoch and builds the moment in the given
// zone. The formatters and the same-day test all use it, so they agree on the zone. The cast
// truncates, so any part below a millisecond is dropped.
QDateTime inZone(platform::TimePoint time, const QTimeZone& zone) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(ms, zone);
}

// The locale's time of day with hours, minutes and seconds.
QString timeOfDay(platform::TimePoint time, const QLocale& locale, const QTimeZone& zone) {
    const QDateTime moment = inZone(time, zone);
    // Starts from the locale's short time format. If that format has no seconds field, ":ss" goes
    // right after the last "mm": "HH:mm" becomes "HH:mm:ss" and "h:mm AP" becomes "h:mm:ss AP". A
    // format with no "mm" is used unchanged.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s'))) {
        const qsizetype minutes = format.lastIndexOf(QLatin1String("mm"));
        if (minutes >= 0) format.insert(minutes + 2, QLatin1String(":ss"));
    }
    return locale.toString(moment.time(), format);
}

// The locale's abbreviated date with the time of day to the second ("14 nov 2023, 22:13:20").
QString dateAndTime(platform::TimePoint time, const QLocale& locale, const QTimeZone& zone) {
    const QDateTime moment = inZone(time, zone);
    // Uses the zone by its ID when the platform knows that name. Otherwise it uses a fixed offset
    // taken from this moment's UTC offset, so the printed wall-clock time still matches the Qt
    // zone for that instant.
    const auto named = platform::TimeZone::named(zone.id().toStdString());
    const platform::TimeZone where = named ? *named : platform::TimeZone::fixed(moment.offsetFromUtc());
    return QString::fromStdString(
        platform::DateFormat::dateTime(time, where, locale.name().toStdString(), platform::DateFormat::TimeStyle::seconds));
}

}  // namespace

// The window is the QObject parent, so this object goes when the window goes. After connecting the
// three coordinator signals, each handler runs once, so a request, problem or clocks sheet already
// pending at construction appears at once.
AlignTimeDialogs::AlignTimeDialogs(LevelCoordinator& coordinator, QWidget& window)
    : QObject(&window), coordinator_(coordinator), window_(window) {
    connect(&coordinator_, &LevelCoordinator::alignRequestChanged, this, &AlignTimeDialogs::requestChanged);
    connect(&coordinator_, &LevelCoordinator::alignProblemChanged, this, &AlignTimeDialogs::problemChanged);
    connect(&coordinator_, &LevelCoordinator::showsClocksChanged, this, &AlignTimeDialogs::clocksChanged);
    requestChanged();
    problemChanged();
    clocksChanged();
}

// Signed and fractional. With photo 0 at 10:00:00 and photo 1 at 10:00:30.5, the result is 30.5.
// If photo 1 is earlier, the result is negative. With fewer than two photos it is 0.
double AlignTimeDialogs::alignTimeDifference(const AlignRequest& request) {
    if (request.photos.size() < 2) return 0;
    return std::chrono::duration<double>(request.photos[1].time - request.photos[0].time).count();
}

QString AlignTimeDialogs::alignTimeMessage(const AlignRequest& request, const QLocale& locale, const QTimeZone& zone) {
    // Two photos of different days show their dates too: a difference of nearly a day read beside two
    // close times of day looks like a mistake.
    bool oneDay = true;
    // Each photo's date is compared with the first photo's date, both in the given zone. So 23:30
    // and 00:30 count as different days even though they are an hour apart. With no photos the
    // loop never runs and front() is never called.
    for (const AlignRequest::Photo& photo : request.photos)
        oneDay = oneDay && inZone(photo.time, zone).date() == inZone(request.photos.front().time, zone).date();
    QStringList lines;
    for (const AlignRequest::Photo& photo : request.photos)
        lines << QStringLiteral("%1: %2").arg(QString::fromStdString(photo.name), oneDay ? timeOfDay(photo.time, locale, zone)
                                                                                     : dateAndTime(photo.time, locale, zone));
    // The absolute value is passed, so the text shows the size of the difference whichever photo
    // comes first.
    const QString difference = QString::fromStdString(signedDurationText(std::fabs(alignTimeDifference(request))));
    return tr("If the two photos were taken at the same moment, the other camera moves by the difference (%1). "
              "The photos and XMP files are not changed; Ctrl+Z undoes it.")
               .arg(difference) +
           QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

void AlignTimeDialogs::chooseReference(LevelCoordinator& coordinator, const AlignRequest& request, std::size_t index) {
    // The request is cleared before any check, so the question goes away even when no clock is
    // attached or the index is out of range.
    coordinator.setAlignRequest(std::nullopt);
    if (!coordinator.alignClock || index > 1 || request.photos.size() < 2) return;
    const AlignRequest::Photo& reference = request.photos[index];
    // The index must be 0 or 1. The other photo is 1 - index: choosing 0 moves photo 1's camera
    // onto photo 0's time, and choosing 1 does the reverse.
    const AlignRequest::Photo& moving = request.photos[1 - index];
    coordinator.alignClock(moving.details, reference.details);
}

void AlignTimeDialogs::requestChanged() {
    const auto& request = coordinator_.alignRequest();
    // An open question stays only while the coordinator holds a request with the same id. A new
    // id, or no request, closes it. Disconnecting first keeps the box's finished and button
    // handlers from reaching the coordinator while it closes. The box is deleted later, not at
    // once.
    if (question_ && (!request || question_->property("requestID").toLongLong() != request->id)) {
        QMessageBox* old = question_;
        question_ = nullptr;
        old->disconnect(this);
        old->close();
        old->deleteLater();
    }
    // A question still open here belongs to the same request id, so no second box opens.
    if (!request || question_) return;
    auto* box = new QMessageBox(&window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName("alignQuestion");
    // This stored id is what the next requestChanged compares against.
    box->setProperty("requestID", QVariant::fromValue<qlonglong>(request->id));
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(tr("Align Time"));
    box->setText(tr("Which camera has the right time?"));
    box->setInformativeText(alignTimeMessage(*request));
    // Each button's handler holds its own copy of the request. The answer therefore uses the
    // photos as they were asked, even if the coordinator's request changes before the click.
    const AlignRequest asked = *request;
    for (std::size_t i = 0; i < asked.photos.size(); ++i) {
        QPushButton* button =
            box->addButton(tr("%1 is right").arg(QString::fromStdString(asked.photos[i].name)), QMessageBox::AcceptRole);
        connect(button, &QPushButton::clicked, this, [this, asked, i] { chooseReference(coordinator_, asked, i); });
    }
    box->addButton(QMessageBox::Cancel);
    // Any way of closing it (a button, Escape, the window's close box) clears the question.
    connect(box, &QMessageBox::finished, this, [this, id = asked.id] {
        const auto& current = coordinator_.alignRequest();
        if (current && current->id == id) coordinator_.setAlignRequest(std::nullopt);
    });
    question_ = box;
    box->open();
}

void AlignTimeDialogs::problemChanged() {
    const auto& problem = coordinator_.alignProblem();
    // If the same problem text is already on screen, the notice is left open rather than closed
    // and opened again.
    if (problem_ && problem && problem_->text() == QString::fromStdString(*problem)) return;
    if (problem_) {
        QMessageBox* old = problem_;
        problem_ = nullptr;
        old->disconnect(this);
        old->close();
        old->deleteLater();
    }
    if (!problem) return;
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Align Time"), QString::fromStdString(*problem),
                                QMessageBox::Ok, &window_);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName("alignProblem");
    // Closing the notice in any way clears the coordinator's problem text.
    connect(box, &QMessageBox::finished, this, [this] { coordinator_.setAlignProblem(std::nullopt); });
    problem_ = box;
    box->open();
}

void AlignTimeDialogs::clocksChanged() {
    const bool shows = coordinator_.showsClocks();
    if (!shows && clocks_) {
        QDialog* old = clocks_;
        clocks_ = nullptr;
        old->disconnect(this);
        old->close();
        old->deleteLater();
    }
    if (!shows || clocks_) return;
    // The clocks view is built by a factory. Without one, the flag is reset at once. That
    // re-enters this method with shows false and no sheet, so nothing more happens.
    if (!coordinator_.clocksView) {
        // Nothing to show without the camera clocks: the request is answered at once.
        coordinator_.setShowsClocks(false);
        return;
    }
    auto* sheet = new QDialog(&window_);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setObjectName("cameraClocks");
    sheet->setWindowTitle(tr("Camera Clocks"));
    auto* column = new QVBoxLayout(sheet);
    // The sheet is given its owner window and placement before it opens. Like the alerts, open()
    // shows it without blocking.
    column->setContentsMargins(0, 0, 0, 0);  // the view keeps its own margins
    column->addWidget(coordinator_.clocksView(sheet));
    connect(sheet, &QDialog::finished, this, [this] { coordinator_.setShowsClocks(false); });
    clocks_ = sheet;
    SheetPlacement::place(*sheet, window_);
    sheet->open();
}

}  // namespace corvane
