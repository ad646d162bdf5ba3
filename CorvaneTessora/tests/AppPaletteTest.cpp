// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/AppPalette.h"
#include "testsupport/QtApplication.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyle>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A light desktop theme must not put its dark text on the application's dark surfaces: every
// window, a dialog's text box among them, reads light text on dark whatever the desktop gave.
TEST(AppPalette, EveryWindowReadsLightTextOnDarkSurfacesWhateverTheDesktopTheme) {
    testing::application();
    const QPalette before = QApplication::palette();
    const QString styleBefore = QApplication::style()->name();
    QPalette light;  // what a light desktop theme gives: dark text on white
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::Base, Qt::white);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) light.setColor(role, Qt::black);
    QApplication::setPalette(light);

    AppPalette::apply();
    QDialog dialog;  // a window of its own, as Advanced Search and Preferences are
    auto* names = new QPlainTextEdit(&dialog);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const auto& [text, surface] : {std::pair{QPalette::Text, QPalette::Base}, {QPalette::WindowText, QPalette::Window},
                                            {QPalette::ButtonText, QPalette::Button}}) {
            const QPalette& palette = names->palette();
            EXPECT_GE(palette.color(group, text).lightness() - palette.color(group, surface).lightness(), 60)
                << group << " " << text;
            EXPECT_LE(palette.color(group, surface).lightness(), 60) << group << " " << surface;
        }
    // Fusion draws, under a layer of our own that adds to its marks.
    const auto* layered = qobject_cast<QProxyStyle*>(QApplication::style());
    const QStyle* drawing = layered ? layered->baseStyle() : QApplication::style();
    EXPECT_EQ(drawing->name().toLower(), QStringLiteral("fusion"));

    QApplication::setStyle(styleBefore);
    QApplication::setPalette(before);
}

}  // namespace
}  // namespace corvane
