// SPDX-License-Identifier: LicenseRef-Proprietary
#include "sequences/StackAnalysis.h"

#include "clock-sync/TaskCancellation.h"
#include "clock-sync/VisionSceneComparer.h"
#include "platform/Paths.h"
#include "sequences/PanoramaDetector.h"
#include "sequences/SequenceDetector.h"
#include "sequences/SiblingGroups.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

namespace corvane {

namespace {

template <typename Map>
auto lookup(std::mutex& lock, const Map& map, const std::string& key) -> std::optional<typename Map::mapped_type> {
    std::lock_guard guard(lock);
    const auto found = map.find(key);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

double secondsSince2001(platform::TimePoint time) {
    // Moves the time onto the analysis's scale by subtracting referenceDate from the seconds since
    // the clock's epoch.
    return std::chrono::duration<double>(time.time_since_epoch()).count() - StackAnalysis::referenceDate;
}

}  // namespace

std::optional<std::optional<BracketTag>> StackMemo::tag(const std::string& stamp) const { return lookup(lock_, tags_, stamp); }
void StackMemo::rememberTag(const std::string& stamp, std::optional<BracketTag> tag) {
    std::lock_guard guard(lock_);
    tags_[stamp] = tag;
}
std::optional<std::optional<EdgeAlignment::Shift>> StackMemo::shift(const std::string& pair) const { return lookup(lock_, shifts_, pair); }
void StackMemo::rememberShift(const std::string& pair, std::optional<EdgeAlignment::Shift> shift) {
    std::lock_guard guard(lock_);
    shifts_[pair] = shift;
}
std::optional<std::optional<float>> StackMemo::distance(const std::string& pair) const { return lookup(lock_, distances_, pair); }
void StackMemo::rememberDistance(const std::string& pair, std::optional<float> distance) {
    std::lock_guard guard(lock_);
    distances_[pair] = distance;
}

RememberedScenes::RememberedScenes(SceneComparing& base, std::shared_ptr<StackMemo> memo, std::vector<std::string> stamps)
    : base_(base), memo_(std::move(memo)), stamps_(std::move(stamps)) {}

// Stamps are joined by a newline in argument order, so (i, j) and (j, i) are separate entries;
// at() throws for an id outside `stamps`.
std::string RememberedScenes::pairKey(int i, int j) const {
    return stamps_.at(static_cast<std::size_t>(i)) + "\n" + stamps_.at(static_cast<std::size_t>(j));
}

std::optional<float> RememberedScenes::distance(int i, int j) {
    const std::string key = pairKey(i, j);
    // A hit returns even a remembered nullopt without asking the base again.
    if (const auto known = memo_->distance(key)) return *known;
    const auto answer = base_.distance(i, j);
    // An answer produced while the task was being cancelled is still returned but is not stored.
    if (!TaskCancellation::isCancelled()) memo_->rememberDistance(key, answer);
    return answer;
}

// Overlaps are neither looked up in the memo nor stored in it.
std::optional<double> RememberedScenes::overlap(int i, int j) { return base_.overlap(i, j); }

std::optional<EdgeAlignment::Shift> RememberedScenes::shift(int i, int j) {
    const std::string key = pairKey(i, j);
    if (const auto known = memo_->shift(key)) return *known;
    const auto answer = base_.shift(i, j);
    if (!TaskCancellation::isCancelled()) memo_->rememberShift(key, answer);
    return answer;
}

namespace StackAnalysis {

std::string stamp(const StackEntry& entry) {
    const auto& d = entry.details;
    // The size falls back to -1 when the details or the file size are missing; the modified time
    // falls back to "0", written with six decimals, e.g. "/p/a.ARW|2048|12.500000".
    const long long size = d && d->fileSize ? static_cast<long long>(*d->fileSize) : -1;
    char modified[64] = "0";
    if (d && d->modified) std::snprintf(modified, sizeof modified, "%.6f", secondsSince2001(*d->modified));
    return platform::Paths::standardize(entry.file) + "|" + std::to_string(size) + "|" + modified;
}

double subsecondFraction(const std::optional<std::string>& text) {
    // Only digits are accepted: "07" becomes stod("0.07") = 0.07, and "7" becomes 0.7.
    if (!text || text->empty() || !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    try {
        return std::stod("0." + *text);
    } catch (...) {
        // Any exception from stod also counts as no fraction.
        return 0;
    }
}

std::optional<SequenceShot> shot(int id, const StackEntry& entry, const std::string& stamp, const CameraBodies& bodies,
                                 const TagReader& readTag, StackMemo& memo) {
    const auto& d = entry.details;
    if (!d || !d->captureDate) return std::nullopt;
    SequenceShot shot;
    shot.id = id;
    // The body key is the serial, else the model, else empty; shots with neither all share the
    // empty key.
    shot.body = d->cameraSerial ? *d->cameraSerial : d->model ? *d->model : std::string();
    // The time is the capture time on the 2001 scale plus the body's clock offset plus the
    // sub-second fraction, so shots within one second still order correctly.
    shot.time = secondsSince2001(*d->captureDate) + bodies.clockOffset(d->cameraSerial, d->model) +
                subsecondFraction(d->subseconds);
    // Maker notes are read from the RAW files only; the JPEG family never carries the brackets we read.
    if (!leadsNoTwinGroup(entry.file) && readTag) {
        if (const auto known = memo.tag(stamp)) {
            shot.bracket = *known;
        } else {
            shot.bracket = readTag(entry.file);
            // Missing tags are remembered too, so a RAW without a readable tag is not read again
            // while its stamp is unchanged.
            memo.rememberTag(stamp, shot.bracket);
        }
    }
    // Converts each 64-bit EXIF value with a plain static_cast to int; an absent value stays
    // absent.
    auto narrow = [](const std::optional<std::int64_t>& v) { return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt; };
    shot.exposureTime = d->exposureTime;
    shot.fNumber = d->fNumber;
    shot.iso = narrow(d->iso);
    shot.bias = d->exposureBias;
    shot.focalLength = d->focalLength;
    shot.whiteBalance = narrow(d->whiteBalance);
    shot.lens = d->lens;
    shot.exposureProgram = narrow(d->exposureProgram);
    shot.exposureMode = narrow(d->exposureMode);
    shot.orientation = narrow(d->orientation);
    return shot;
}

std::vector<PhotoStack> analyze(const std::vector<StackEntry>& entries, const CameraBodies& bodies, const TagReader& readTag,
                                const std::vector<std::string>& files, const SceneSource& scenes,
                                const std::shared_ptr<StackMemo>& memo) {
    std::vector<std::string> stamps;
    stamps.reserve(entries.size());
    // One stamp is made per entry, so index i of `stamps` belongs to shot id i; RememberedScenes
    // relies on this.
    for (const auto& entry : entries) stamps.push_back(stamp(entry));

    std::vector<SequenceShot> shots;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Cancellation is checked before each entry, because tag reading may touch the disk.
        if (TaskCancellation::isCancelled()) return {};
        if (auto s = shot(static_cast<int>(i), entries[i], stamps[i], bodies, readTag, *memo)) shots.push_back(std::move(*s));
    }
    if (TaskCancellation::isCancelled()) return {};

    // Brackets come first, and their members are then passed as `used` so that a frame never lands
    // in both a bracket and a panorama.
    std::vector<DetectedSequence> sequences = SequenceDetector::detect(shots);
    if (scenes) {
        std::set<int> used;
        for (const auto& bracket : sequences) used.insert(bracket.members.begin(), bracket.members.end());
        // Pictures are decoded and compared only when the metadata leaves panorama candidates.
        if (!PanoramaDetector::candidateRuns(shots, used).empty()) {
            std::vector<std::string> urls;
            urls.reserve(entries.size());
            // Every entry's file is passed, even one without a shot, so that a shot id indexes
            // this list.
            for (const auto& entry : entries) urls.push_back(entry.file);
            if (const auto comparer = scenes(urls)) {
                RememberedScenes remembered(*comparer, memo, stamps);
                auto panoramas = PanoramaDetector::detect(shots, used, remembered);
                sequences.insert(sequences.end(), panoramas.begin(), panoramas.end());
                // The decoded images of a vision comparer are cleared once panorama detection has
                // finished with them.
                if (auto* vision = dynamic_cast<VisionSceneComparer*>(comparer.get())) vision->clearImages();
            }
        }
    }
    if (TaskCancellation::isCancelled()) return {};

    // Sorting by first member id puts stacks in entry order, and the stable sort keeps a bracket
    // ahead of a panorama that starts on the same shot.
    std::stable_sort(sequences.begin(), sequences.end(),
                     [](const DetectedSequence& a, const DetectedSequence& b) { return a.members.front() < b.members.front(); });

    const auto twins = siblingGroups(files);
    std::vector<PhotoStack> stacks;
    stacks.reserve(sequences.size());
    for (const auto& sequence : sequences) {
        PhotoStack stack;
        stack.kind = sequence.kind;
        stack.origin = sequence.confidence == SequenceConfidence::certain ? PhotoStack::Origin::certain : PhotoStack::Origin::probable;
        for (const int member : sequence.members) {
            const std::string& frame = entries[static_cast<std::size_t>(member)].file;
            stack.frames.push_back(frame);
            const auto group = twins.find(frame);
            // A frame that is not a group's primary, such as a JPEG whose RAW twin is listed, adds
            // only itself.
            if (group == twins.end()) {
                stack.members.push_back(frame);
            } else {
                stack.members.insert(stack.members.end(), group->second.begin(), group->second.end());
            }
        }
        const std::string& coverFile = entries[static_cast<std::size_t>(sequence.cover)].file;
        const bool coverIsFrame = std::find(stack.frames.begin(), stack.frames.end(), coverFile) != stack.frames.end();
        // If the detector's cover is not among the frames, the middle frame is used instead: with
        // 5 frames, index 2.
        stack.cover = coverIsFrame ? coverFile : stack.frames[stack.frames.size() / 2];
        stacks.push_back(std::move(stack));
    }
    return stacks;
}

}  // namespace StackAnalysis
}  // namespace corvane
