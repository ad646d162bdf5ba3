// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/XMPStatus.h"
#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CullCore/CullStore.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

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
    unwritten.add("/card/shoot/F.NEF", "sidecar damaged (line 1: the file ends inside rdf:Description): F.xmp");
    unwritten.add("/home/me/other/G.CR2", "the photo is no longer in its folder");

    const QStringList shown = XMPStatus::unwrittenText(unwritten, "/home/me/other").split('\n');
    ASSERT_GE(shown.size(), 9);
    EXPECT_TRUE(shown[0].startsWith("Some sidecars"));
    EXPECT_EQ(shown.mid(2, 6), (QStringList{"G.CR2: the photo is no longer in its folder", "A.NEF in /card/shoot: the folder can't be written",
                                            "B.NEF in /card/shoot: the folder can't be written", "C.NEF in /card/shoot: the folder can't be written",
                                            "D.NEF in /card/shoot: the folder can't be written", "and 2 more"}));

    const QString there = XMPStatus::unwrittenText(unwritten, "/card/shoot");
    EXPECT_TRUE(there.contains("\nA.NEF: the folder can't be written\n")) << there.toStdString();
    EXPECT_FALSE(there.contains("F.NEF")) << "the sixth is counted, not named";
    EXPECT_TRUE(there.contains("\nand 2 more\n"));
}

// The opening and closing lines speak of what is listed: a photo set aside is not a write that
// failed, and it is not written when its folder is opened but when it is brought back.
TEST(XMPStatus, TheTooltipsFirstAndLastLinesFitEveryReasonListed) {
    corvane::testing::application();
    const std::string aside = SidecarSync::setAsideReason;
    struct Row {
        std::vector<std::string> reasons;
        QString first;
        QStringList last;
    };
    const QString failedFirst = "Some sidecars could not be written (read-only folder, disk removed or damaged sidecar). "
                                "The ratings are kept in Corvane Tessora.";
    const QString backLine = "A photo set aside gets its marks once Undo or Photo › Restore Moved Rejects brings it back.";
    const Row rows[] = {
        {{"Read-only file system"},
         failedFirst,
         {"They are written again when their folder is opened, or as soon as another mark is written there."}},
        {{aside, aside},
         "Some sidecars are not written yet: their photos are set aside. The ratings are kept in Corvane Tessora.",
         {backLine}},
        {{aside, "Read-only file system"},
         "Some sidecars could not be written (read-only folder, disk removed, damaged sidecar or photo set aside). "
         "The ratings are kept in Corvane Tessora.",
         {backLine, "The others are written again when their folder is opened, or as soon as another mark is written there."}},
    };
    for (const Row& row : rows) {
        UnwrittenSidecars unwritten;
        for (std::size_t i = 0; i < row.reasons.size(); ++i) unwritten.add("/card/shoot/IMG_" + std::to_string(i) + ".CR2", row.reasons[i]);
        const QStringList lines = XMPStatus::unwrittenText(unwritten, "/card/shoot").split('\n');
        SCOPED_TRACE(lines.join('|').toStdString());
        EXPECT_EQ(lines.front(), row.first);
        EXPECT_EQ(lines.mid(lines.size() - row.last.size()), row.last);
        EXPECT_EQ(lines.size(), 2 + qsizetype(row.reasons.size()) + 1 + row.last.size());
    }
}

// The pointer rests on the indicator and its tooltip is open while writes fail: the open tooltip
// follows, for a new count and for a new reason of the same photo.
TEST(XMPStatus, AnOpenTooltipFollowsTheCountAndTheReasons) {
    corvane::testing::application();
    const corvane::testing::TempDir dir;
    platform::ManualDispatcher main;
    CullStore store;
    SidecarSync sync(store, EventLog::discarding(), platform::Settings::inMemory(), main, std::chrono::milliseconds(0));
    sync.marksLoaded();
    sync.readSidecars({}, dir.path());
    QWidget bar;
    XMPStatus status(sync, &bar);
    bar.resize(400, 40);
    bar.show();
    const auto write = [&](const std::string& photo) {
        bool done = false;
        sync.writer().queueMarks(photo, Marks(4, std::nullopt, Flag::none));
        sync.flush([&] { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
        main.runPending();
    };

    // As Qt asks a widget for its tooltip once the pointer has rested on it.
    QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), status.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&status, &rest);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith("Stars, colors")) << QToolTip::text().toStdString();

    const std::string cut = dir.write("IMG_0008.CR3", "raw");
    dir.write("IMG_0008.xmp", "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF><rdf:Description xmp:Rating=\"2\">");
    write(cut);
    ASSERT_EQ(sync.failed(), 1);
    EXPECT_TRUE(QToolTip::text().contains("\nIMG_0008.CR3: its XMP file is damaged (IMG_0008.xmp)\n")) << QToolTip::text().toStdString();

    write(dir.path() + "/IMG_0009.CR3");  // no such photo
    ASSERT_EQ(sync.failed(), 2);
    EXPECT_TRUE(QToolTip::text().contains("\nIMG_0009.CR3: the photo is no longer in its folder\n")) << QToolTip::text().toStdString();

    // The same photo fails for another reason: the count stays, the line changes.
    ASSERT_TRUE(platform::Files::remove(dir.path() + "/IMG_0008.xmp").ok());
    dir.write("IMG_0008.xmp/inside", "");
    write(cut);
    ASSERT_EQ(sync.failed(), 2);
    EXPECT_TRUE(QToolTip::text().contains("\nIMG_0008.CR3: its XMP file can't be read (IMG_0008.xmp)\n")) << QToolTip::text().toStdString();
    EXPECT_EQ(QToolTip::text(), status.toolTip());

    // Once the pointer has left, the tooltip is Qt's to close: a later change does not show it again.
    const QString shown = QToolTip::text();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&status, &leave);
    status.update(0, 0);
    EXPECT_TRUE(status.toolTip().startsWith("Stars, colors"));
    EXPECT_EQ(QToolTip::text(), shown);
    QToolTip::hideText();
}
