// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace corvane {

class BrowseModel;

// The quick-search row at the top of the sidebar: every edit stores the text in the browse state at
// once; Escape empties it and hands the keyboard back to the photos, Return hands it back keeping
// the text; the clear button, shown while there is any text, empties it and leaves the focus where
// it is. Edit › Quick Search puts the focus here. Undo and
// Redo keys are left to the menu, which steps the marks history from the main window.
class QuickSearchField final : public QWidget {
    Q_OBJECT
public:
    explicit QuickSearchField(BrowseModel& browse, QWidget* parent = nullptr);

    // The grey of the rounded search row.
    static inline const QColor rowGrey = QColor::fromRgbF(0.16f, 0.16f, 0.16f);

    QLineEdit* field() const { return field_; }
    // Where the rounded row is drawn, in this widget's coordinates.
    QRect rowRect() const;
    QToolButton* clearButton() const { return clear_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    BrowseModel& browse_;
    QWidget* row_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* clear_ = nullptr;
};

}  // namespace corvane
