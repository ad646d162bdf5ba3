// SPDX-License-Identifier: LicenseRef-Proprietary
// The application from process start (offscreen) to the first screenful of real thumbnails of a
// shoot of 1,000 RAWs, then stepping through 300 photos in the viewer at 8 photos a second: the
// peak resident memory beyond the two preview caches' budgets.
//   app_launch [FOLDER]
// The parent makes (or reuses) the shoot and private XDG folders, then starts itself as a new
// process, so the time counts from a real process start.
#include "CorvaneTessora/AppDelegate.h"
#include "CorvaneTessora/LevelCoordinator.h"
#include "CorvaneTessora/MainWindow.h"
#include "CorvaneTessora/QtDispatcher.h"
#include "CorvaneTessora/grid/GridController.h"
#include "CorvaneTessora/grid/GridView.h"
#include "CorvaneTessora/grid/ViewerController.h"
#include "MediaPreview/PreviewCache.h"
#include "MediaPreview/ThumbnailLoader.h"
#include "ShootFolder.h"
#include "platform/Settings.h"
#include "platform/SystemInfo.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Milliseconds since this process started, from the kernel's start time of the process.
double msSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks after boot
    const double started = std::stod(field) / double(::sysconf(_SC_CLK_TCK));
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return (double(now.tv_sec) + now.tv_nsec / 1e9 - started) * 1000.0;
}

int child(int argc, char** argv, const std::string& folder) {
    std::printf("main at %.0f ms\n", msSinceProcessStart());
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    corvane::QtDispatcher dispatcher;
    corvane::AppDelegate delegate(dispatcher, corvane::platform::Settings::standard());
    delegate.willFinishLaunching();
    std::printf("delegate at %.0f ms\n", msSinceProcessStart());
    corvane::MainWindow window(delegate);
    std::printf("window at %.0f ms\n", msSinceProcessStart());
    delegate.openURLs({folder});
    window.show();
    delegate.didFinishLaunching();
    std::printf("launched at %.0f ms\n", msSinceProcessStart());

    double launchMs = -1;
    int steps = 0;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        corvane::GridController& grid = delegate.grid();
        corvane::GridView* view = grid.gridView();
        if (!view || !view->isVisible() || grid.files().empty()) return;
        const auto range = view->visibleRange();
        if (range.lo >= range.hi) return;
        for (std::int64_t i = range.lo; i < range.hi; ++i)
            if (!grid.loader()->cachedThumbnail(i, int(grid.thumbnailSide()))) return;
        launchMs = msSinceProcessStart();
        std::printf("first screenful: %lld thumbnails at %.0f ms\n", static_cast<long long>(range.hi - range.lo),
                    launchMs);
        poll.stop();
        delegate.coordinator().openPhoto(0);
    });
    QTimer stepper;
    stepper.setInterval(125);  // 8 photos a second
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        if (launchMs < 0) return;
        delegate.viewer().step(+1);
        if (++steps >= 300) QCoreApplication::exit(0);
    });
    poll.start();
    stepper.start();
    QTimer::singleShot(120'000, [] { QCoreApplication::exit(1); });
    const int code = application.exec();

    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const double peakMb = usage.ru_maxrss / 1024.0;
    const std::uint64_t memory = corvane::platform::SystemInfo::physicalMemory();
    const double budgetsMb = double(corvane::PreviewCache::viewerBudget(memory) +
                                    corvane::ThumbnailLoader::cacheBudget(memory)) / (1024.0 * 1024.0);
    std::printf("peak resident %.0f MB, caches' budgets %.0f MB, %d steps\n", peakMb, budgetsMb, steps);
    if (code != 0 || launchMs < 0) {
        std::printf("the grid never showed its first screenful\n");
        return 1;
    }
    std::printf("result launch_to_grid_ms %.0f ms\n", launchMs);
    std::printf("result app_peak_over_budget_mb %.0f MB\n", std::max(0.0, peakMb - budgetsMb));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::string(argv[1]) == "--run") return child(argc, argv, argv[2]);
    const std::string folder = corvane::bench::shootFolder(argc, argv);
    if (folder.empty()) return 1;
    const std::string home = corvane::bench::privateHome("corvane-app-launch");
    if (home.empty()) return 1;
    std::string self = "/proc/self/exe", run = "--run", target = folder;
    char* arguments[] = {argv[0], run.data(), target.data(), nullptr};
    pid_t pid = 0;
    int status = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, arguments, environ) != 0) return 1;
    ::waitpid(pid, &status, 0);
    std::system(("rm -rf '" + home + "'").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
