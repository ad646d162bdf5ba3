// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLocale>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;

namespace corvane {

class LevelCoordinator;

// The filter bar of the toolbar: toggle chips for stars, colour labels and flags, the filter switch,
// the advanced-search indicator, the count of shown photos, the search index's reading progress
// and a clear button. Every item follows the browse state, the coordinator's lists and the index.
class FilterControl final : public QWidget {
    Q_OBJECT
public:
    explicit FilterControl(LevelCoordinator& coordinator, QWidget* parent = nullptr);

    // "1,204 of 3,518": both numbers in the locale's integer style.
    static QString shownOfTotalText(std::int64_t shown, std::int64_t total, const QLocale& locale = QLocale());

    QLabel* count() const { return count_; }
    QToolButton* indicator() const { return indicator_; }
    QProgressBar* progress() const { return progress_; }
    QToolButton* filterSwitch() const { return switch_; }
    QToolButton* clearButton() const { return clear_; }
    // The chips in bar order: no stars, 1 to 5 stars, the five colours, no colour, picks,
    // unflagged, rejects.
    const std::vector<QToolButton*>& chips() const { return chips_; }
    // The opacity the three groups are drawn at.
    double groupOpacity() const { return opacity_; }
    // The bar's width with every item that comes and goes shown: the count (at its present text),
    // the indicator, the reading, the switch and the clear button.
    int widestWidth() const;

    void update();

private:
    QToolButton* chip(const QString& label, const QString& help);

    LevelCoordinator& coordinator_;
    QLabel* count_ = nullptr;
    QToolButton* indicator_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QToolButton* switch_ = nullptr;
    QToolButton* clear_ = nullptr;
    std::vector<QToolButton*> chips_;
    std::vector<QWidget*> groups_;
    double opacity_ = 1;
};

}  // namespace corvane
