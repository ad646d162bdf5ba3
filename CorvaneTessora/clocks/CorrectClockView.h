// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/clocks/ClockRow.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QSpinBox;
class QRadioButton;

namespace corvane {

// The small dialog in which the user sets one body's clock offset by hand: behind or ahead, and by
// how many hours, minutes and seconds. It changes nothing itself; Apply calls `apply` once with
// the offset in seconds (positive: the camera is behind) and closes.
class CorrectClockView final : public QDialog {
    Q_OBJECT
public:
    struct Fields {
        bool behind = true;
        std::int64_t hours = 0;
        std::int64_t minutes = 0;
        std::int64_t seconds = 0;
        bool operator==(const Fields&) const = default;
    };
    // The largest value each field takes: a total far beyond any clock error, and far inside 64 bits.
    static constexpr std::int64_t fieldLimit = 1'000'000;

    CorrectClockView(const ClockRow& row, std::function<void(double offset)> apply, QWidget* parent = nullptr);

    // The fields a row opens with: its proposal, else its stored offset, else behind 0 0 0.
    static Fields fieldsFor(const ClockRow& row);
    // The offset of the fields: a minus sign is ignored, minutes and seconds of 60 or more count as
    // they are, each field is held to `fieldLimit`.
    static std::int64_t offsetOf(const Fields& fields);

    Fields fields() const;
    // Shows the fields within their ranges: no sign, minutes and seconds below 60 (90 minutes show
    // as 1 h 30 min), hours up to `fieldLimit`.
    void setFields(const Fields& fields);
    // Apply: calls `apply` with the offset and closes.
    void applyAndClose();

private:
    std::function<void(double)> apply_;
    QRadioButton* behind_ = nullptr;
    QRadioButton* ahead_ = nullptr;
    QSpinBox* hours_ = nullptr;
    QSpinBox* minutes_ = nullptr;
    QSpinBox* seconds_ = nullptr;
};

}  // namespace corvane
