// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/SceneComparers.h"

#include "MediaPreview/DecoderSettings.h"
#include "MediaPreview/PreviewDecoder.h"
#include "clock-sync/ClockEstimator.h"
#include "clock-sync/FolderFiles.h"

namespace corvane {

// A function-local static, created once on first use (thread-safe since C++11), that lives until
// the program exits.
SceneComparers& SceneComparers::shared() {
    static SceneComparers comparers;
    return comparers;
}

std::shared_ptr<VisionSceneComparer> SceneComparers::comparer(const std::vector<std::string>& files,
                                                              const std::map<int, double>& focal35) {
    // The fingerprint is computed before the lock is taken, which keeps the locked section short.
    const std::string key = fileListFingerprint(files);
    std::lock_guard guard(lock_);
    // With the same file list, the existing comparer and everything it has made are reused; an
    // empty focal map leaves it as it is.
    if (current_ && key == key_) {
        if (!focal35.empty()) current_->addFocal35(focal35);
        return current_;
    }
    auto decoder = std::make_shared<PreviewDecoder>(std::make_shared<DecoderSettings>(true));
    // Replaces the comparer for a new list; callers still holding the old shared_ptr keep it alive
    // until they drop it.
    current_ = std::make_shared<VisionSceneComparer>(scenePreviewLoader(files, decoder), focal35);
    key_ = key;
    return current_;
}

std::vector<ClockProposal> analyzeClocks(const std::vector<ClockShot>& shots, const std::map<int, double>& focal35,
                                         const std::vector<std::string>& files) {
    // This local shared_ptr keeps the comparer alive through propose, even if another thread swaps
    // in one for a different list.
    const auto comparer = SceneComparers::shared().comparer(files, focal35);
    const ClockEstimator estimator;  // its defaults are the application's settings
    auto proposals = ClockProposals::propose(shots, estimator, *comparer);
    comparer->clearImages();
    return proposals;
}

}  // namespace corvane
