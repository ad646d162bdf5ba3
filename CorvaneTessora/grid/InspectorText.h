// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QTextEdit>

namespace corvane {

// Selectable plain text for the inspector's values that wraps between words and, where one word
// is longer than the line (a caption or a path without spaces), inside the word: nothing runs past
// the panel's edge, and a copy of the selection is the text as it was given. As tall as its lines
// at the width it gets; it never scrolls on its own, so the wheel scrolls the panel.
class InspectorText final : public QTextEdit {
    Q_OBJECT
public:
    explicit InspectorText(const QString& text = QString(), QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void takeTextColour();
    QString text_;
    int laidOutWidth_ = -1;
    int laidOutHeight_ = 0;
};

}  // namespace corvane
