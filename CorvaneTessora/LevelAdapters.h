// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/LevelTargets.h"

namespace corvane {

// Only declared: the adapters hold references, so this header needs no controller definitions.
class GridController;
class ViewerController;

// The grid controller as the coordinator drives it.
class GridAdapter final : public LevelGrid {
public:
    // Keeps a reference and owns nothing, so the grid controller must outlive the adapter.
    explicit GridAdapter(GridController& grid) : grid_(grid) {}
    const std::vector<std::string>& files() const override;
    std::int64_t selected() const override;
    std::set<std::int64_t> selection() const override;
    void show(const PhotoFolder& folder, std::int64_t index, const std::vector<std::string>& keep) override;
    void select(std::int64_t index) override;
    void focus() override;
    void reloadInPlace() override;
    void install(Callbacks callbacks) override;

private:
    GridController& grid_;
};

// The viewer controller as the coordinator drives it.
class ViewerAdapter final : public LevelViewer {
public:
    // Keeps a reference and owns nothing, so the viewer controller must outlive the adapter.
    explicit ViewerAdapter(ViewerController& viewer) : viewer_(viewer) {}
    const std::vector<std::string>& files() const override;
    std::int64_t index() const override;
    bool isShowing() const override;
    bool isActualSize() const override;
    void leaveActualSize() override;
    void escape() override;
    bool reorder(const PhotoFolder& folder, std::int64_t index) override;
    void show(const PhotoFolder& folder, std::int64_t index) override;
    void showCurrent() override;
    void focus() override;
    bool folderRemoved() const override;
    std::optional<std::string> folder() const override;
    void install(Callbacks callbacks) override;

private:
    // Every call of the adapter forwards to this controller.
    ViewerController& viewer_;
};

}  // namespace corvane
