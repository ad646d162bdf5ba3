// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/ButtonStyles.h"
#include "CorvaneAppKit/FolderDropZone.h"
#include "CorvaneAppKit/Theme.h"
#include "testsupport/QtApplication.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The window colour alone decides the appearance: 30 is dark and 240 is light. The text colour is
// set to suit each.
QPalette palette(bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    p.setColor(QPalette::WindowText, dark ? QColor(232, 231, 226) : QColor(20, 20, 20));
    return p;
}

// Going by the cases, the three state fields read as hovered, pressed, enabled. A look is a plain
// value computed from the state and the palette, so no widget is needed.
TEST(ButtonStyles, CardsSinkWhenPressedEvenWhileHoveredAndLiftOnlyWhileHovered) {
    const QPalette p = palette(true);
    struct Case {
        ButtonState state;
        double scale;
        double borderWidth;
        bool shadow;
    };
    // Pressing wins over hovering for scale (0.98 against 1.015), while the border width and the
    // shadow follow hover alone.
    const Case cases[] = {{{false, false, true}, 1.0, 1.0, false},
                          {{true, false, true}, 1.015, 1.5, true},
                          {{true, true, true}, 0.98, 1.5, true},
                          {{false, true, true}, 0.98, 1.0, false}};
    for (const Case& c : cases) {
        const auto look = CardButtonStyle::look(c.state, p);
        EXPECT_DOUBLE_EQ(look.scale, c.scale);
        EXPECT_DOUBLE_EQ(look.borderWidth, c.borderWidth);
        EXPECT_EQ(look.shadow.alpha() > 0, c.shadow);
    }
    // While hovered, the border is `ink` at 80 % opacity and the background is at 10 %. The shadow
    // has radius 10 and is offset 4 down.
    const auto hovered = CardButtonStyle::look({true, false, true}, p);
    EXPECT_EQ(hovered.border.rgb(), Theme::ink(p).rgb());
    EXPECT_NEAR(hovered.border.alphaF(), 0.8, 0.01);
    EXPECT_NEAR(hovered.background.alphaF(), 0.1, 0.01);
    EXPECT_EQ(hovered.shadowRadius, 10);
    EXPECT_EQ(hovered.shadowY, 4);
}

TEST(ButtonStyles, TheProminentButtonDimsWhenPressedAndFadesWhenDisabled) {
    for (bool dark : {false, true}) {
        const QPalette p = palette(dark);
        // Enabled, the fill is the graphite `ink` with `onInk` text at full opacity.
        const auto enabled = ZaredoraProminentButtonStyle::look({false, false, true}, p);
        EXPECT_EQ(enabled.fill, Theme::ink(p));
        EXPECT_EQ(enabled.text, Theme::onInk(p));
        EXPECT_DOUBLE_EQ(enabled.opacity, 1.0);
        // Disabled, the fill is primary text at 8 % opacity, the text is secondary, and the
        // opacity is 0.75.
        const auto disabled = ZaredoraProminentButtonStyle::look({false, true, false}, p);
        EXPECT_EQ(disabled.text, Theme::secondaryText(p));
        EXPECT_EQ(disabled.fill.rgb(), Theme::text(p).rgb());
        EXPECT_NEAR(disabled.fill.alphaF(), 0.08, 0.01);
        EXPECT_DOUBLE_EQ(disabled.opacity, 0.75);  // still dims while pressed
    }
    // Switching the appearance changes the graphite without any button being made again.
    EXPECT_EQ(ZaredoraProminentButtonStyle::look({}, palette(false)).fill, QColor(58, 58, 60));
    EXPECT_EQ(ZaredoraProminentButtonStyle::look({}, palette(true)).fill, QColor(232, 231, 226));
}

// The underline is never fully transparent, even at rest, and it grows stronger when hovered. A
// hovered, pressed link is drawn at 0.6 opacity.
TEST(ButtonStyles, LinksUnderlineAlwaysAndHighlightsKeepTheLinkPointerWhenOff) {
    testing::application();
    const QPalette p = palette(true);
    const auto resting = ZaredoraLinkButtonStyle::look({false, false, true}, p);
    const auto hovered = ZaredoraLinkButtonStyle::look({true, true, true}, p);
    EXPECT_GT(resting.underline.alpha(), 0);
    EXPECT_LT(resting.underline.alphaF(), hovered.underline.alphaF());
    EXPECT_DOUBLE_EQ(hovered.opacity, 0.6);
    EXPECT_DOUBLE_EQ(resting.opacity, 1.0);

    // The highlight stays transparent unless both flags are true, and then shows at 8 % opacity.
    EXPECT_EQ(Theme::highlightColor(true, false, p).alpha(), 0);
    EXPECT_EQ(Theme::highlightColor(false, true, p).alpha(), 0);
    EXPECT_NEAR(Theme::highlightColor(true, true, p).alphaF(), 0.08, 0.01);
    QPushButton link(QStringLiteral("First time? Read the guide")), plain(QStringLiteral("row"));
    ZaredoraLinkButtonStyle::apply(&link);
    // The plain button takes a hover highlight instead of the link style, yet gets the same
    // pointing-hand pointer.
    Theme::hoverHighlight(&plain, 6, false);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(plain.cursor().shape(), Qt::PointingHandCursor);
    // Drawing them offscreen goes through the styles' own painting.
    link.resize(link.sizeHint());
    EXPECT_FALSE(link.grab().isNull());
    EXPECT_FALSE(plain.grab().isNull());
}

// Each of the kit's buttons and the drop zone shows that it has the keyboard: the focus ring in the
// palette's link colour while it has it, and none once Tab has taken the keyboard on.
TEST(ButtonStyles, EachShowsTheKeyboardWithTheFocusRingWhileItHasIt) {
    // Focus shows in each look's own field: a `ring` for the link and the prominent button, the
    // `border` for the card. With no focus, the ring is transparent and the card's border is some
    // other colour.
    testing::application();
    for (bool dark : {false, true}) {
        const QPalette p = palette(dark);
        ButtonState focused;
        focused.focused = true;
        EXPECT_EQ(ZaredoraLinkButtonStyle::look(focused, p).ring, Theme::focusRing(p));
        EXPECT_EQ(ZaredoraLinkButtonStyle::look({}, p).ring.alpha(), 0);
        EXPECT_EQ(ZaredoraProminentButtonStyle::look(focused, p).ring, Theme::focusRing(p));
        EXPECT_EQ(ZaredoraProminentButtonStyle::look({}, p).ring.alpha(), 0);
        EXPECT_EQ(CardButtonStyle::look(focused, p).border, Theme::focusRing(p));
        EXPECT_NE(CardButtonStyle::look({}, p).border, Theme::focusRing(p));
    }

    // The four stops are added in this order, which is also their Tab order inside the window.
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* link = new QPushButton(QStringLiteral("First time? Read the guide"));
    ZaredoraLinkButtonStyle::apply(link);
    auto* prominent = new QPushButton(QStringLiteral("Try Again"));
    ZaredoraProminentButtonStyle::apply(prominent);
    auto* card = new QPushButton;
    card->setMinimumSize(176, 96);
    CardButtonStyle::apply(card, 12);
    auto* zone = new FolderDropZone(QStringLiteral("Drag the shoot folder here"), std::nullopt, {}, {}, {});
    const std::vector<QWidget*> stops{link, prominent, card, zone};
    for (QWidget* stop : stops) column->addWidget(stop);
    window.show();
    window.activateWindow();
    // Processes events for up to 100 rounds until the window is active, since focus changes and
    // key events need an active window. The ASSERT stops the test if the platform never activates
    // it.
    for (int i = 0; i < 100 && QApplication::activeWindow() != &window; ++i) QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &window);
    // Tab as the keyboard gives it, to the widget that has the keyboard.
    const auto tab = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &window, &press);
        QApplication::processEvents();
    };
    // Focus given in code does not turn the ring on. The Tab from the last stop wraps around to
    // the link, and that Tab moves the keyboard by key, which is what turns the rings on.
    zone->setFocus();
    tab();
    for (QWidget* stop : stops) {
        ASSERT_EQ(QApplication::focusWidget(), stop);
        // Each stop is grabbed while it has the keyboard and again after Tab has moved it on. The
        // two images must differ, which shows the ring appears only while the stop has focus.
        const QImage with = stop->grab().toImage();
        tab();
        EXPECT_NE(stop->grab().toImage(), with) << stop->metaObject()->className() << " " << stop->objectName().toStdString();
    }
}

}  // namespace
}  // namespace corvane
