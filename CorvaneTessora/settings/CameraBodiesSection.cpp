// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/settings/CameraBodiesSection.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "CorvaneTessora/settings/SettingsNotes.h"
#include "platform/DistributedNotifications.h"
#include "platform/Unicode.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {

CameraBodiesSection::CameraBodiesSection(CameraBodiesFile file, QWidget* parent) : QWidget(parent), file_(std::move(file)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(SettingsNotes::header(tr("Camera Bodies"), this));
    body_ = new QVBoxLayout;
    layout->addLayout(body_);
    layout->addWidget(SettingsNotes::note(
        tr("Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the "
           "times shown change: photos and XMP files are not modified."),
        this));
    // The sibling application (or another window of ours) changed the file: show what it holds now.
    QPointer<CameraBodiesSection> self(this);
    changes_ = platform::DistributedNotifications::shared()->observe(CameraBodiesFile::changedNotification, [self] {
        if (self) self->reload();
    });
    reload();
}

CameraBodiesSection::~CameraBodiesSection() = default;

std::vector<CameraBodiesSection::Row> CameraBodiesSection::rows(const CameraBodies& table) {
    std::vector<Row> rows;
    for (const auto& [key, offset] : table.clockOffsets) rows.push_back({key, table.tag(key), offset});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return platform::Unicode::compareNumeric(a.key, b.key) < 0; });
    return rows;
}

QString CameraBodiesSection::label(const Row& row) {
    if (row.tag) return QString::fromStdString(*row.tag + " · " + row.key);
    return QString::fromStdString(row.key);
}

void CameraBodiesSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    reload();
}

void CameraBodiesSection::reload() {
    table_ = file_.load().value_or(CameraBodies{});
    const std::vector<Row> fresh = rows(table_);
    if (content_ && fresh == rows_) return;
    rows_ = fresh;
    redraw();
}

void CameraBodiesSection::reset(const std::string& key) {
    const std::string wanted = CameraBodies::normalizedKey(key);
    remove([&](const std::string& stored) { return CameraBodies::normalizedKey(stored) == wanted; });
}

void CameraBodiesSection::resetAll() {
    remove([](const std::string&) { return true; });
}

void CameraBodiesSection::remove(const std::function<bool(const std::string& key)>& chosen) {
    // Decided on the file's content under its lock, so an offset the sibling removed meanwhile is
    // not "reset" again and one it added is not lost.
    std::vector<ResetItem> items;
    const CameraBodiesFile::Updated updated = file_.update([&](CameraBodies& table) {
        for (auto entry = table.clockOffsets.begin(); entry != table.clockOffsets.end();) {
            if (!chosen(entry->first)) {
                ++entry;
                continue;
            }
            items.push_back({entry->first, entry->second, table.origin(entry->first)});
            table.clockOrigins.erase(entry->first);
            entry = table.clockOffsets.erase(entry);
        }
    });
    if (updated.ok() && !items.empty()) onReset(items);
    reload();
}

void CameraBodiesSection::redraw() {
    // The old rows go later: a reset may be redrawing from inside the click of one of their buttons.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    body_->addWidget(content_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    if (rows_.empty()) {
        layout->addWidget(SettingsNotes::note(tr("No camera has a clock offset. Select two photos of the same moment "
                                                 "taken with two cameras and choose Photo › Align Time…."),
                                              content_));
        return;
    }
    auto* form = new QFormLayout;
    QPointer<CameraBodiesSection> self(this);
    for (const Row& row : rows_) {
        auto* line = new QHBoxLayout;
        auto* offset = new QLabel(QString::fromStdString(signedDurationText(row.offset)), content_);
        offset->setFont(Theme::monospacedBody());
        line->addWidget(offset);
        line->addStretch(1);
        auto* reset = new QPushButton(tr("Reset"), content_);
        reset->setObjectName(QString::fromStdString("reset:" + row.key));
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
