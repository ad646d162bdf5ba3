// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/InspectorText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace corvane {

InspectorText::InspectorText(const QString& text, QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setFocusPolicy(Qt::ClickFocus);  // as a selectable label: only a click on the text takes the keyboard
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    document()->setDocumentMargin(0);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(0, 0, 0, 0);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    takeTextColour();
    setText(text);
}

void InspectorText::setText(const QString& text) {
    if (text == text_ && !document()->isEmpty()) return;
    const int before = laidOutWidth_ == width() ? laidOutHeight_ : -1;
    text_ = text;
    setPlainText(text);
    laidOutWidth_ = -1;
    // A new value of as many lines as the old one (most values, from photo to photo) leaves the
    // panel's layout as it is.
    if (before >= 0 && heightForWidth(width()) == before) return;
    updateGeometry();
}

int InspectorText::heightForWidth(int width) const {
    if (width == laidOutWidth_) return laidOutHeight_;
    double height = 0;
    if (width > 0 && document()->textWidth() == width) {
        // The width the text is shown at: its own layout tells.
        height = document()->size().height();
    } else {
        std::unique_ptr<QTextDocument> measured(document()->clone());
        measured->setDefaultFont(font());
        measured->setTextWidth(std::max(1, width));
        height = measured->size().height();
    }
    auto* self = const_cast<InspectorText*>(this);
    self->laidOutWidth_ = width;
    self->laidOutHeight_ = int(std::ceil(height));
    return laidOutHeight_;
}

QSize InspectorText::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 200;
    return {width, heightForWidth(width)};
}

QSize InspectorText::minimumSizeHint() const { return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()}; }

void InspectorText::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // A new width may take more or fewer lines: the layout asks again.
    if (heightForWidth(width()) != height()) updateGeometry();
}

void InspectorText::wheelEvent(QWheelEvent* event) { event->ignore(); }

void InspectorText::changeEvent(QEvent* event) {
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        laidOutWidth_ = -1;
        updateGeometry();
    }
    if (event->type() == QEvent::PaletteChange) takeTextColour();
}

void InspectorText::takeTextColour() {
    // Drawn like a label: the text in the label's colour straight on the panel.
    QPalette colours = palette();
    const QColor ink = colours.color(QPalette::WindowText);
    const QColor none(Qt::transparent);
    if (colours.color(QPalette::Text) == ink && colours.color(QPalette::Base) == none) return;
    colours.setColor(QPalette::Text, ink);
    colours.setColor(QPalette::Base, none);
    setPalette(colours);
}

}  // namespace corvane
