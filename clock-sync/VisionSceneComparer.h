// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "clock-sync/GrayImage.h"
#include "clock-sync/SceneComparing.h"
#include "clock-sync/SceneDescriptor.h"
#include "platform/Image.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

class PreviewDecoding;

// Answers the scene questions about the photos of one file list: how alike two scenes are (scene
// prints), how well their edges overlap and how one is shifted against the other. One comparer
// serves a whole folder analysis, asked tens of thousands of distances about a few hundred photos:
// it makes each photo's print and edge map once and keeps them, keeps at most 16 decoded images,
// and remembers photos whose print could not be made. Two photos taken at very different focal
// lengths are compared as the telephoto shot against the matching centre of the wide one.
//
// Shared between tasks: one lock guards every table and is held only around table reads and
// writes, never while an image loads or a print or edge map is made.
class VisionSceneComparer final : public SceneComparing {
public:
    // Loads the upright preview of photo i; nothing when it cannot. May be slow; called without the lock.
    using ImageLoader = std::function<std::optional<platform::Image>(int index)>;

    struct Zoom {
        int wide = 0;
        int narrow = 0;
        double factor = 1;
        friend bool operator==(const Zoom&, const Zoom&) = default;
    };

    VisionSceneComparer(ImageLoader image, std::map<int, double> focal35,
                        std::shared_ptr<const SceneDescriptor> descriptor = std::make_shared<GlobalSceneDescriptor>());

    // Merges focal lengths (photo index → 35 mm focal length), new values replacing old ones.
    void addFocal35(const std::map<int, double>& focal35);
    // Drops the decoded images; prints, failures and edge maps stay. Called after every analysis.
    void clearImages();

    std::int64_t printCount() const;
    std::size_t imageCount() const;

    std::optional<float> distance(int a, int b) override;
    std::optional<double> overlap(int a, int b) override;
    std::optional<EdgeAlignment::Shift> shift(int a, int b) override;
    // Makes the missing zoom-1 prints of these photos on all processors.
    void prepare(const std::vector<int>& ids) override;

    // The telephoto/wide pairing of two photos whose focal lengths differ by 1.6 times or more.
    std::optional<Zoom> zoom(int a, int b) const;
    // "12" at zoom 1, "12@2.0" or "12@1.6" otherwise.
    static std::string cacheKey(int index, double zoom);

    // The image of photo i, its centre cut to 1 / zoom of each side when zoom > 1.
    std::optional<platform::Image> loadImage(int index, double zoom);
    std::optional<ScenePrint> featurePrint(int index, double zoom);
    std::optional<GrayImage> edgeMap(int index, double zoom);

private:
    void remember(int index, const platform::Image& image);  // with the lock held

    const ImageLoader image_;
    const std::shared_ptr<const SceneDescriptor> descriptor_;

    mutable std::mutex lock_;
    std::map<int, double> focal35_;                          // guarded by lock_
    std::unordered_map<std::string, ScenePrint> prints_;     // guarded by lock_
    std::set<std::string> failed_;                           // guarded by lock_; never retried
    std::unordered_map<std::string, GrayImage> edgeMaps_;    // guarded by lock_
    std::unordered_map<int, platform::Image> images_;        // guarded by lock_; at most 16
    std::list<int> recent_;                                  // guarded by lock_; least recently used first
    std::int64_t printCount_ = 0;                            // guarded by lock_
};

// The image loader of a file list: photo i is file i decoded by `decoder` at 384 pixels (the
// thumbnail level), upright; nothing for an index outside the list or a file that does not decode.
VisionSceneComparer::ImageLoader scenePreviewLoader(std::vector<std::string> files, std::shared_ptr<const PreviewDecoding> decoder);

}  // namespace corvane
