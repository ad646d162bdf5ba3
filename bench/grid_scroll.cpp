// SPDX-License-Identifier: LicenseRef-Proprietary
// The thumbnail grid on an offscreen screen of 1440 × 900 at a thumbnail side of 180:
// - scrolling 10,000 photos whose thumbnails are all cached, row by row and then page by page: the
//   time of each painted frame (the scroll, the paint of what it uncovers and the flush), as the
//   main thread's processor time, which a busy machine does not inflate, and as elapsed time;
// - showing a shoot of 1,000 RAW files with an empty cache: the time until the first screenful of
//   real thumbnails is painted.
//   grid_scroll [folder]            (default: /tmp/corvane-shoot-1000, made by make-shoot when missing)
//   grid_scroll --window [folder]   shows the grid of the shoot in a window, with sample marks, to look at
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "MediaPreview/PhotoFolder.h"
#include "MediaPreview/PreviewDecoder.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "bench/ShootFolder.h"
#include "platform/Settings.h"
#include "platform/SystemInfo.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <set>
#include <vector>

using namespace corvane;
using Clock = std::chrono::steady_clock;

namespace {

double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// A photo-like thumbnail: a gradient, different for each photo, so no two paints are alike.
platform::Image syntheticThumbnail(int width, int height, int seed) {
    platform::Image image = platform::Image::allocate(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.row(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (std::uint32_t((x * 255) / width) << 16) | (std::uint32_t((y * 255) / height) << 8) |
                     std::uint32_t(seed * 37 & 0xFF);
    }
    return image;
}

struct Grid {
    Grid(platform::Dispatcher& main, std::shared_ptr<PreviewCache> cache) {
        auto settings = platform::Settings::inMemory();
        settings->setNumber(GridController::sideKey, 180);
        loader = std::make_shared<ThumbnailLoader>(cache, std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true)),
                                                   ThumbnailLoader::defaultConcurrency, main);
        controller = std::make_unique<GridController>(loader, settings);
        view = controller->gridView();
        view->resize(1440, 900);
        view->show();
        QApplication::processEvents();
    }
    std::shared_ptr<ThumbnailLoader> loader;
    std::unique_ptr<GridController> controller;
    GridView* view = nullptr;
};

struct Frames {
    std::vector<double> cpu, wall;
};

// Scrolls to `value` and processes events until the uncovered part is painted.
void frame(Grid& grid, int value, Frames* frames) {
    QScrollBar* bar = grid.view->verticalScrollBar();
    const double cpuStart = threadMs();
    const auto start = Clock::now();
    bar->setValue(value);
    QApplication::processEvents();
    if (!frames) return;
    frames->wall.push_back(msSince(start));
    frames->cpu.push_back(threadMs() - cpuStart);
}

void print(const char* name, const std::vector<double>& values) {
    std::printf("%s: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", name, percentile(values, 0.5), percentile(values, 0.99),
                percentile(values, 1));
}

}  // namespace

// The grid of a shoot in a window of its own, with marks, stacks and a selection to show every part
// of a cell; runs until the window is closed.
int showWindow(platform::Dispatcher& main, const std::string& shoot) {
    const auto listed = PhotoFolder::open(shoot, false);
    if (!listed) return 1;
    Grid grid(main, std::make_shared<PreviewCache>(ThumbnailLoader::cacheBudget(platform::SystemInfo::physicalMemory())));
    grid.controller->marks = [files = listed->files](const std::string& file) {
        const auto i = static_cast<int>(std::find(files.begin(), files.end(), file) - files.begin());
        Marks marks;
        if (i % 3 == 1) marks.stars = i % 6;
        if (i % 4 == 2) marks.color = allLabelColors[static_cast<std::size_t>(i / 4 % 5)];
        if (i % 5 == 3) marks.flag = Flag::reject;
        if (i % 7 == 5) marks.flag = Flag::pick;
        return marks;
    };
    grid.controller->stackCell = [files = listed->files](const std::string& file) -> std::optional<StackBadge> {
        const auto i = std::find(files.begin(), files.end(), file) - files.begin();
        if (i == 8) return StackBadge{"HDR 3", true};
        if (i == 9) return StackBadge{"PANO 12 · a long stack label", false};
        return std::nullopt;
    };
    grid.controller->show(*listed, 2);
    grid.controller->toggleSelection(4);
    grid.controller->toggleSelection(11);
    grid.controller->focus();
    return QApplication::exec();
}

int main(int argc, char** argv) {
    const bool window = argc > 1 && std::strcmp(argv[1], "--window") == 0;
    if (window) {
        --argc;
        ++argv;
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QtDispatcher main;
    if (window) return showWindow(main, bench::shootFolder(argc, argv));

    // Scrolling over cached thumbnails.
    Frames rows, pages;
    {
        constexpr int count = 10'000;
        auto cache = std::make_shared<PreviewCache>(std::int64_t{2} << 30);
        Grid grid(main, cache);
        PhotoFolder folder;
        folder.folder = "/bench";
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "/bench/DSC%05d.ARW", i);
            folder.files.push_back(name);
            // Landscape and portrait photos, as a shoot mixes them.
            const bool portrait = i % 5 == 3;
            cache->insert(DecodedPreview(syntheticThumbnail(portrait ? 120 : 180, portrait ? 180 : 120, i), PreviewLevel::thumbnail(180)),
                          PreviewKey{name, PreviewLevel::thumbnail(180)});
        }
        grid.controller->show(folder, 0);
        QApplication::processEvents();
        QScrollBar* bar = grid.view->verticalScrollBar();
        const int row = static_cast<int>(grid.view->layout().rowPitch());
        for (int value = row; value <= bar->maximum(); value += row) frame(grid, value, &rows);
        frame(grid, 0, nullptr);
        for (int value = bar->pageStep(); value <= bar->maximum(); value += bar->pageStep()) frame(grid, value, &pages);
        std::printf("%d photos, %lld columns, %zu row steps, %zu page steps\n", count, static_cast<long long>(grid.view->columns()),
                    rows.cpu.size(), pages.cpu.size());
        print("by rows, processor time ", rows.cpu);
        print("by rows, elapsed time   ", rows.wall);
        print("by pages, processor time", pages.cpu);
        print("by pages, elapsed time  ", pages.wall);
    }
    std::vector<double> all = rows.cpu, allWall = rows.wall;
    all.insert(all.end(), pages.cpu.begin(), pages.cpu.end());
    allWall.insert(allWall.end(), pages.wall.begin(), pages.wall.end());
    print("all frames, elapsed time", allWall);

    // The first screenful of a real shoot, from an empty cache.
    double firstScreenMs = -1;
    const std::string shoot = bench::shootFolder(argc, argv);
    if (!shoot.empty()) {
        const auto listed = PhotoFolder::open(shoot, false);
        if (listed && !listed->files.empty()) {
            Grid grid(main, std::make_shared<PreviewCache>(ThumbnailLoader::cacheBudget(platform::SystemInfo::physicalMemory())));
            std::set<std::int64_t> delivered;
            grid.controller->onThumbnail = [&](std::int64_t index) { delivered.insert(index); };
            const auto start = Clock::now();
            grid.controller->show(*listed, 0);
            const auto screen = grid.view->visibleRange();
            auto onScreen = [&] {
                for (std::int64_t i = screen.lo; i < screen.hi; ++i)
                    if (!delivered.count(i)) return false;
                return true;
            };
            while (!onScreen() && msSince(start) < 60'000) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            QApplication::processEvents();  // the paint of the last delivered cells
            firstScreenMs = msSince(start);
            grid.view->viewport()->repaint();
            const auto painted = grid.view->lastPaint();
            std::printf("first screen: %lld cells, %lld with their thumbnail, %.1f ms\n", static_cast<long long>(painted.cells),
                        static_cast<long long>(painted.withThumbnail), firstScreenMs);
        }
    }

    std::printf("result grid_frame_p50_ms %.2f\n", percentile(all, 0.5));
    std::printf("result grid_frame_p99_ms %.2f\n", percentile(all, 0.99));
    std::printf("result grid_first_screen_ms %.1f\n", firstScreenMs);
    return 0;
}
