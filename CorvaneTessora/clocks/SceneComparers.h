// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/ClockRecords.h"
#include "clock-sync/VisionSceneComparer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace corvane {

// The one scene comparer of the application's current file list, shared by the analyses that
// compare photos of a folder, so that prints and edge maps made for one serve the next while the
// file list is unchanged. Guarded by its own lock; callable from any thread.
class SceneComparers {
public:
    static SceneComparers& shared();

    // The comparer of this file list (a new one when the list changed), with these focal lengths
    // (photo index → 35 mm focal length) added.
    std::shared_ptr<VisionSceneComparer> comparer(const std::vector<std::string>& files,
                                                  const std::map<int, double>& focal35);

private:
    std::mutex lock_;
    std::string key_;                               // guarded by lock_
    std::shared_ptr<VisionSceneComparer> current_;  // guarded by lock_
};

// The application's clock analysis: the folder's shots estimated with the shared comparer of the
// file list; its decoded images are released afterwards, its prints and edge maps kept.
std::vector<ClockProposal> analyzeClocks(const std::vector<ClockShot>& shots, const std::map<int, double>& focal35,
                                         const std::vector<std::string>& files);

}  // namespace corvane
