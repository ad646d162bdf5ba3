// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QMenu>

#include <memory>

namespace corvane {

class CullController;

// The right-click menu of the grid and the viewer, built afresh for every click: "No Stars" and
// one to five stars, the five colour labels (each a toggle over the targets), "Pick", "Reject" and
// "Unflag"; "Align Time…" when exactly two photos are the targets and the shell installed the
// command; then the coordinator's stack items. Every item marks the controller's current targets
// through `CullController::apply` and does nothing once the controller is gone.
std::unique_ptr<QMenu> photoContextMenu(CullController& controller);

}  // namespace corvane
