// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

// The grid and the viewer as the level coordinator's tests fake them: lists, positions and the
// callbacks the coordinator installs, with counters of what it asked; and the rest a coordinator
// under test stands on.
#include "CorvaneTessora/LevelTargets.h"
#include "CorvaneTessora/TessoraSession.h"
#include "CorvaneTessora/browsing/BrowseModel.h"
#include "CorvaneTessora/browsing/SearchIndex.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"

#include <algorithm>
#include <memory>

namespace corvane::testing {

struct FakeGrid final : LevelGrid {
    std::vector<std::string> files_;
    std::int64_t selected_ = 0;
    std::set<std::int64_t> selection_;
    Callbacks callbacks;
    int focused = 0;
    const std::vector<std::string>& files() const override { return files_; }
    std::int64_t selected() const override { return selected_; }
    std::set<std::int64_t> selection() const override { return selection_; }
    void show(const PhotoFolder& folder, std::int64_t index, const std::vector<std::string>& keep) override {
        files_ = folder.files;
        selected_ = files_.empty() ? 0 : std::clamp<std::int64_t>(index, 0, std::int64_t(files_.size()) - 1);
        selection_ = {selected_};
        for (const auto& file : keep) {
            const auto it = std::find(files_.begin(), files_.end(), file);
            if (it != files_.end()) selection_.insert(it - files_.begin());
        }
    }
    void select(std::int64_t index) override {
        if (index < 0 || index >= std::int64_t(files_.size())) return;
        selected_ = index;
        selection_ = {index};
    }
    void focus() override { ++focused; }
    int reloads = 0;
    void reloadInPlace() override { ++reloads; }
    void install(Callbacks c) override { callbacks = std::move(c); }
};

struct FakeViewer final : LevelViewer {
    std::vector<std::string> files_;
    std::int64_t index_ = 0;
    bool actual = false;
    int shows = 0, reorders = 0;
    std::string folder_;
    Callbacks callbacks;
    const std::vector<std::string>& files() const override { return files_; }
    std::int64_t index() const override { return index_; }
    bool isShowing() const override { return !files_.empty(); }
    bool isActualSize() const override { return actual; }
    void leaveActualSize() override { actual = false; }
    void escape() override {
        if (actual) actual = false;
        else callbacks.onLeave();
    }
    bool reorder(const PhotoFolder& folder, std::int64_t index) override {
        auto a = folder.files, b = files_;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (folder.folder != folder_ || a != b) return false;
        files_ = folder.files;
        index_ = index;
        ++reorders;
        return true;
    }
    void show(const PhotoFolder& folder, std::int64_t index) override {
        folder_ = folder.folder;
        files_ = folder.files;
        index_ = index;
        ++shows;
    }
    int redraws = 0;
    void showCurrent() override { ++redraws; }
    int focused = 0;
    void focus() override { ++focused; }
    bool folderRemoved() const override { return false; }
    std::optional<std::string> folder() const override { return folder_; }
    void install(Callbacks c) override { callbacks = std::move(c); }
};

// The session, the fakes, the search index and the browse model a coordinator is built on, in the
// order they are made; a fixture adds the coordinator (and what it attaches) after them.
struct CoordinatorParts {
    platform::ManualDispatcher main;
    std::shared_ptr<platform::Settings> settings = platform::Settings::inMemory();
    TessoraSession session{main, settings};
    FakeGrid grid;
    FakeViewer viewer;
    SearchIndex index{main, [](const std::string&) { return std::optional<PhotoDetails>(); }, 20'000};
    BrowseModel browse;
};

}  // namespace corvane::testing
