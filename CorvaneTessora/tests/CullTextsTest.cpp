// SPDX-License-Identifier: LicenseRef-Proprietary
// The culling texts in the application's Italian string table, looked up in the contexts the code
// uses.
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/LabelColors.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CorvaneTessora/cull/XMPLabelChoice.h"
#include "CorvaneTessora/tests/TestApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

using namespace corvane;

TEST(CullTexts, ItalianTableCoversTheCullingTexts) {
    corvane::testing::application();
    QTranslator italian;
    ASSERT_TRUE(italian.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("tessora"), QStringLiteral("_"),
                             QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&italian);
    EXPECT_EQ(CullController::statusText({312, 1840, 87, 140}, QLocale(QLocale::Italian, QLocale::Italy)),
              QStringLiteral("Viste 312 di 1.840, tenute 87, scartate 140"));
    EXPECT_EQ(SidecarSync::statusText(3, 0), QStringLiteral("XMP: 3 in scrittura…"));
    EXPECT_EQ(SidecarSync::statusText(0, 1), QStringLiteral("XMP: 1 non scritto"));
    EXPECT_EQ(SidecarSync::statusText(0, 4), QStringLiteral("XMP: 4 non scritti"));
    EXPECT_EQ(SidecarSync::statusText(0, 0), QStringLiteral("XMP: tutti scritti"));
    EXPECT_EQ(labelColorName(LabelColor::purple), QStringLiteral("Viola"));
    EXPECT_EQ(XMPLabelChoices::title(XMPLabelChoice::lightroomEnglish), QStringLiteral("Lightroom in inglese"));
    EXPECT_EQ(QCoreApplication::translate("corvane::PhotoContextMenu", "Unflag"), QStringLiteral("Togli contrassegno"));
    QCoreApplication::removeTranslator(&italian);
}
