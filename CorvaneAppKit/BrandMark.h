// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/AppIdentity.h"

#include <QWidget>

namespace corvane {

// The maker's one-line mark: "corvane", the application's product word in a small plate, and a
// BETA capsule when marked beta. Keeps its natural size; painted against its own palette, so it
// follows light and dark.
class BrandMark final : public QWidget {
    Q_OBJECT
public:
    BrandMark(const AppIdentity& identity, bool isBeta, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // "Corvane Tessora", followed by " Beta" when marked beta.
    QString accessibleLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppIdentity identity_;
    bool isBeta_;
};

// The launch splash: a card in the identity's splash colour, centred on the screen, that closes
// by itself after its time or on a click. While it shows, the application's other windows are
// kept transparent and fade in when it goes. At most one exists at a time. It never asks for the
// keyboard: the photographer who starts typing as the application appears types into the window
// behind it.
namespace SplashScreen {
void show(const AppIdentity& identity, bool isBeta, int durationMs);
void dismiss();
bool isShowing();
// The window that has the keyboard in the splash's place. A window manager may give the splash the
// keyboard all the same (one that focuses every new window, or one that focuses what is clicked):
// the splash then hands it on to this window as soon as the window shows, and every key it received
// meanwhile goes to the window's focused widget (the window itself when none has focus), in the
// order typed, as if typed there. Without one, keys that reach the splash are dropped. Held weakly.
void setKeyboardWindow(QWidget* window);
// The application property that holds the build number ("228"); the application sets it at launch.
inline constexpr const char* buildProperty = "buildNumber";
// "Version 0.1.0 beta 228", or "Version 0.1.0"; "?" for a number the application did not give.
QString versionLine(bool isBeta);
// The factor by which the splash's brand row ("corvane" and the product word's plate) is drawn
// smaller so that it fits `width` points with the fonts at hand; 1 when it fits as it is.
double brandScale(const QString& wordmark, double width);
}  // namespace SplashScreen

}  // namespace corvane
