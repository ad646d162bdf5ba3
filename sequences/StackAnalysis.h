// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CameraBodies.h"
#include "clock-sync/SceneComparing.h"
#include "photo-info/PhotoDetails.h"
#include "sequences/BracketTag.h"
#include "sequences/PhotoStack.h"
#include "sequences/SequenceShot.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// What earlier analyses of the folder learnt about files that have not changed since: the maker-note
// tag of a file and the scene answers of a pair of files, keyed by file stamps (path, size and
// modification time), so a replaced file is asked again. Shared between the stack model and its
// analysis tasks (an analysis being cancelled may still run beside the next one); one lock guards it.
// A remembered "nothing" is told apart from a key never remembered.
class StackMemo {
public:
    std::optional<std::optional<BracketTag>> tag(const std::string& stamp) const;
    void rememberTag(const std::string& stamp, std::optional<BracketTag> tag);
    std::optional<std::optional<EdgeAlignment::Shift>> shift(const std::string& pair) const;
    void rememberShift(const std::string& pair, std::optional<EdgeAlignment::Shift> shift);
    std::optional<std::optional<float>> distance(const std::string& pair) const;
    void rememberDistance(const std::string& pair, std::optional<float> distance);

private:
    mutable std::mutex lock_;
    std::map<std::string, std::optional<BracketTag>> tags_;               // guarded by lock_
    std::map<std::string, std::optional<EdgeAlignment::Shift>> shifts_;   // guarded by lock_
    std::map<std::string, std::optional<float>> distances_;               // guarded by lock_
};

// A scene comparer that answers distances and shifts from the memo first and remembers what its base
// answers, unless the task was cancelled meanwhile (the answer may then be incomplete). Overlaps are
// passed through. Shot ids index `stamps`.
class RememberedScenes final : public SceneComparing {
public:
    RememberedScenes(SceneComparing& base, std::shared_ptr<StackMemo> memo, std::vector<std::string> stamps);

    std::optional<float> distance(int i, int j) override;
    std::optional<double> overlap(int i, int j) override;
    std::optional<EdgeAlignment::Shift> shift(int i, int j) override;

private:
    std::string pairKey(int i, int j) const;

    SceneComparing& base_;
    std::shared_ptr<StackMemo> memo_;
    std::vector<std::string> stamps_;
};

// One photo of the shown folder as the analysis takes it: its file and its details, when read.
struct StackEntry {
    std::string file;
    std::optional<PhotoDetails> details;

    bool operator==(const StackEntry&) const = default;
};

// Turns a snapshot of the shown folder into its detected stacks: brackets, and panoramas when a
// scene source is given. A function of its arguments, meant for a background task; it checks the
// calling task's cancellation and answers no stacks once cancelled. The user's edits are laid over
// the result by the stack model.
namespace StackAnalysis {

using TagReader = std::function<std::optional<BracketTag>(const std::string& file)>;
// The comparer of a file list (a shot id is the index of its file); nothing when none can be had.
using SceneSource = std::function<std::shared_ptr<SceneComparing>(const std::vector<std::string>& files)>;

// Seconds between 1970-01-01 and 2001-01-01, the origin of the analysis's time scale.
inline constexpr double referenceDate = 978307200.0;

// "path|size|modified": the standardized path, the size in bytes (-1 unknown) and the modification
// time in seconds since 2001 (0 unknown).
std::string stamp(const StackEntry& entry);

// The fraction of a second a sub-second text stands for ("07" → 0.07); 0 for an empty text or one
// that is not all digits.
double subsecondFraction(const std::optional<std::string>& text);

// The shot of one entry (its position is its id); nothing without details or capture date. The tag
// is read only for primary (RAW) files, at most once per stamp through the memo.
std::optional<SequenceShot> shot(int id, const StackEntry& entry, const std::string& stamp, const CameraBodies& bodies,
                                 const TagReader& readTag, StackMemo& memo);

// `files` is the folder's whole file list (twins included); `entries` the photos analysed, a shot id
// being an entry's position. `scenes` is given only when panoramas are on.
std::vector<PhotoStack> analyze(const std::vector<StackEntry>& entries, const CameraBodies& bodies, const TagReader& readTag,
                                const std::vector<std::string>& files, const SceneSource& scenes,
                                const std::shared_ptr<StackMemo>& memo);

}  // namespace StackAnalysis
}  // namespace corvane
