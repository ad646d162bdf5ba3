// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/browsing/AlignRequest.h"

#include <QDialog>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>

class QWidget;

namespace corvane {

class LevelCoordinator;

// The Align Time alerts and the Camera Clocks sheet of the main window: the question "Which camera
// has the right time?" while the coordinator holds a request, the "Align Time" notice while it holds
// a problem text, and the sheet while it asks for the clocks. Holds nothing itself: every alert
// follows the coordinator and writes its answer back there. Main thread only.
class AlignTimeDialogs final : public QObject {
    Q_OBJECT
public:
    AlignTimeDialogs(LevelCoordinator& coordinator, QWidget& window);

    // The question's text: the difference the other camera moves by, then each photo's name and
    // time of day, with its date when the two photos were taken on different days.
    static QString alignTimeMessage(const AlignRequest& request, const QLocale& locale = QLocale(),
                                    const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The second photo's time minus the first's, in seconds.
    static double alignTimeDifference(const AlignRequest& request);
    // The user said photo `index` shows the right time: the question closes, then the other photo's
    // camera moves to meet it (only with a body clock).
    static void chooseReference(LevelCoordinator& coordinator, const AlignRequest& request, std::size_t index);

    // The open alerts and sheet, for tests.
    QMessageBox* question() const { return question_; }
    QMessageBox* problem() const { return problem_; }
    QDialog* clocksSheet() const { return clocks_; }

private:
    void requestChanged();
    void problemChanged();
    void clocksChanged();

    LevelCoordinator& coordinator_;
    QWidget& window_;
    QPointer<QMessageBox> question_;
    QPointer<QMessageBox> problem_;
    QPointer<QDialog> clocks_;
};

}  // namespace corvane
