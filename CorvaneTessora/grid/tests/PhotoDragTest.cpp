// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/PhotoDrag.h"
#include "CorvaneTessora/grid/tests/GridFixture.h"
#include "testsupport/TempDir.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::testing::GridFixture;

namespace {

// Eight photos in a temporary folder: raws A and B, then six JPEGs. Of the raws, only A gets an
// XMP sidecar, so B is a raw dragged without one.
struct DragFixture : GridFixture {
    DragFixture() {
        PhotoFolder folder;
        folder.folder = dir.path();
        for (const char* name : {"A.CR2", "B.NEF", "C.jpg", "D.jpg", "E.jpg", "F.jpg", "G.jpg", "H.jpg"})
            folder.files.push_back(dir.write(name, "photo"));
        dir.write("A.xmp", "<x:xmpmeta/>");
        dir.write("C.xmp", "<x:xmpmeta/>");  // a JPEG never carries a sidecar
        grid->show(folder, 0);
    }
    corvane::testing::TempDir dir;
};

}  // namespace

TEST(PhotoDrag, ARawWithASidecarCarriesItInTheSameFrame) {
    DragFixture f;
    // Only photo 0 gets a cached thumbnail, 96 pixels wide, so A and B exercise the thumbnail and
    // the file-icon paths.
    f.cacheThumbnail(0, 96);
    const auto items = PhotoDrag::photoDraggingItems({f.grid->files()[0], f.grid->files()[1]}, *f.grid, {500, 300}, 160);
    // A, its sidecar inserted right after it, then B: three items from two photos.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].url, f.grid->files()[0]);
    EXPECT_EQ(items[1].url, f.dir.path() + "/A.xmp");
    EXPECT_EQ(items[2].url, f.grid->files()[1]);
    EXPECT_EQ(items[1].frame, items[0].frame);
    EXPECT_TRUE(items[1].image.isNull());
    // The small cached thumbnail at its own pixel size; a photo without one gets its file icon.
    EXPECT_EQ(items[0].image.size(), QSize(96, 64));
    EXPECT_FALSE(items[2].image.isNull());
    // Frames are 160 wide and centred on the cursor horizontally: 500 - 80 = 420, with the top at
    // 300 - 80 = 220. The 96x64 thumbnail gives a height of 160 * 64 / 96 = 106.667.
    EXPECT_EQ(items[0].frame.topLeft(), QPointF(420, 220));
    EXPECT_NEAR(items[0].frame.height(), 106.667, 0.001);
    // The sidecar does not advance the fan-out, so B, the second photo, sits one 6-pixel step
    // right and up.
    EXPECT_EQ(items[2].frame.topLeft(), QPointF(426, 214));

    // The mime data keeps every item, the sidecar included, as local file URLs in item order.
    const auto data = PhotoDrag::mimeData(items);
    ASSERT_EQ(data->urls().size(), 3);
    EXPECT_EQ(data->urls()[1], QUrl::fromLocalFile(QString::fromStdString(f.dir.path() + "/A.xmp")));
}

TEST(PhotoDrag, PhotosFanOutByUpToFourSteps) {
    DragFixture f;
    std::vector<std::string> jpegs(f.grid->files().begin() + 2, f.grid->files().end());
    jpegs.push_back(f.dir.path() + "/elsewhere.jpg");  // not in the grid: an icon
    jpegs.push_back(f.dir.path() + "/other.jpg");
    const auto items = PhotoDrag::photoDraggingItems(jpegs, *f.grid, {500, 300}, 160);
    ASSERT_EQ(items.size(), 8u);
    // Each photo steps 6 pixels right and up, and the offset stops growing after four steps, at
    // 24.
    const double offsets[] = {0, 6, 12, 18, 24, 24, 24, 24};
    for (std::size_t n = 0; n < items.size(); ++n) {
        EXPECT_EQ(items[n].frame.topLeft(), QPointF(420 + offsets[n], 220 - offsets[n])) << n;
        EXPECT_FALSE(items[n].image.isNull()) << n;
    }
    QPoint hotSpot;
    const QPixmap pixmap = PhotoDrag::dragPixmap(items, {500, 300}, &hotSpot, 1);
    // The pixmap covers the union of the frames: 160 + 24 = 184 wide and 131 high, with its
    // top-left at (420, 220 - 24 = 196). The hot spot is the cursor relative to that corner: 500 -
    // 420 = 80 and 300 - 196 = 104.
    EXPECT_EQ(pixmap.size(), QSize(184, 131));
    EXPECT_EQ(hotSpot, QPoint(80, 104));
}
