// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLocale>
#include <QWidget>

#include <cstdint>

class QLabel;
class QMenu;
class QToolButton;

namespace corvane {

class LevelCoordinator;
class TessoraSession;

// The sort control of the toolbar: shows the current tab's order and opens the sort items (the
// same menu as View › Sort By); beside it, while capture times are being read, how many are read,
// and while a clock proposal waits for an answer, a button that opens the Camera Clocks.
class SortMenu final : public QWidget {
    Q_OBJECT
public:
    SortMenu(LevelCoordinator& coordinator, TessoraSession& session, QMenu* items, QWidget* parent = nullptr);

    QToolButton* menuButton() const { return menu_; }
    QLabel* progress() const { return progress_; }
    QToolButton* clockHint() const { return hint_; }
    // "Reading capture times 1,200 of 3,518" as rich text, the numbers in fixed-width digits.
    static QString readingText(std::int64_t done, std::int64_t total, const QLocale& locale = QLocale());

    void update();

private:
    LevelCoordinator& coordinator_;
    TessoraSession& session_;
    QToolButton* menu_ = nullptr;
    QLabel* progress_ = nullptr;
    QToolButton* hint_ = nullptr;
};

}  // namespace corvane
