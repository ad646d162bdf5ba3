// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/clocks/ClockRow.h"
#include "CorvaneTessora/clocks/CorrectClockView.h"

#include <QWidget>
#include <QPointer>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace corvane {

class BodyClock;
class ClockProposalModel;
class CorrectClockView;

// The Camera Clocks sheet: the camera bodies of the shown folder with their proposed and
// confirmed clock offsets, one proposal explained in words with a pair of photos the estimate
// matched, and per body Accept, Ignore and Correct…. Nothing here touches photos or XMP files:
// offsets go to the shared camera-bodies table through the body clock, where Ctrl+Z undoes them.
// The content of the sheet, made fresh each time it opens; Done closes the window it lies in.
// Redraws from the model and the body clock.
class CameraClocksView final : public QWidget {
    Q_OBJECT
public:
    // Without a body clock, Accept and Apply do nothing.
    CameraClocksView(ClockProposalModel& model, BodyClock* clock, QWidget* parent = nullptr);
    ~CameraClocksView() override;

    std::vector<ClockRow> rows() const;
    // The table's selection (a body key), none at first.
    const std::optional<std::string>& selected() const { return selected_; }
    void select(const std::optional<std::string>& key);
    // The row the proposal card explains, none when there is no card.
    std::optional<ClockRow> cardRow() const;

    // The row actions as the buttons run them.
    void accept(const ClockRow& row);
    void ignore(const ClockRow& row);
    void correct(const ClockRow& row);

    // What the row's action cell offers: "accepted" text or the "Accept" button, then "Correct…",
    // then "Ignore" when it applies; the reference row has none.
    struct Actions {
        bool accepted = false;
        bool accept = false;
        bool ignore = false;
        bool correct = false;
        bool operator==(const Actions&) const = default;
    };
    Actions actionsFor(const ClockRow& row) const;

    // The sheet's own size, which a smaller window reduces.
    static constexpr int sheetWidth = 880;
    static constexpr int sheetHeight = 560;
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    // Sizes the table to its room, ending at the last row that shows whole.
    void placeTable();
    void fillTable(const std::vector<ClockRow>& rows);
    void fillCard();
    QWidget* actionCell(const ClockRow& row);
    // Tab and Shift+Tab run from the table through the selected row's buttons (with no row
    // selected, those of the card's row) to Done and back; the other rows' buttons answer the
    // mouse only. Reaching a button selects nothing.
    void updateKeyboardReach();
    // Grows the columns and rows of the table to what their cells show.
    void fitCells();
    // The columns' own widths: camera, proposed, confirmed, origin, confidence.
    static constexpr int columnWidths[] = {120, 160, 85, 80, 70};
    // The row actions' column is never narrower than this, nor than its widest cell.
    static constexpr int actionsMinimum = 200;

    ClockProposalModel& model_;
    QPointer<BodyClock> clock_;
    std::optional<std::string> selected_;
    QPointer<CorrectClockView> correcting_;
    bool filling_ = false;

    QWidget* analyzing_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* message_ = nullptr;
    QTableWidget* table_ = nullptr;
    QWidget* tableRoom_ = nullptr;
    QWidget* done_ = nullptr;
    QWidget* card_ = nullptr;
    QVBoxLayout* cardLayout_ = nullptr;
    std::optional<ClockRow> shownCard_;
    std::vector<std::pair<std::string, std::string>> shownPair_;
};

}  // namespace corvane
