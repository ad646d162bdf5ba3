// SPDX-License-Identifier: LicenseRef-Proprietary
// Quick search over a folder of 20,000 photos whose details the search index has read: from the
// moment the typing has settled (the last key's text stored, its wait over) to the grid repainted
// with the photos that match. Every query is typed key by key; only the last key's re-arrangement
// is timed, as the user waits for it. The folder holds empty files with camera names (the index
// reads synthetic details for them: bodies, lenses, keywords), and the grid is the application's own,
// in an offscreen window of the application's size.
//   quick_search [photos]
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelAdapters.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

using namespace corvane;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const std::size_t count = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 20'000;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path home = std::filesystem::temp_directory_path() / "corvane-quick-search";
    std::filesystem::remove_all(home);
    for (const char* sub : {"config", "data", "state", "cache", "runtime"}) std::filesystem::create_directories(home / sub);
    std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    QApplication application(argc, argv);

    // The shoot: four bodies in turn, a lens each, keywords on every third photo.
    const std::filesystem::path folder = home / "Matrimonio Rossi";
    std::filesystem::create_directories(folder);
    const char* prefixes[] = {"DSC", "_MG_", "DSCF", "P"};
    const char* extensions[] = {"ARW", "CR3", "RAF", "RW2"};
    const char* makes[] = {"SONY", "Canon", "FUJIFILM", "Panasonic"};
    const char* models[] = {"ILCE-7M4", "Canon EOS R6", "X-T5", "DC-S5M2"};
    const char* lenses[] = {"FE 24-70mm F2.8 GM II", "RF70-200mm F2.8 L IS USM", "XF56mmF1.2 R WR", "LUMIX S 85/F1.8"};
    const char* keywords[] = {"cerimonia", "ricevimento", "ritratti", "sposi", "famiglia"};
    std::unordered_map<std::string, PhotoDetails> details;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t body = i % 4;
        char name[64];
        std::snprintf(name, sizeof name, "%s%05zu.%s", prefixes[body], i, extensions[body]);
        const std::string path = (folder / name).string();
        std::ofstream(path).put('\0');
        PhotoDetails d;
        d.make = makes[body];
        d.model = models[body];
        d.lens = lenses[body];
        if (i % 3 == 0) d.keywords = {keywords[i % 5], "Rossi"};
        details.emplace(path, d);
    }

    QtDispatcher main;
    AppDelegate app(main, platform::Settings::inMemory());
    SearchIndex index(main, [&details](const std::string& path) -> std::optional<PhotoDetails> {
        const auto found = details.find(path);
        if (found == details.end()) return std::nullopt;
        return found->second;
    }, 20'000);
    BrowseModel browse;
    GridAdapter grid(app.grid());
    ViewerAdapter viewer(app.viewer());
    LevelCoordinator coordinator(app.session(), viewer, grid, index, browse);

    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    GridView* view = app.grid().gridView();
    column->addWidget(view);
    window.resize(1320, 840);
    window.show();

    app.session().open(folder.string());
    const auto listed = PhotoFolder::open(folder.string(), false);
    if (!listed || listed->files.size() != count) {
        std::fprintf(stderr, "quick_search: the folder lists %zu of %zu photos\n", listed ? listed->files.size() : 0,
                     count);
        return 1;
    }
    const auto readStart = Clock::now();
    coordinator.show(*listed);
    while (index.isReading() || index.details().size() < count) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QApplication::processEvents();
    std::printf("%zu photos, details of %zu read in %.0f ms\n", count, index.details().size(),
                std::chrono::duration<double, std::milli>(Clock::now() - readStart).count());

    struct Query {
        const char* text;
        const char* what;
    };
    const Query queries[] = {{"dsc0123", "part of a file name"},
                             {"x-t5", "a camera (a quarter of the folder)"},
                             {"rossi", "a keyword (a third of the folder)"},
                             {"sposi rossi", "two words"},
                             {"zzzz", "nothing"}};
    double worst = 0;
    for (const Query& query : queries) {
        std::vector<double> times;
        std::size_t shown = 0;
        for (int run = 0; run < 9; ++run) {
            const std::string text = query.text;
            // The keys before the last are stored as typed; their waits are replaced by the next key.
            for (std::size_t n = 1; n < text.size(); ++n) browse.setQuery(text.substr(0, n));
            browse.setQuery(text);
            const auto begin = Clock::now();
            coordinator.refresh();
            view->repaint();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
            shown = coordinator.visible() ? coordinator.visible()->files.size() : 0;
            QApplication::processEvents();
            browse.setQuery("");
            coordinator.refresh();
            view->repaint();
            QApplication::processEvents();
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        worst = std::max(worst, median);
        std::printf("\"%s\" (%s): %zu shown, median %.1f ms, worst %.1f ms\n", query.text, query.what, shown, median,
                    times.back());
    }
    std::printf("target: at most 50 ms from the settled typing to the filtered grid\n");
    std::printf("result quick_search_ms %.1f ms\n", worst);
    window.hide();
    std::filesystem::remove_all(home);
    return 0;
}
