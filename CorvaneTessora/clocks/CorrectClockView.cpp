// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/CorrectClockView.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {
// Holds the value to ±fieldLimit, then takes its magnitude: -5 gives 5, and 2'000'000 gives
// 1'000'000.
std::int64_t bounded(std::int64_t value) {
    // |INT64_MIN| does not exist: bound before taking the magnitude.
    value = std::clamp<std::int64_t>(value, -CorrectClockView::fieldLimit, CorrectClockView::fieldLimit);
    return value < 0 ? -value : value;
}

// A field that takes only what it can mean: no sign (the direction is the behind/ahead choice) and
// nothing past its range, so what the user reads is what Apply stores.
QSpinBox* numberField(QWidget* parent, int maximum) {
    auto* field = new QSpinBox(parent);
    field->setRange(0, maximum);
    field->setButtonSymbols(QAbstractSpinBox::NoButtons);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(72);
    return field;
}
}  // namespace

CorrectClockView::Fields CorrectClockView::fieldsFor(const ClockRow& row) {
    // A proposal wins over the stored offset. A non-finite value is treated as zero.
    double v = row.proposed ? *row.proposed : row.confirmed ? *row.confirmed : 0;
    if (!std::isfinite(v)) v = 0;
    // Clamping to fieldLimit hours in seconds keeps the hours within the hours field's range.
    const double limit = double(fieldLimit) * 3600;
    v = std::round(std::clamp(v, -limit, limit));
    const auto whole = static_cast<std::int64_t>(v);
    const std::int64_t s = whole < 0 ? -whole : whole;
    // Zero counts as behind. -5430.6 rounds to -5431 and gives ahead, 1 h 30 min 31 s.
    return {v >= 0, s / 3600, (s % 3600) / 60, s % 60};
}

std::int64_t CorrectClockView::offsetOf(const Fields& fields) {
    // Each field is bounded on its own, so the largest total, fieldLimit × 3661 s, still fits in
    // 64 bits. Ahead with 1 h and 90 min gives 3600 + 5400 = 9000, returned as -9000.
    const std::int64_t total = bounded(fields.hours) * 3600 + bounded(fields.minutes) * 60 + bounded(fields.seconds);
    return fields.behind ? total : -total;
}

CorrectClockView::CorrectClockView(const ClockRow& row, std::function<void(double)> apply, QWidget* parent)
    : QDialog(parent), apply_(std::move(apply)) {
    setWindowTitle(tr("Correct Clock"));
    // Window-modal: only the parent window is blocked while the dialog is open.
    setWindowModality(Qt::WindowModal);
    setFixedWidth(380);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(20, 20, 20, 20);

    auto* title = new QLabel(tr("Correct the clock of %1").arg(QString::fromStdString(row.name)), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    layout->addWidget(title);

    auto* direction = new QHBoxLayout;
    direction->addWidget(new QLabel(tr("The camera is"), this));
    behind_ = new QRadioButton(tr("behind"), this);
    ahead_ = new QRadioButton(tr("ahead"), this);
    auto* group = new QButtonGroup(this);
    group->addButton(behind_);
    group->addButton(ahead_);
    direction->addWidget(behind_);
    direction->addWidget(ahead_);
    direction->addStretch();
    layout->addLayout(direction);

    auto* numbers = new QHBoxLayout;
    // Creates the field and stores it in the member passed by reference, so hours_, minutes_ and
    // seconds_ are set here.
    const auto add = [&](QSpinBox*& field, const QString& unit, const char* name, int maximum) {
        field = numberField(this, maximum);
        field->setObjectName(QString::fromLatin1(name));
        auto* group = new QHBoxLayout;
        group->setSpacing(4);
        group->addWidget(field);
        group->addWidget(new QLabel(unit, this));
        numbers->addLayout(group);
    };
    add(hours_, tr("h"), "hours", int(fieldLimit));
    add(minutes_, tr("min"), "minutes", 59);
    add(seconds_, tr("s"), "seconds", 59);
    numbers->addStretch();
    layout->addLayout(numbers);

    auto* note = new QLabel(tr("Check on the camera if it matches: compare its clock with your phone. The photos and "
                               "XMP files are not changed; Ctrl+Z undoes it."),
                            this);
    note->setWordWrap(true);
    QFont caption = note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.9);
    note->setFont(caption);
    note->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* applyButton = new QPushButton(tr("Apply"), this);
    applyButton->setObjectName(QStringLiteral("apply"));
    applyButton->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(applyButton);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(applyButton, &QPushButton::clicked, this, &CorrectClockView::applyAndClose);

    // The initial values go through setFields, so they are shown normalized.
    setFields(fieldsFor(row));
}

CorrectClockView::Fields CorrectClockView::fields() const {
    return {behind_->isChecked(), hours_->value(), minutes_->value(), seconds_->value()};
}

void CorrectClockView::setFields(const Fields& fields) {
    behind_->setChecked(fields.behind);
    ahead_->setChecked(!fields.behind);
    // Through the offset the fields stand for, so that 90 minutes show as 1 h 30 min.
    ClockRow split;
    // The magnitude is computed as if behind, because the direction is already set on the radio
    // buttons. 0 h 90 min 75 s gives 5475 s, shown as 1 h 31 min 15 s. A total beyond fieldLimit
    // hours is cut to fieldLimit h 0 min 0 s.
    split.confirmed = double(offsetOf({true, fields.hours, fields.minutes, fields.seconds}));
    const Fields shown = fieldsFor(split);
    hours_->setValue(int(shown.hours));
    minutes_->setValue(int(shown.minutes));
    seconds_->setValue(int(shown.seconds));
}

void CorrectClockView::applyAndClose() {
    // The offset is read from the widgets as they stand. The dialog closes as accepted even when
    // no apply callback was given.
    if (apply_) apply_(double(offsetOf(fields())));
    accept();
}

}  // namespace corvane
