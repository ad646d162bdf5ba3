// SPDX-License-Identifier: LicenseRef-Proprietary
// The viewer's key-to-photo time: the viewer controller and its photo view in an offscreen window,
// stepped by synthetic Right-arrow key events through a shoot of 300 RAW files at 8 photos a second,
// with the prefetcher and the real decoder as in the application (screen(2880), the viewer's
// window, its cache budget and decode bound). Each step's figure is the viewer's own key-to-photo
// measure; the slow steps are the viewer's "tasto → foto lento" events. Then a burst of 30 steps at
// 30 photos a second. Before them, the inspector's cost: two steady runs over the same photos, each
// with a fresh viewer, without and with the inspector panel beside the photo (following the
// viewer, reading each settled photo's metadata and computing its histogram as the application does),
// made first so that no other viewer's cache weighs on them.
//   viewer_latency [folder] [photos per second] [steps]
//   (default: /tmp/corvane-shoot-300, made by make-shoot when missing; 8; 260)
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/grid/InspectorModel.h"
#include "CorvaneTessora/grid/InspectorView.h"
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "CullCore/CullStore.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Settings.h"
#include "bench/ShootFolder.h"
#include "diagnostics/EventLog.h"
#include "platform/Files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace corvane;

namespace {

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

int countLines(const std::string& file, const std::string& needle) {
    std::ifstream in(file);
    std::string line;
    int count = 0;
    while (std::getline(in, line))
        if (line.find(needle) != std::string::npos) ++count;
    return count;
}

// Steps `count` times at `perSecond` by posting Right-arrow presses to the view, as the window
// system delivers them, and collects the viewer's key-to-photo figure of each step.
// A step overtaken by the next key before its photo came is never measured by the viewer (its
// mark is replaced); it counts here at the key interval, a lower bound of its time.
struct Run {
    std::vector<double> latencies;
    int unmeasured = 0;  // steps overtaken by the next one before their photo came
};

Run step(QApplication& app, PhotoLayerView& view, ViewerController& viewer, int count, double perSecond) {
    Run run;
    bool pending = false;
    const double interval = 1000.0 / perSecond;
    const auto overtaken = [&] {
        ++run.unmeasured;
        run.latencies.push_back(interval);
    };
    viewer.onIndexChange = [&](std::int64_t) {
        if (pending) overtaken();
        pending = viewer.pressedAt().has_value();
        if (!pending) run.latencies.push_back(*view.lastLatency());
    };
    // A step waiting for its decode is measured by a later drawing pass, between two events.
    const auto collect = [&] {
        if (pending && !viewer.pressedAt()) {
            pending = false;
            run.latencies.push_back(*view.lastLatency());
        }
    };
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        // Sleeps in the event loop until the next key is due, as the application idles between keys.
        const double due = interval * i;
        if (const double wait = due - clock.nsecsElapsed() / 1e6; wait > 0) QTimer::singleShot(static_cast<int>(std::ceil(wait)), [] {});
        while (clock.nsecsElapsed() / 1e6 < due) {
            app.processEvents(QEventLoop::WaitForMoreEvents);
            collect();
        }
        QApplication::postEvent(&view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    }
    QTimer giveUp;
    giveUp.start(2000);
    while (pending && giveUp.isActive()) {
        app.processEvents(QEventLoop::WaitForMoreEvents);
        collect();
    }
    if (pending) overtaken();
    viewer.onIndexChange = nullptr;
    return run;
}

// The grid the cull controller wants beside the viewer: the bench has none.
class NoGrid final : public CullGridTarget {
public:
    const std::vector<std::string>& files() const override { return files_; }
    int selected() const override { return 0; }
    std::set<int> selection() const override { return {}; }
    void select(int) override {}
    void refreshMarks(const std::unordered_set<std::string>&) override {}
    void setOnCullKey(CullKeyHook) override {}
    void setMarks(MarksReader) override {}
    void setContextMenu(ContextMenuProvider) override {}

private:
    std::vector<std::string> files_;
};

void idle(QApplication& app, int ms) {
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(ms, [] {});
    while (clock.elapsed() < ms) app.processEvents(QEventLoop::WaitForMoreEvents);
}

// One steady run with a fresh viewer (its own cache) in a window, with or without the inspector.
Run inspectorRun(QApplication& app, QtDispatcher& main, EventLog& events, const PhotoFolder& listed, int steps,
                 double perSecond, bool withInspector) {
    PhotoLayerView view;
    view.resize(1440, 900);
    ViewerController viewer(view, std::make_shared<DecoderSettings>(true), events, main, ZoomPercent::p100, {});
    CullStore store;
    NoGrid grid;
    auto defaults = platform::Settings::inMemory();
    CullController cull(store, [] { return std::optional<ViewerLevel>(ViewerLevel::photo); }, grid, viewer, defaults, main);
    InspectorModel model([](const std::string& path) { return readPhotoDetails(path); }, InspectorModel::defaultSettle, main,
                         defaults);
    // The panel in a window of its own beside the photo's, painted at every change as in the application.
    std::unique_ptr<InspectorView> inspector;
    if (withInspector) {
        inspector = std::make_unique<InspectorView>(model, viewer, cull, defaults);
        inspector->setContext(true, 1);
        inspector->resize(InspectorView::idealWidth, 900);
        inspector->show();
        const auto follow = [&viewer, &model] {
            model.show(viewer.currentFile(), [&viewer]() -> std::optional<platform::Image> {
                if (viewer.shownImage()) return viewer.shownImage()->image;
                return std::nullopt;
            });
        };
        QObject::connect(&viewer, &ViewerController::stateChanged, &model, follow);
        viewer.onShownImage = [&model] { model.requestHistogram(); };
    }
    view.show();
    app.processEvents();
    viewer.screenChanged(PreviewLevel::screen(2880));
    viewer.show(listed, 0);
    idle(app, 1000);
    Run run = step(app, view, viewer, steps, perSecond);
    viewer.onShownImage = nullptr;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string folder = bench::shootFolder(argc, argv, 300);
    if (folder.empty()) return 1;
    const double perSecond = argc > 2 ? std::atof(argv[2]) : 8.0;
    const int steps = argc > 3 ? std::atoi(argv[3]) : 260;
    constexpr int burstSteps = 30;
    constexpr double burstPerSecond = 30.0;
    auto listed = PhotoFolder::open(folder, false);
    if (!listed || static_cast<int>(listed->files.size()) < steps + burstSteps + 1) {
        std::fprintf(stderr, "%s holds too few photos\n", folder.c_str());
        return 1;
    }

    int qtArgc = 1;
    char name[] = "viewer_latency";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    QtDispatcher main;
    const std::string logFile = "/tmp/corvane-viewer-latency-" + std::to_string(::getpid()) + ".jsonl";
    EventLog events(logFile, "viewer_latency", "-", 64 << 20);

    // The inspector's cost first, each run with a viewer of its own that is gone before the next.
    // Runs without and with it alternate, so that a change of the machine's load between them
    // weighs on both alike; each side's figures are over all its steps.
    const int inspectorSteps = std::min(steps, 100);
    Run bare, inspected;
    for (int pair = 0; pair < 3; ++pair)
        for (const bool with : {false, true}) {
            const Run run = inspectorRun(app, main, events, *listed, inspectorSteps, perSecond, with);
            Run& side = with ? inspected : bare;
            side.latencies.insert(side.latencies.end(), run.latencies.begin(), run.latencies.end());
            side.unmeasured += run.unmeasured;
        }
    const double overhead = percentile(inspected.latencies, 99) - percentile(bare.latencies, 99);
    std::printf("3 x %d steps without the inspector: p50 %.2f ms, p99 %.2f ms, %d overtaken; with it: p50 %.2f ms, p99 %.2f ms, "
                "%d overtaken\n",
                inspectorSteps, percentile(bare.latencies, 50), percentile(bare.latencies, 99), bare.unmeasured,
                percentile(inspected.latencies, 50), percentile(inspected.latencies, 99), inspected.unmeasured);

    PhotoLayerView view;
    view.resize(1440, 900);
    ViewerController viewer(view, std::make_shared<DecoderSettings>(true), events, main, ZoomPercent::p100, {});
    view.show();
    app.processEvents();
    // The level of a 2880-pixel screen (the offscreen platform's own screen is tiny).
    viewer.screenChanged(PreviewLevel::screen(2880));
    viewer.show(*listed, 0);
    // The photographer looks at the first photo for a moment before stepping.
    QElapsedTimer settle;
    settle.start();
    QTimer::singleShot(1000, [] {});
    while (settle.elapsed() < 1000) app.processEvents(QEventLoop::WaitForMoreEvents);
    const int slowBefore = countLines(logFile, "tasto");

    const Run steady = step(app, view, viewer, steps, perSecond);
    const int slow = countLines(logFile, "tasto") - slowBefore;
    const Run burst = step(app, view, viewer, burstSteps, burstPerSecond);

    std::printf("%d steps at %.0f a second through %s, %d decodes at a time; %d measured, %d overtaken\n", steps, perSecond,
                folder.c_str(), viewer.prefetcher().maxConcurrent(), static_cast<int>(steady.latencies.size()), steady.unmeasured);
    std::printf("key to photo: p50 %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms\n", percentile(steady.latencies, 50),
                percentile(steady.latencies, 90), percentile(steady.latencies, 99), percentile(steady.latencies, 100));
    std::printf("burst of %d at %.0f a second: p50 %.2f ms, p99 %.2f ms, %d overtaken\n", burstSteps, burstPerSecond,
                percentile(burst.latencies, 50), percentile(burst.latencies, 99), burst.unmeasured);
    std::printf("cache: %.0f MB\n", static_cast<double>(viewer.cache()->usedBytes()) / 1e6);

    std::printf("result key_to_photo_p50_ms %.2f\n", percentile(steady.latencies, 50));
    std::printf("result key_to_photo_p99_ms %.2f\n", percentile(steady.latencies, 99));
    std::printf("result slow_steps %d\n", slow);
    std::printf("result burst_p99_ms %.2f\n", percentile(burst.latencies, 99));
    std::printf("result overtaken_steps %d\n", steady.unmeasured);
    std::printf("result inspector_step_overhead_ms %.2f\n", overhead);
    std::printf("result inspector_step_overhead_p50_ms %.2f\n", percentile(inspected.latencies, 50) - percentile(bare.latencies, 50));
    if (!std::getenv("CORVANE_KEEP_LOG")) platform::Files::remove(logFile);
    else std::printf("events: %s\n", logFile.c_str());
    return 0;
}
