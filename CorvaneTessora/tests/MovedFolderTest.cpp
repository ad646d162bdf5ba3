// SPDX-License-Identifier: LicenseRef-Proprietary
// The open folder renamed or moved away while its photos are shown: each photo looked at from then
// on says that it is no longer in its folder, not that it may be damaged.
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/Screens.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CorvaneTessora/navigation/FolderMessageView.h"
#include "MediaPreview/Prefetcher.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "MainWindowFixture.h"

#include <QImage>

#include <cstdio>

namespace corvane {
namespace {

struct MovedFolder : ::testing::Test, corvane::testing::MainWindowFixture {
    void TearDown() override { quit(); }
};

TEST_F(MovedFolder, EveryPhotoLookedAtAfterwardsSaysItIsNoLongerInItsFolder) {
    QImage grey(600, 400, QImage::Format_RGB32);
    grey.fill(Qt::gray);
    for (const char* name : {"A.jpg", "B.jpg", "C.jpg"}) {
        dir.write(std::string("shoot/") + name, "");
        ASSERT_TRUE(grey.save(QString::fromStdString(dir.path() + "/shoot/" + name), "JPEG"));
    }
    launch();
    ASSERT_NO_FATAL_FAILURE(openShoot());
    app->coordinator().openPhoto(0);
    ViewerController& viewer = app->viewer();
    ASSERT_TRUE(main.runUntil([&] { return window->screen() == "viewerScreen" && viewer.shownImage().has_value(); }));
    // Every read under way ends first: one that opened its file before the move still gives its
    // photo, as it was read.
    const auto idle = [](auto& decodes) {
        const auto jobs = decodes.snapshot();
        return jobs.running.empty() && jobs.queued.empty();
    };
    ASSERT_TRUE(main.runUntil([&] { return idle(viewer.prefetcher()) && idle(*app->grid().loader()); }));

    ASSERT_EQ(std::rename((dir.path() + "/shoot").c_str(), (dir.path() + "/moved").c_str()), 0);
    viewer.step(+1);
    ASSERT_TRUE(main.runUntil([&] { return viewer.condition() == PhotoCondition::gone; }))
        << "the next photo, read again, is not there";
    const FolderMessageView& message = window->findChild<ViewerScreen*>()->messageView();
    ASSERT_TRUE(message.isVisibleTo(window.get()));
    EXPECT_EQ(message.title(), "This photo is no longer in its folder");
    EXPECT_EQ(message.detail(), "B.jpg was moved, renamed or deleted since its folder was opened. Use the arrows to go on.");

    // Back in the grid, the photo selected is looked at again and says the same.
    app->coordinator().backToGrid();
    app->grid().select(2);
    ASSERT_TRUE(main.runUntil([&] { return app->grid().condition(2) == PhotoCondition::gone; }));
}

}  // namespace
}  // namespace corvane
