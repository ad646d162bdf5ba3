// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/BrandMark.h"

#include "CorvaneAppKit/KitBundle.h"
#include "CorvaneAppKit/Theme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

#include <vector>

namespace corvane {

namespace {

// The application font in black weight and expanded stretch. Spacing is passed in tenths so an int
// can carry fractions: -6 becomes -0.6 units of absolute spacing.
QFont brandFont(double size, int kerningTimes10) {
    QFont font = QApplication::font();
    font.setPointSizeF(size);
    font.setWeight(QFont::Black);
    font.setStretch(QFont::Expanded);
    font.setLetterSpacing(QFont::AbsoluteSpacing, kerningTimes10 / 10.0);
    return font;
}

// The system's fixed-width font at the given size and weight, used for the product word plate.
QFont monoFont(double size, QFont::Weight weight) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(size);
    font.setWeight(weight);
    return font;
}

QFont betaFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(9);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

// Rectangles in the widget's own coordinates, plus the total size that sizeHint reports.
struct Layout {
    QRectF word, plate, capsule;
    QSizeF size;
};

// The height is the tallest of the three pieces with their padding, and each piece is centred in
// it vertically. The plate starts 6 after the word, and the capsule starts 8 after the plate. For
// example, with heights of 20 for the word, 13 for the mark and 11 for the badge, the height is
// max(20, 16, 15) = 20 and the plate's top is (20 - 16) / 2 = 2.
Layout layoutOf(const AppIdentity& identity, bool isBeta) {
    const QFontMetricsF word(brandFont(16, -6));
    const QFontMetricsF mark(monoFont(9.5, QFont::DemiBold));
    const QFontMetricsF beta(betaFont());
    Layout l;
    const double height = std::max({word.height(), mark.height() + 3, beta.height() + 4});
    l.word = QRectF(0, (height - word.height()) / 2, word.horizontalAdvance(QStringLiteral("corvane")), word.height());
    const QSizeF plate(mark.horizontalAdvance(QString::fromStdString(identity.wordmark)) + 10, mark.height() + 3);
    l.plate = QRectF(l.word.right() + 6, (height - plate.height()) / 2, plate.width(), plate.height());
    double right = l.plate.right();
    if (isBeta) {
        const QSizeF capsule(beta.horizontalAdvance(QStringLiteral("BETA")) + 12, beta.height() + 4);
        l.capsule = QRectF(right + 8, (height - capsule.height()) / 2, capsule.width(), capsule.height());
        right = l.capsule.right();
    }
    l.size = QSizeF(right + 1, height);
    return l;
}

}  // namespace

// A fixed size policy makes layouts use sizeHint exactly, which is what paintEvent lays out.
BrandMark::BrandMark(const AppIdentity& identity, bool isBeta, QWidget* parent)
    : QWidget(parent), identity_(identity), isBeta_(isBeta) {
    setAccessibleName(accessibleLabel());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString BrandMark::accessibleLabel() const {
    return QString::fromStdString(identity_.name) + (isBeta_ ? QStringLiteral(" Beta") : QString());
}

// toSize rounds, and the extra pixel in each direction keeps a fraction rounded down from clipping
// the right or bottom edge.
QSize BrandMark::sizeHint() const { return layoutOf(identity_, isBeta_).size.toSize() + QSize(1, 1); }

// Recomputes the layout with the same fonts as sizeHint, so the drawing matches the hinted size.
// Colours come from Theme through the current palette, and the plate is the text colour at 7%
// alpha.
void BrandMark::paintEvent(QPaintEvent*) {
    const Layout l = layoutOf(identity_, isBeta_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& p = palette();
    painter.setFont(brandFont(16, -6));
    painter.setPen(Theme::text(p));
    painter.drawText(l.word, Qt::AlignCenter, QStringLiteral("corvane"));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::withAlpha(Theme::text(p), 0.07));
    painter.drawRoundedRect(l.plate, 4, 4);
    painter.setFont(monoFont(9.5, QFont::DemiBold));
    painter.setPen(Theme::secondaryText(p));
    painter.drawText(l.plate, Qt::AlignCenter, QString::fromStdString(identity_.wordmark));
    // A radius of half the height makes a pill. The half-pixel inset keeps the 1-pixel border
    // inside the rectangle.
    if (isBeta_) {
        const double r = l.capsule.height() / 2;
        painter.setBrush(Theme::withAlpha(Theme::orange(p), 0.2));
        painter.setPen(QPen(Theme::withAlpha(Theme::orange(p), 0.6), 1));
        painter.drawRoundedRect(l.capsule.adjusted(0.5, 0.5, -0.5, -0.5), r, r);
        painter.setFont(betaFont());
        painter.setPen(Theme::orangeText(p));
        painter.drawText(l.capsule, Qt::AlignCenter, QStringLiteral("BETA"));
    }
}

namespace {

// A QPointer becomes null when the window is destroyed, so passKey and handOnKeyboard then do
// nothing.
QPointer<QWidget> keyboardWindow;
void handOnKeyboard();

// A key that reached the splash, typed into the keyboard window instead.
void passKey(const QKeyEvent& key) {
    // The copy carries every field of the original key, native codes and auto-repeat included.
    // sendEvent delivers it at once to the focused widget, or to the window when nothing has
    // focus.
    QWidget* window = keyboardWindow;
    if (!window) return;
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QKeyEvent typed(key.type(), key.key(), key.modifiers(), key.nativeScanCode(), key.nativeVirtualKey(),
                    key.nativeModifiers(), key.text(), key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(target, &typed);
}

// The splash card's content: the brand large, the name, and the version line.
class SplashView final : public QWidget {
public:
    // The flags and WA_ShowWithoutActivating ask that the splash never take the keyboard.
    // WA_DeleteOnClose makes the close() at the end of dismiss free it. The 560×340 size must
    // change together with the half-size offsets in show().
    SplashView(const AppIdentity& identity, bool isBeta)
        : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus),
          identity_(identity), isBeta_(isBeta) {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName("splash");
        resize(560, 340);
        // Without a compositor a translucent window shows black where it is clear: the card's own
        // rounded shape is the window's shape, so its corners show the desktop either way.
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()), 16, 16);
        setMask(QRegion(card.toFillPolygon().toPolygon()));
        setAccessibleName(QString::fromStdString(identity.name));
    }

protected:
    // Deferred with a zero timer so the activation finishes before focus is moved away again.
    bool event(QEvent* event) override {
        // The window manager gave the splash the keyboard after all: on to the window behind it,
        // once the focus change is through.
        if (event->type() == QEvent::WindowActivate) QTimer::singleShot(0, this, [] { handOnKeyboard(); });
        return QWidget::event(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        passKey(*event);
        event->accept();
        // Once more: a display without a window manager refuses a focus change that is older than
        // the one that gave the splash the keyboard, and the key brings a newer time.
        handOnKeyboard();
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        passKey(*event);
        event->accept();
    }
    // A click ends the splash early, with the same fade as the timer.
    void mousePressEvent(QMouseEvent*) override { SplashScreen::dismiss(); }
    // Paints within a 40-pixel inset. The block of brand row and name is centred in the content
    // height less 20. For example, with content 260 high and a block 100 high, its top is 40 +
    // (260 - 20 - 100) / 2 = 110.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(identity_.splashColor);
        painter.drawRoundedRect(rect(), 16, 16);
        const QRectF content = QRectF(rect()).adjusted(40, 40, -40, -40);
        const QString wordmark = QString::fromStdString(identity_.wordmark);
        // Fonts differ between desktops (a black, expanded face may fall back to a wide bold one):
        // the brand row shrinks to the card's width rather than running past its edge.
        const double fit = SplashScreen::brandScale(wordmark, content.width());
        // Sizes scale with fit, and the spacing scales from -20 tenths, that is -2.0 at fit 1. The
        // int cast truncates toward zero.
        const QFont wordFont = brandFont(54 * fit, int(-20 * fit));
        const QFont markFont = monoFont(22 * fit, QFont::DemiBold);
        const QFontMetricsF word(wordFont);
        const QFontMetricsF mark(markFont);
        const double rowHeight = std::max(word.height(), mark.height() + 6);
        const QFontMetricsF nameMetrics(nameFont());
        const double blockHeight = rowHeight + 6 + nameMetrics.height();
        const double top = content.top() + (content.height() - 20 - blockHeight) / 2;
        painter.setFont(wordFont);
        painter.setPen(Qt::white);
        const QRectF wordRect(content.left(), top, word.horizontalAdvance(QStringLiteral("corvane")), rowHeight);
        painter.drawText(wordRect, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("corvane"));
        // The gap of 12 scales with fit, and the plate's padding of 20 by 6 does not.
        const QRectF plate(wordRect.right() + 12 * fit, top + (rowHeight - mark.height() - 6) / 2,
                           mark.horizontalAdvance(wordmark) + 20, mark.height() + 6);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(plate, 7, 7);
        painter.setFont(markFont);
        // The product word is drawn in the splash colour on the white plate.
        painter.setPen(identity_.splashColor);
        painter.drawText(plate, Qt::AlignCenter, wordmark);
        painter.setFont(nameFont());
        QColor soft(Qt::white);
        soft.setAlphaF(0.8f);
        painter.setPen(soft);
        // The name sits 6 below the brand row at 80% white. The version line is anchored to the
        // bottom-left of the content at 75%.
        painter.drawText(QRectF(content.left(), wordRect.bottom() + 6, content.width(), nameMetrics.height()),
                         Qt::AlignLeft, QString::fromStdString(identity_.name));
        painter.setFont(monoFont(13, QFont::Medium));
        soft.setAlphaF(0.75f);
        painter.setPen(soft);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignBottom, versionLine());
    }

private:
    static QFont nameFont() {
        QFont font = QApplication::font();
        font.setPointSizeF(17);
        font.setWeight(QFont::Medium);
        return font;
    }
    QString versionLine() const { return SplashScreen::versionLine(isBeta_); }

    AppIdentity identity_;
    bool isBeta_;
};

// Main-thread state shared by show and dismiss: the splash on screen, the windows this code made
// transparent, and the event filter that keeps new windows hidden.
QPointer<QWidget> current;
std::vector<QPointer<QWidget>> hidden;
QPointer<QObject> watcher;

// While a splash holds the keyboard, the keyboard window takes it as soon as it shows.
void handOnKeyboard() {
    if (!dynamic_cast<SplashView*>(QApplication::activeWindow())) return;
    if (keyboardWindow && keyboardWindow->isVisible()) keyboardWindow->activateWindow();
}

// Keeps every other window transparent while the splash shows, also those opened meanwhile.
class HideOthers final : public QObject {
public:
    using QObject::QObject;
    // As an application-wide filter it sees every Show. A top-level window is hidden on the next
    // event-loop turn, once it is up. Returning false lets every event go on.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType() && static_cast<QWidget*>(object)->isWindow())
            QTimer::singleShot(0, this, [] {
                hideOtherWindows();
                handOnKeyboard();
            });
        return false;
    }
    // Windows already at opacity 0 are skipped and never recorded, so dismiss does not fade in a
    // window that was transparent before the splash. Checking the list keeps a window from being
    // recorded twice.
    static void hideOtherWindows() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window == current || !window->isVisible() || window->windowOpacity() <= 0) continue;
            if (std::find(hidden.begin(), hidden.end(), window) != hidden.end()) continue;
            window->setWindowOpacity(0);
            hidden.emplace_back(window);
        }
        // Transparency needs a compositor; without one (a plain X11 session) the windows stay
        // visible, and a window mapped after the splash would cover it: the splash goes back on top.
        if (current) current->raise();
    }
};

}  // namespace

// A second call while a splash shows does nothing. current is set before hideOtherWindows so the
// splash is not hidden itself. The timer uses the splash as its context, so it is dropped if the
// splash is already gone.
void SplashScreen::show(const AppIdentity& identity, bool isBeta, int durationMs) {
    if (current) return;

    auto* splash = new SplashView(identity, isBeta);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        splash->move(area.center().x() - 280, area.center().y() - 170);
    }
    current = splash;
    splash->show();
    splash->raise();
    HideOthers::hideOtherWindows();
    auto* filter = new HideOthers(qApp);
    qApp->installEventFilter(filter);
    watcher = filter;
    QTimer::singleShot(durationMs, splash, [] { dismiss(); });
}

// current is cleared first, so isShowing() turns false at once and a second dismiss returns at the
// top. The filter is deleted so no new window is hidden. The splash then fades over 350 ms while
// the recorded windows fade in.
void SplashScreen::dismiss() {
    if (!current) return;
    QPointer<QWidget> panel = current;
    current = nullptr;
    delete watcher.data();
    // A moved-from vector is valid but unspecified, so it is cleared to leave the list empty for
    // the next splash.
    auto windows = std::move(hidden);
    hidden.clear();
    // The fade has no parent and frees itself through DeleteWhenStopped. The finished connection
    // uses the panel as its context, so it is dropped if the panel dies first.
    auto* fade = new QPropertyAnimation(panel.data(), "windowOpacity");
    fade->setDuration(350);
    fade->setStartValue(panel->windowOpacity());
    fade->setEndValue(0.0);
    for (const QPointer<QWidget>& window : windows) {
        if (!window) continue;
        auto* in = new QPropertyAnimation(window.data(), "windowOpacity", window.data());
        in->setDuration(350);
        in->setStartValue(0.0);
        in->setEndValue(1.0);
        in->start(QAbstractAnimation::DeleteWhenStopped);
    }
    QObject::connect(fade, &QPropertyAnimation::finished, panel.data(), [panel] {
        if (panel) panel->close();
    });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    for (const QPointer<QWidget>& window : windows)
        if (window) window->activateWindow();
}

bool SplashScreen::isShowing() { return current != nullptr; }

void SplashScreen::setKeyboardWindow(QWidget* window) { keyboardWindow = window; }

// Shows "?" when the application version is empty, or when the build property is missing or empty.
// Example: version 2.3 and build 117 give "Version %1 beta %2" filled as 2.3 and 117. The build
// number appears only in the beta line.
QString SplashScreen::versionLine(bool isBeta) {
    const QString version =
        QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("?") : QCoreApplication::applicationVersion();
    const QVariant build = qApp ? qApp->property(buildProperty) : QVariant();
    const QString number = build.isValid() && !build.toString().isEmpty() ? build.toString() : QStringLiteral("?");
    if (isBeta) return kitText("Version %1 beta %2").arg(version, number);
    return kitText("Version %1").arg(version);
}

// Measures the full-size row: "corvane", a gap of 12, the product word and 20 of plate padding.
// Example: a row of 600 in a width of 480 gives 0.8, and a row that fits gives 1.
double SplashScreen::brandScale(const QString& wordmark, double width) {
    const QFontMetricsF word(brandFont(54, -20));
    const QFontMetricsF mark(monoFont(22, QFont::DemiBold));
    const double row = word.horizontalAdvance(QStringLiteral("corvane")) + 12 + mark.horizontalAdvance(wordmark) + 20;
    return row <= width ? 1.0 : width / row;
}

}  // namespace corvane
