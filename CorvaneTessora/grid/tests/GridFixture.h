// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "MediaPreview/tests/FakeDecoder.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/QtApplication.h"

#include <memory>
#include <string>
#include <vector>

namespace corvane::testing {

// A grid over a thumbnail loader with a fake decoder and a manual main thread.
struct GridFixture {
    explicit GridFixture(std::shared_ptr<platform::Settings> store = platform::Settings::inMemory()) : settings(std::move(store)) {
        application();
        loader = std::make_shared<ThumbnailLoader>(cache, decoder, 4, main);
        grid = std::make_unique<GridController>(loader, settings);
    }
    ~GridFixture() {
        grid.reset();
        decoder->release();
        loader.reset();
    }

    // The photos of a folder: by default one that exists nowhere, which a fake decoder needs not.
    static std::vector<std::string> names(int count, const std::string& folder = "/shoot") {
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) files.push_back(folder + "/IMG_" + std::to_string(1000 + i) + ".CR2");
        return files;
    }
    void show(int count, std::int64_t index = 0, std::vector<std::string> alsoSelect = {}, const std::string& in = "/shoot") {
        PhotoFolder folder;
        folder.folder = in;
        folder.files = names(count, in);
        grid->show(folder, index, alsoSelect);
    }
    // Shows the view offscreen with a viewport of this size.
    void showView(int width, int height) {
        GridView* view = grid->gridView();
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->resize(width, height);
        view->show();
        QCoreApplication::processEvents();
    }
    // Puts a thumbnail of `side` pixels for the photo at `index` into the grid's cache.
    void cacheThumbnail(std::int64_t index, int side) {
        const std::string url = grid->files()[static_cast<std::size_t>(index)];
        cache->insert(DecodedPreview(platform::Image::allocate(side, side * 2 / 3), PreviewLevel::thumbnail(side)),
                      PreviewKey{url, PreviewLevel::thumbnail(side)});
    }

    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings;
    std::shared_ptr<PreviewCache> cache = std::make_shared<PreviewCache>(std::int64_t{1} << 30);
    std::shared_ptr<FakeDecoder> decoder = std::make_shared<FakeDecoder>();
    std::shared_ptr<ThumbnailLoader> loader;
    std::unique_ptr<GridController> grid;
};

}  // namespace corvane::testing
