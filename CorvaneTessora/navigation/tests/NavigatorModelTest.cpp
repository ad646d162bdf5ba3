// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/navigation/NavigatorModel.h"

#include "CorvaneTessora/navigation/tests/HeldWork.h"
#include "navigator/FolderKey.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace corvane {
namespace {

using Kind = VolumeItem::Kind;

// The listing stub records each call and gives one child, folder + "/a", or none for "/gone".
// Background jobs wait in `work`, and their results wait in `main` until delivered.
struct Model {
    platform::ManualDispatcher main;
    testing::HeldWork work;
    std::vector<VolumeItem> volumes;
    int listings = 0;
    std::unique_ptr<NavigatorModel> model;
    int volumeSignals = 0, childrenSignals = 0;

    Model() {
        testing::application();
        NavigatorModel::Options options;
        options.listVolumes = [this] { return volumes; };
        options.listing = [this](const std::string& folder) -> std::optional<std::vector<std::string>> {
            ++listings;
            if (folder == "/gone") return std::nullopt;
            return std::vector<std::string>{folder + "/a"};
        };
        options.background = work.runner();
        // Building the model queues its first volume refresh as job 0.
        model = std::make_unique<NavigatorModel>(main, platform::Settings::inMemory(), options);
        QObject::connect(model.get(), &NavigatorModel::volumesChanged, [this] { ++volumeSignals; });
        QObject::connect(model.get(), &NavigatorModel::childrenChanged, [this] { ++childrenSignals; });
    }
    // Runs job i, then delivers what it posted to the main thread. Both steps are needed before
    // the model changes.
    void finish(std::size_t i) {
        work.run(i);
        main.runPending();
    }
};

TEST(NavigatorModel, TheLastRefreshToFinishWinsAndEqualListsTellNobody) {
    Model m;
    m.finish(0);  // the first refresh: no volumes
    // The first refresh finds no volumes, the same as the empty start, so no signal is sent.
    EXPECT_EQ(m.volumeSignals, 0);
    // Two quick mounts: two refreshes; the one that finishes last is what shows.
    m.model->refreshVolumes();
    m.model->refreshVolumes();
    m.volumes = {{"/home/a", "a", Kind::home}};
    // Job 1, the second refresh, finishes first with one volume (signal 1). Job 0 then finishes
    // with two (signal 2), and the list from the refresh that finished last is the one kept.
    m.finish(1);
    m.volumes = {{"/home/a", "a", Kind::home}, {"/media/a/CARD", "CARD", Kind::memoryCard}};
    m.finish(0);
    ASSERT_EQ(m.model->volumes().size(), 2u);
    EXPECT_EQ(m.volumeSignals, 2);
    m.model->refreshVolumes();
    m.volumes = {{"/home/a", "a", Kind::home}, {"/media/a/CARD", "CARD", Kind::memoryCard}};
    m.finish(0);
    EXPECT_EQ(m.volumeSignals, 2) << "the same volumes again tell no observer";
}

TEST(NavigatorModel, ListsEachFolderOnceAndDropsWhatLayOnAVanishedVolume) {
    Model m;
    m.volumes = {{"/home/a", "a", Kind::home}, {"/media/a/CARD", "CARD", Kind::memoryCard}};
    m.finish(0);
    m.model->loadChildren("/media/a/CARD/DCIM");
    // A trailing slash names the same folder, and it is already loading, so no second listing is
    // queued.
    m.model->loadChildren("/media/a/CARD/DCIM/");  // while listing: no second listing
    EXPECT_EQ(m.model->loading(), std::set<std::string>{"/media/a/CARD/DCIM"});
    m.finish(0);
    m.model->loadChildren("/media/a/CARD/DCIM");  // cached
    m.model->loadChildren("/media/a/CARD2");
    m.model->loadChildren("/gone");
    m.work.runAll();
    m.main.runPending();
    // Three listings ran: DCIM once, CARD2 and /gone. The cached DCIM was not listed again.
    EXPECT_EQ(m.listings, 3);
    EXPECT_TRUE(m.model->loading().empty());
    EXPECT_EQ(m.model->children().at("/gone"), std::vector<std::string>{}) << "a folder that cannot be listed has no subfolders";

    m.volumes = {{"/home/a", "a", Kind::home}};
    m.model->refreshVolumes();
    // Dropping the card removes cached listings at or below /media/a/CARD by whole path
    // components. /media/a/CARD2 shares the leading text but is kept.
    m.finish(0);
    EXPECT_FALSE(m.model->children().count("/media/a/CARD/DCIM"));
    EXPECT_TRUE(m.model->children().count("/media/a/CARD2")) << "a sibling whose name starts alike stays";
    EXPECT_TRUE(m.model->children().count("/gone"));
}


TEST(NavigatorModel, FolderKeysAreWorkedOutWithTheListingNeverOnTheMainThread) {
    Model m;
    m.finish(0);
    // Through a link: the listing's key is the linked-to folder, found by the background work.
    testing::TempDir dir;
    std::filesystem::create_directories(dir.file("real"));
    std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link"));
    m.model->loadChildren(dir.file("link"));
    // isLoading accepts the trailing-slash spelling of the same folder.
    EXPECT_TRUE(m.model->isLoading(dir.file("link") + "/"));
    // The key goes through the link, so it is only known after the background job runs; until then
    // nothing is cached.
    EXPECT_EQ(m.model->childrenOf(dir.file("link")), nullptr);  // the main thread knows nothing yet
    EXPECT_TRUE(m.model->children().empty());
    m.finish(0);
    EXPECT_FALSE(m.model->isLoading(dir.file("link")));
    ASSERT_NE(m.model->childrenOf(dir.file("link")), nullptr);
    EXPECT_EQ(*m.model->childrenOf(dir.file("link")), std::vector<std::string>{dir.file("link") + "/a"});
    // The listing is stored under the key of the real folder, while its entries keep the linked
    // path.
    EXPECT_TRUE(m.model->children().count(FolderKey::key(dir.file("real"))));
    // Dropped with its volume: asked for again, it is listed again.
    m.model->dropChildren({FolderKey::key(dir.file("real"))});
    EXPECT_EQ(m.model->childrenOf(dir.file("link")), nullptr);
    m.model->loadChildren(dir.file("link"));
    // After dropChildren the folder is not cached, so asking again queues a new listing.
    EXPECT_EQ(m.work.queue.size(), 1u);
}

}  // namespace
}  // namespace corvane
