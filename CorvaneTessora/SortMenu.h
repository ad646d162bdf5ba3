// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLocale>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>

class QLabel;
class QMenu;
class QToolButton;

namespace corvane {

class LevelCoordinator;
class TessoraSession;

// The sort control of the toolbar: shows the current tab's order and opens the sort items (the
// same menu as View › Sort By); beside it, while capture times are being read, how many are read,
// and while a clock proposal waits for an answer, a button that opens the Camera Clocks.
//
// The bar gives it whatever room the filters leave, never less than `requiredWidth`; in a short
// room it shortens its texts to fewer whole words (the order to its name and arrow, the reading to
// "Reading 1,200 of 3,518") and drops the reading when even that does not fit, which the filters'
// bar then tells. No word is ever cut off or drawn into the filters beside it.
class SortMenu final : public QWidget {
    Q_OBJECT
public:
    SortMenu(LevelCoordinator& coordinator, TessoraSession& session, QMenu* items, QWidget* parent = nullptr);

    QToolButton* menuButton() const { return menu_; }
    QLabel* progress() const { return progress_; }
    QToolButton* clockHint() const { return hint_; }
    // "Reading capture times 1,200 of 3,518" as rich text, the numbers in fixed-width digits.
    static QString readingText(std::int64_t done, std::int64_t total, const QLocale& locale = QLocale());
    // "Reading 1,200 of 3,518", for a short room: still said apart from the count of shown photos.
    static QString shortReadingText(std::int64_t done, std::int64_t total, const QLocale& locale = QLocale());

    void update();
    // The least room that shows the order whole (its name and arrow) and a waiting clock hint.
    int requiredWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Chooses the texts that fit the present width and places the three items side by side.
    void place();
    int naturalWidth() const;

    LevelCoordinator& coordinator_;
    TessoraSession& session_;
    QToolButton* menu_ = nullptr;
    QLabel* progress_ = nullptr;
    QToolButton* hint_ = nullptr;
    // The whole texts, before any shortening.
    QString order_;      // "Sort: Capture Time"
    QString orderName_;  // "Capture Time"
    QString arrow_;
    std::optional<std::pair<std::int64_t, std::int64_t>> reading_;
    QString hintText_;
};

}  // namespace corvane
