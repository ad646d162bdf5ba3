// SPDX-License-Identifier: LicenseRef-Proprietary
// Opening a shoot of 1,250 files (make-shoot --count 1000 --twins 4: four cameras whose file names
// interleave differently from their capture times) in the running application (offscreen), in a new
// tab sorted by capture time, with the page cache dropped first where the machine allows it:
//   first_screen_ms   from the open until the grid's first screen shows all its thumbnails with
//                     exactly the photos of the final order's first screen, in that order;
//   order_settled_ms  from the open until the whole grid stands in the final order.
// The final order is worked out beforehand from every photo's details. Stacks are off: their
// analysis, which may fold photos into one cell later, is another step.
//   folder_open [FOLDER]
#include "ShootFolder.h"

#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/browsing/PhotoSorter.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/stacks/StackModel.h"
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "RenameEngine/CameraBodies.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }


// Empties the page cache (root only); false when the machine does not allow it.
bool dropCaches() {
    ::sync();
    std::ofstream control("/proc/sys/vm/drop_caches");
    if (!control) return false;
    control << "3\n";
    control.flush();
    return bool(control);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = corvane::bench::shootFolder(argc, argv, 1000, 4);
    if (folder.empty()) return 1;
    const auto listed = corvane::PhotoFolder::open(folder, false);
    if (!listed || listed->files.empty()) {
        std::fprintf(stderr, "no photos in %s\n", folder.c_str());
        return 1;
    }
    // The final order: every photo's details, sorted as a new tab sorts them (capture time, ascending).
    std::map<std::string, corvane::PhotoDetails> details;
    for (const auto& file : listed->files)
        if (auto read = corvane::readPhotoDetails(file)) details.emplace(file, std::move(*read));
    const auto positions = corvane::PhotoSorter::sort(
        listed->files, corvane::PhotoOrder{}, [](const std::string&) { return corvane::Marks{}; }, corvane::CameraBodies{},
        [&](const std::string& file) -> const corvane::PhotoDetails* {
            const auto it = details.find(file);
            return it == details.end() ? nullptr : &it->second;
        });
    std::vector<std::string> expected;
    for (const std::size_t i : positions) expected.push_back(listed->files[i]);
    std::printf("%s: %zu files; first by name %s, first by capture time %s\n", folder.c_str(), expected.size(),
                listed->files.front().c_str(), expected.front().c_str());

    const std::string home = corvane::bench::privateHome("corvane-folder-open");
    if (home.empty()) return 1;

    int code = 1;
    {
        QApplication application(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        corvane::QtDispatcher dispatcher;
        corvane::AppDelegate delegate(dispatcher, corvane::platform::Settings::standard());
        delegate.willFinishLaunching();
        corvane::MainWindow window(delegate);
        window.show();
        delegate.didFinishLaunching();
        delegate.stacks().setEnabled(false);

        bool dropped = false;
        Clock::time_point opened;
        double firstScreenMs = -1, settledMs = -1;
        bool outOfOrderScreen = false;  // a full screen of thumbnails was shown in another order first
        std::string currentAtSettle;
        QTimer poll;
        poll.setInterval(2);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            corvane::GridController& grid = delegate.grid();
            const std::vector<std::string>& files = grid.files();
            if (files.empty()) return;
            if (settledMs < 0 && files == expected) {
                settledMs = msSince(opened);
                if (grid.selected() >= 0 && std::size_t(grid.selected()) < files.size()) currentAtSettle = files[std::size_t(grid.selected())];
            }
            corvane::GridView* view = grid.gridView();
            if (firstScreenMs < 0 && view && view->isVisible()) {
                const auto range = view->visibleRange();
                if (range.lo < range.hi) {
                    bool shown = true;
                    for (std::int64_t i = range.lo; i < range.hi && shown; ++i)
                        shown = grid.loader()->cachedThumbnail(i, int(grid.thumbnailSide())).has_value();
                    if (shown) {
                        bool final = std::size_t(range.hi) <= expected.size() && files.size() == expected.size();
                        for (std::int64_t i = 0; i < range.hi && final; ++i) final = files[std::size_t(i)] == expected[std::size_t(i)];
                        if (final) firstScreenMs = msSince(opened);
                        else outOfOrderScreen = true;
                    }
                }
            }
            if (firstScreenMs >= 0 && settledMs >= 0) {
                code = 0;
                QCoreApplication::exit(0);
            }
        });
        QTimer::singleShot(200, [&] {
            dropped = dropCaches();
            opened = Clock::now();
            delegate.openURLs({folder});
            poll.start();
        });
        QTimer::singleShot(60'000, [] { QCoreApplication::exit(1); });
        application.exec();

        std::printf("page cache %s\n", dropped ? "dropped before opening" : "NOT dropped (needs root): a warm-cache figure");
        std::printf("a screen in another order shown first: %s\n", outOfOrderScreen ? "yes" : "no");
        if (!currentAtSettle.empty())
            std::printf("current photo when settled: %s (%s)\n", currentAtSettle.c_str(),
                        currentAtSettle == expected.front() ? "the first of the order" : "NOT the first of the order");
        if (code != 0) std::printf("the grid never stood in the final order with its first screen shown\n");
        std::printf("result first_screen_ms %.0f ms\n", firstScreenMs);
        std::printf("result order_settled_ms %.0f ms\n", settledMs);
    }
    std::system(("rm -rf '" + home + "'").c_str());
    return code;
}
