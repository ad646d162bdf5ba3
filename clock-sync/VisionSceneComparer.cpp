// SPDX-License-Identifier: LicenseRef-Proprietary
#include "clock-sync/VisionSceneComparer.h"

#include "MediaPreview/PreviewDecoding.h"
#include "clock-sync/ParallelWork.h"
#include "clock-sync/TaskCancellation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace corvane {

namespace {

// The most decoded images kept in images_; beyond it the least recently used one is dropped.
constexpr std::size_t heldImages = 16;
// Long side of the grey image an edge map is made from.
constexpr int edgeMapSide = 128;

// The centre of the image, 1 / zoom of each side, the rectangle widened to whole pixels.
std::optional<platform::Image> centre(const platform::Image& image, double zoom) {
    const double w = image.width(), h = image.height();
    // Example: w = 385, zoom 2: x = 96.25 and x + w / zoom = 288.75, so the cut runs from 96 to
    // 289, 193 pixels wide.
    const double x = (w - w / zoom) / 2, y = (h - h / zoom) / 2;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = static_cast<int>(std::ceil(x + w / zoom)), y1 = static_cast<int>(std::ceil(y + h / zoom));
    // Clipping to the image keeps the copy inside its rows whatever the zoom.
    const int cw = std::min(x1, image.width()) - std::max(x0, 0), ch = std::min(y1, image.height()) - std::max(y0, 0);
    if (cw <= 0 || ch <= 0) return std::nullopt;
    platform::Image out = platform::Image::allocate(cw, ch, image.opaque());
    if (out.isNull()) return std::nullopt;
    for (int row = 0; row < ch; ++row) {
        // Four bytes per pixel, one copy per row starting at the cut's left edge.
        std::memcpy(out.row(row), image.row(std::max(y0, 0) + row) + 4 * std::max(x0, 0), static_cast<std::size_t>(cw) * 4);
    }
    return out;
}

}  // namespace

VisionSceneComparer::VisionSceneComparer(ImageLoader image, std::map<int, double> focal35, std::shared_ptr<const SceneDescriptor> descriptor)
    : image_(std::move(image)), descriptor_(std::move(descriptor)), focal35_(std::move(focal35)) {}

// Zoomed prints and maps are keyed by their factor, so a new focal length that changes the pairing
// leads to new keys; old entries stay.
void VisionSceneComparer::addFocal35(const std::map<int, double>& focal35) {
    std::lock_guard guard(lock_);
    for (const auto& [index, focal] : focal35) focal35_[index] = focal;
}

void VisionSceneComparer::clearImages() {
    std::lock_guard guard(lock_);
    images_.clear();
    recent_.clear();
}

std::int64_t VisionSceneComparer::printCount() const {
    std::lock_guard guard(lock_);
    return printCount_;
}

std::size_t VisionSceneComparer::imageCount() const {
    std::lock_guard guard(lock_);
    return images_.size();
}

std::string VisionSceneComparer::cacheKey(int index, double zoom) {
    std::string key = std::to_string(index);
    if (zoom == 1) return key;
    char digits[32];
    // to_chars writes the shortest text that reads back as the same double, so equal factors give
    // equal keys.
    const auto end = std::to_chars(digits, digits + sizeof digits, zoom).ptr;  // shortest round trip
    std::string z(digits, end);
    // A whole factor such as 2 is written as "2" and gets ".0"; text that already has a point or
    // an exponent is left as it is.
    if (z.find_first_of(".e") == std::string::npos) z += ".0";
    return key + "@" + z;
}

std::optional<VisionSceneComparer::Zoom> VisionSceneComparer::zoom(int a, int b) const {
    double fa = 0, fb = 0;
    {
        std::lock_guard guard(lock_);
        const auto ia = focal35_.find(a), ib = focal35_.find(b);
        if (ia == focal35_.end() || ib == focal35_.end()) return std::nullopt;
        fa = ia->second;
        fb = ib->second;
    }
    // Written as !(f > 0) so that NaN is rejected along with zero and negatives.
    if (!(fa > 0) || !(fb > 0)) return std::nullopt;
    const double ratio = std::max(fa, fb) / std::min(fa, fb);
    if (ratio < 1.6) return std::nullopt;
    // The ratio snaps down to the nearest step: 24 mm against 70 mm is 2.92, giving factor 2; a
    // ratio of 10 gives 8.
    const double factor = ratio >= 8 ? 8 : ratio >= 6 ? 6 : ratio >= 4 ? 4 : ratio >= 3 ? 3 : ratio >= 2 ? 2 : 1.6;
    // The shorter focal length is the wide shot, whose centre is cut.
    return fa < fb ? Zoom{a, b, factor} : Zoom{b, a, factor};
}

// A repeated index is first removed from recent_, so it holds each index once; the front is the
// least recently used.
void VisionSceneComparer::remember(int index, const platform::Image& image) {
    images_[index] = image;
    recent_.remove(index);
    recent_.push_back(index);
    while (recent_.size() > heldImages) {
        images_.erase(recent_.front());
        recent_.pop_front();
    }
}

// A hit moves the index to the back of recent_.
std::optional<platform::Image> VisionSceneComparer::loadImage(int index, double zoom) {
    std::optional<platform::Image> image;
    {
        std::lock_guard guard(lock_);
        if (const auto found = images_.find(index); found != images_.end()) {
            image = found->second;
            recent_.remove(index);
            recent_.push_back(index);
        }
    }
    if (!image) {
        // The loader runs without the lock; two threads missing the same index may both load it,
        // and the later one replaces the first.
        image = image_ ? image_(index) : std::nullopt;
        if (!image || image->isNull()) return std::nullopt;  // nothing is remembered: tried again next time
        std::lock_guard guard(lock_);
        remember(index, *image);
    }
    // The centre is cut anew on each call; only the full image is held.
    if (zoom > 1) return centre(*image, zoom);
    return image;
}

std::optional<ScenePrint> VisionSceneComparer::featurePrint(int index, double zoom) {
    const std::string key = cacheKey(index, zoom);
    {
        std::lock_guard guard(lock_);
        if (const auto found = prints_.find(key); found != prints_.end()) return found->second;
        if (failed_.count(key)) return std::nullopt;
    }
    std::optional<ScenePrint> print;
    // A load that fails and a descriptor that gives nothing both end in failed_, so that key is
    // never tried again.
    if (const auto image = loadImage(index, zoom)) print = descriptor_->print(*image);
    std::lock_guard guard(lock_);
    if (!print) {
        failed_.insert(key);
        return std::nullopt;
    }
    // Two threads may make the same key at once; the last write wins and each counts in
    // printCount_.
    prints_[key] = *print;
    ++printCount_;
    return print;
}

// Unlike prints, failures are not recorded: a failing load or conversion is tried again on each
// call.
std::optional<GrayImage> VisionSceneComparer::edgeMap(int index, double zoom) {
    const std::string key = cacheKey(index, zoom);
    {
        std::lock_guard guard(lock_);
        if (const auto found = edgeMaps_.find(key); found != edgeMaps_.end()) return found->second;
    }
    const auto image = loadImage(index, zoom);
    if (!image) return std::nullopt;
    const auto grey = GrayImage::fromImage(*image, edgeMapSide);
    if (!grey) return std::nullopt;
    GrayImage map = EdgeAlignment::edgeMap(*grey);
    std::lock_guard guard(lock_);
    edgeMaps_[key] = map;
    return map;
}

std::optional<float> VisionSceneComparer::distance(int a, int b) {
    if (TaskCancellation::isCancelled()) return std::nullopt;
    // Without both zoom-1 prints there is no answer, even when a zoomed pair could be made.
    const auto pa = featurePrint(a, 1), pb = featurePrint(b, 1);
    if (!pa || !pb) return std::nullopt;
    std::optional<float> d = descriptor_->distance(*pa, *pb);
    // For a telephoto/wide pair the smaller of the plain and the zoomed distance wins: plain 0.9
    // and zoomed 0.4 give 0.4.
    if (const auto z = zoom(a, b)) {
        const auto wide = featurePrint(z->wide, z->factor), narrow = featurePrint(z->narrow, 1);
        if (wide && narrow) {
            // A missing zoomed distance becomes infinity, so it can never lower d.
            const float dz = descriptor_->distance(*wide, *narrow).value_or(std::numeric_limits<float>::infinity());
            d = std::min(d.value_or(std::numeric_limits<float>::infinity()), dz);
        }
    }
    // Infinity also arises when the plain distance is missing and the zoomed one is not made.
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return d;
}

std::optional<double> VisionSceneComparer::overlap(int a, int b) {
    if (TaskCancellation::isCancelled()) return std::nullopt;
    std::optional<GrayImage> first, second;
    // With a pairing only the zoomed maps are compared, never the plain ones.
    if (const auto z = zoom(a, b)) {
        first = edgeMap(z->wide, z->factor);
        second = edgeMap(z->narrow, 1);
    } else {
        first = edgeMap(a, 1);
        second = edgeMap(b, 1);
    }
    if (!first || !second) return std::nullopt;
    return EdgeAlignment::overlap(*first, *second, EdgeAlignment::overlapScales);
}

std::optional<EdgeAlignment::Shift> VisionSceneComparer::shift(int a, int b) {
    if (TaskCancellation::isCancelled()) return std::nullopt;
    const auto first = edgeMap(a, 1), second = edgeMap(b, 1);
    // Shift is always taken at zoom 1; maps of different sizes, as from different aspect ratios,
    // give nothing.
    if (!first || !second || first->width != second->width || first->height != second->height) return std::nullopt;
    return EdgeAlignment::shift(*first, *second);
}

void VisionSceneComparer::prepare(const std::vector<int>& ids) {
    std::vector<int> missing;
    {
        std::lock_guard guard(lock_);
        std::set<int> seen;
        for (const int id : ids) {
            const std::string key = cacheKey(id, 1);
            // Duplicates and ids that already have a print or a recorded failure are skipped.
            if (seen.insert(id).second && !prints_.count(key) && !failed_.count(key)) missing.push_back(id);
        }
    }
    // Straight from the loader, not through the held images: a few hundred photos would only
    // push each other out of the 16.
    ParallelWork::forEach(missing.size(), [&](std::size_t k) {
        // Cancellation is checked once per photo, before its load.
        if (TaskCancellation::isCancelled()) return;
        const int id = missing[k];
        const auto image = image_ ? image_(id) : std::nullopt;
        if (!image || image->isNull()) return;  // featurePrint tries again and records the failure
        auto print = descriptor_->print(*image);
        std::lock_guard guard(lock_);
        const std::string key = cacheKey(id, 1);
        if (!print) {
            failed_.insert(key);
        } else if (!prints_.count(key)) {
            prints_[key] = std::move(*print);
            ++printCount_;
        }
    });
}

VisionSceneComparer::ImageLoader scenePreviewLoader(std::vector<std::string> files, std::shared_ptr<const PreviewDecoding> decoder) {
    return [files = std::move(files), decoder = std::move(decoder)](int index) -> std::optional<platform::Image> {
        // The lambda owns the moved file list and decoder.
        if (index < 0 || static_cast<std::size_t>(index) >= files.size() || !decoder) return std::nullopt;
        auto decoded = decoder->decode(files[static_cast<std::size_t>(index)], PreviewLevel::thumbnail(384));
        if (!decoded || decoded->image.isNull()) return std::nullopt;
        return decoded->image;
    };
}

}  // namespace corvane
