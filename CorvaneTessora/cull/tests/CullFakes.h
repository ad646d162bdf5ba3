// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once
// Stand-ins for the grid, the viewer, a side model and the main thread's clock, so the cull
// controller can be driven without windows and without waiting for real time.

#include "CorvaneTessora/cull/CullTargets.h"
#include "CorvaneTessora/cull/SideHistory.h"
#include "platform/Dispatcher.h"
#include "platform/ManualDispatcher.h"

#include <QMenu>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane::testing {

class FakeGrid final : public CullGridTarget {
public:
    const std::vector<std::string>& files() const override { return files_; }
    int selected() const override { return selected_; }
    std::set<int> selection() const override { return selection_; }
    void select(int index) override {
        if (index < 0 || index >= static_cast<int>(files_.size())) return;
        selected_ = index;
        selection_ = {index};
    }
    void refreshMarks(const std::unordered_set<std::string>& paths) override { refreshed.push_back(paths); }
    void setOnCullKey(CullKeyHook hook) override { onCullKey = std::move(hook); }
    void setMarks(MarksReader reader) override { marks = std::move(reader); }
    void setContextMenu(ContextMenuProvider menu) override { contextMenu = std::move(menu); }

    void show(std::vector<std::string> files, std::set<int> selection = {0}) {
        files_ = std::move(files);
        selection_ = std::move(selection);
        selected_ = selection_.empty() ? 0 : *selection_.begin();
    }

    CullKeyHook onCullKey;
    MarksReader marks;
    ContextMenuProvider contextMenu;
    std::vector<std::unordered_set<std::string>> refreshed;

private:
    std::vector<std::string> files_;
    int selected_ = 0;
    std::set<int> selection_;
};

class FakeViewer final : public CullViewerTarget {
public:
    const std::vector<std::string>& files() const override { return files_; }
    int index() const override { return index_; }
    void step(int delta) override { goTo(index_ + delta); }
    void showCurrent() override { ++redraws; }
    void setOnCullKey(CullKeyHook hook) override { onCullKey = std::move(hook); }
    void setMarks(MarksReader reader) override { marks = std::move(reader); }
    void setContextMenu(ContextMenuProvider menu) override { contextMenu = std::move(menu); }
    void setOnShow(std::function<void(const std::string&)> callback) override { onShow = std::move(callback); }

    void show(std::vector<std::string> files, int index) {
        files_ = std::move(files);
        index_ = -1;
        goTo(index);
    }
    // Like the viewer: no wrapping, and the show hook told of every new current photo.
    void goTo(int index) {
        if (index < 0 || index >= static_cast<int>(files_.size()) || index == index_) return;
        index_ = index;
        if (onShow) onShow(files_[static_cast<std::size_t>(index)]);
    }

    CullKeyHook onCullKey;
    MarksReader marks;
    ContextMenuProvider contextMenu;
    std::function<void(const std::string&)> onShow;
    int redraws = 0;

private:
    std::vector<std::string> files_;
    int index_ = -1;
};

// A side model that counts its undos and redos and reports steps on demand.
class FakeSide final : public SideHistory {
public:
    void setOnStep(std::function<void()> callback) override { onStep = std::move(callback); }
    void undo() override { log.push_back(name + " undo"); }
    void redo() override { log.push_back(name + " redo"); }
    void step() {
        if (onStep) onStep();
    }

    FakeSide(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onStep;
};

// A main-thread dispatcher on a clock the test moves: delayed tasks run when the test advances
// past their time, in time order, without real waiting.
class ClockDispatcher final : public platform::Dispatcher {
public:
    ~ClockDispatcher() override { close(); }
    void post(Task task) override { main_.post(std::move(task)); }
    platform::Subscription postAfter(std::chrono::milliseconds delay, Task task) override {
        return main_.postAfter(delay, std::move(task));
    }
    bool isMainThread() const override { return main_.isMainThread(); }

    // Runs everything due up to now + `by`, moving the clock to each task's time as it runs.
    void advance(std::chrono::milliseconds by) { main_.advance(by); }
    void runPending() { main_.runPending(); }
    std::size_t waiting() const { return main_.pendingCount(); }

private:
    platform::ManualDispatcher main_{platform::ManualDispatcher::Time::manual};
};

}  // namespace corvane::testing
