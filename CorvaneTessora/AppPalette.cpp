// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppPalette.h"

#include "CorvaneAppKit/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace corvane::AppPalette {

namespace {

// Fusion marks the default button and the button with the keyboard with the same outline, so the
// default button never shows that it has the keyboard: a push button with it takes the focus ring.
class FocusRingStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        const bool keyboard = option->state.testFlag(State_HasFocus) && option->state.testFlag(State_KeyboardFocusChange);
        if (element == PE_PanelButtonCommand && keyboard)
            Theme::drawFocusRing(*painter, option->rect, 3, option->palette);
    }
};

}  // namespace

QPalette dark() {
    QPalette p;
    const QColor window(30, 30, 30), text(232, 231, 226), base(38, 38, 38);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, QColor(44, 44, 44));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Button, QColor(50, 50, 50));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(232, 231, 226));
    p.setColor(QPalette::HighlightedText, QColor(28, 28, 27));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    p.setColor(QPalette::Link, QColor(120, 170, 255));
    p.setColor(QPalette::LinkVisited, QColor(170, 140, 255));
    p.setColor(QPalette::Light, QColor(70, 70, 70));
    p.setColor(QPalette::Midlight, QColor(58, 58, 58));
    p.setColor(QPalette::Mid, QColor(150, 150, 150));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, QColor(0, 0, 0));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(120, 120, 120));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return p;
}

void apply() {
    // Fusion draws every control from the palette; a desktop style may keep its own light colours.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(new FocusRingStyle(fusion));
    QApplication::setPalette(dark());
}

}  // namespace corvane::AppPalette
