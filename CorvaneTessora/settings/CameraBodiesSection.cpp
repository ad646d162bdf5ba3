// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/CameraBodiesSection.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "CorvaneTessora/clocks/BodyClock.h"
#include "CorvaneTessora/settings/SettingsNotes.h"
#include "platform/Unicode.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

// The section's own rows live in body_, between the header and the note, so redraw can replace
// them without touching either.
CameraBodiesSection::CameraBodiesSection(BodyClock& clock, QWidget* parent) : QWidget(parent), clock_(clock) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SettingsNotes::header(tr("Camera Bodies"), this));
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addWidget(SettingsNotes::note(
        tr("Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the "
           "times shown change: photos and XMP files are not modified. Ctrl+Z undoes a reset."),
        this));
    // Both signals lead to redraw, which skips rebuilding when the rows have not changed.
    connect(&clock_, &BodyClock::bodiesChanged, this, &CameraBodiesSection::redraw);
    connect(&clock_, &BodyClock::camerasChanged, this, &CameraBodiesSection::redraw);
    redraw();
}

CameraBodiesSection::~CameraBodiesSection() = default;

// One row per clock offset in the table, with the camera name only when a lookup was given. The
// stable sort keeps table order for keys that compare equal.
std::vector<CameraBodiesSection::Row> CameraBodiesSection::rows(const CameraBodies& table, const CameraOf& camera) {
    std::vector<Row> rows;
    for (const auto& [key, offset] : table.clockOffsets)
        rows.push_back({key, table.tag(key), offset, camera ? camera(key) : std::nullopt});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return platform::Unicode::compareNumeric(a.key, b.key) < 0; });
    return rows;
}

// Absent or empty parts are skipped. For example, tag "A", no camera and key "123" give "A · 123".
QString CameraBodiesSection::label(const Row& row) {
    // The table keys a body by its serial: the camera's name tells which body that is.
    std::string text;
    for (const auto& part : {row.tag, row.camera})
        if (part && !part->empty()) text += *part + " · ";
    return QString::fromStdString(text + row.key);
}

// Picks up offsets the sibling application changed while the section was hidden.
void CameraBodiesSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Offsets the sibling application changed meanwhile.
    clock_.reload();
}

void CameraBodiesSection::reset(const std::string& key) {
    // Decided on the file's current content, so an offset the sibling removed meanwhile is not
    // "reset" again (the step then changes nothing and records nothing).
    clock_.reload();
    BodyClock::Step step;
    // Both resets reload first and then hand record a single step built from the current offsets
    // and origins.
    step.items.push_back({key, clock_.offset(key), std::nullopt, clock_.bodies().origin(key), std::nullopt});
    clock_.record(step);
}

// All bodies go into one step, so one undo brings every offset back.
void CameraBodiesSection::resetAll() {
    clock_.reload();
    BodyClock::Step step;
    for (const auto& [key, offset] : clock_.bodies().clockOffsets)
        step.items.push_back({key, offset, std::nullopt, clock_.bodies().origin(key), std::nullopt});
    clock_.record(step);
}

void CameraBodiesSection::redraw() {
    const std::vector<Row> fresh = rows(clock_.bodies(), [this](const std::string& key) { return clock_.camera(key); });
    // The first call always builds, because content_ is still null.
    if (content_ && fresh == rows_) return;
    rows_ = fresh;
    // The old rows go later: a reset may be redrawing from inside the click of one of their buttons.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    body_->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    // With no rows there is only the note: no form and no Reset All button.
    if (rows_.empty()) {
        layout->addWidget(SettingsNotes::note(tr("No camera has a clock offset. Select two photos of the same moment "
                                                 "taken with two cameras and choose Photo › Align Time…"),
                                              content_));
        return;
    }
    auto* form = new QFormLayout;
    // The lambdas check this pointer, so a click after the section is gone does nothing.
    QPointer<CameraBodiesSection> self(this);
    for (const Row& row : rows_) {
        auto* line = new QHBoxLayout;
        auto* offset = new QLabel(QString::fromStdString(signedDurationText(row.offset)), content_);
        offset->setFont(Theme::monospacedBody());
        line->addWidget(offset);
        line->addStretch(1);
        auto* reset = new QPushButton(tr("Reset"), content_);
        reset->setObjectName(QString::fromStdString("reset:" + row.key));
        // The key is copied into the lambda because the reset may redraw and replace rows_ while
        // the click is still running.
        connect(reset, &QPushButton::clicked, this, [self, key = row.key] {
            if (self) self->reset(key);
        });
        line->addWidget(reset);
        form->addRow(label(row), line);
    }
    layout->addLayout(form);
    auto* all = new QHBoxLayout;
    all->addStretch(1);
    auto* resetAll = new QPushButton(tr("Reset All"), content_);
    resetAll->setObjectName(QStringLiteral("resetAll"));
    connect(resetAll, &QPushButton::clicked, this, [self] {
        if (self) self->resetAll();
    });
    all->addWidget(resetAll);
    layout->addLayout(all);
}

}  // namespace corvane
