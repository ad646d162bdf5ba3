// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/XMPStatus.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace corvane;

TEST(XMPStatus, OrangeOnlyForFailuresWithNothingPendingAndHiddenInTheViewerWhenAllIsWritten) {
    corvane::testing::application();
    platform::ManualDispatcher main;
    CullStore store;
    SidecarSync sync(store, EventLog::discarding(), platform::Settings::inMemory(), main);
    XMPStatus status(sync);
    struct Row { std::int64_t pending, failed; const char* text; bool orange; } rows[] = {
        {0, 0, "XMP: all written", false},
        {0, 2, "XMP: 2 not written", true},
        {1, 2, "XMP: 1 being written…", false},  // a write in progress is not a warning
    };
    for (const Row& row : rows) {
        status.update(row.pending, row.failed);
        EXPECT_EQ(status.text(), QString::fromUtf8(row.text));
        EXPECT_EQ(status.styleSheet().contains("#ffff9500"), row.orange) << row.text;
        // Back from orange, the grey of the bar's text again.
        EXPECT_EQ(status.styleSheet().contains(Theme::secondaryText(QApplication::palette()).name(QColor::HexArgb)), !row.orange) << row.text;
        EXPECT_EQ(status.toolTip().startsWith("Some sidecars"), row.failed > 0);
    }
    status.setAlwaysShown(false);
    status.update(0, 0);
    EXPECT_TRUE(status.isHidden());
}

// The tooltip names the photos whose sidecars are not written: the shown folder's first, others
// with their folder, then how many more, each with its reason.
TEST(XMPStatus, TheTooltipNamesTheFirstUnwrittenPhotosWithTheirReasons) {
    corvane::testing::application();
    UnwrittenSidecars unwritten;
    for (const char* name : {"A.NEF", "B.NEF", "C.NEF", "D.NEF", "E.NEF"}) unwritten.add(std::string("/card/shoot/") + name, "Read-only file system");
    unwritten.add("/card/shoot/F.NEF", "sidecar not readable: F.xmp");
    unwritten.add("/home/me/other/G.CR2", "the photo is no longer in its folder");

    const QStringList shown = XMPStatus::unwrittenText(unwritten, "/home/me/other").split('\n');
    ASSERT_GE(shown.size(), 9);
    EXPECT_TRUE(shown[0].startsWith("Some sidecars"));
    EXPECT_EQ(shown.mid(2, 6), (QStringList{"G.CR2: the photo is no longer in its folder", "A.NEF in /card/shoot: Read-only file system",
                                            "B.NEF in /card/shoot: Read-only file system", "C.NEF in /card/shoot: Read-only file system",
                                            "D.NEF in /card/shoot: Read-only file system", "and 2 more"}));

    const QString there = XMPStatus::unwrittenText(unwritten, "/card/shoot");
    EXPECT_TRUE(there.contains("\nA.NEF: Read-only file system\n")) << there.toStdString();
    EXPECT_FALSE(there.contains("F.NEF")) << "the sixth is counted, not named";
    EXPECT_TRUE(there.contains("\nand 2 more\n"));
}
