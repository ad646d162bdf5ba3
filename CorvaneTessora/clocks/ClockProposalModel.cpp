// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/clocks/ClockProposalModel.h"

#include "CorvaneTessora/browsing/SignedDurationText.h"
#include "clock-sync/FolderFiles.h"
#include "platform/Dispatcher.h"
#include "platform/Paths.h"
#include "platform/TaskPool.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <unordered_map>

namespace corvane {

namespace {
// Seconds from 1970 to the reference date 2001-01-01 00:00:00 UTC, the origin of shot times.
constexpr double referenceDate = 978'307'200;

// Lower-cases byte by byte, passing each char through unsigned char so that bytes above 127 reach
// std::tolower as 128 to 255 instead of as negative values.
std::string lowerAscii(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// True only when the text after the last dot, in any letter case, is one of the listed extensions.
// A dot before the last slash belongs to a folder name, so "a.b/photo" has no extension and is not
// rendered. "IMG_1.JPG" gives "jpg" and is rendered; "IMG_1.CR3" is not.
bool isRendered(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    static const char* rendered[] = {"jpg", "jpeg", "heic", "heif", "tif", "tiff", "png"};
    const std::string ext = lowerAscii(path.substr(dot + 1));
    return std::find(std::begin(rendered), std::end(rendered), ext) != std::end(rendered);
}

// Follows the same dot and slash rule as isRendered: "x.y/IMG_1.CR3" becomes "x.y/IMG_1", and
// "x.y/IMG_1" comes back unchanged.
std::string withoutExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}
}  // namespace

// self_ is a heap slot pointing back at this model. Background tasks hold it only through a
// weak_ptr, so a task never keeps the model alive.
ClockProposalModel::ClockProposalModel(std::optional<ClockProposalStore> store, Analyzer analyzer,
                                       platform::Dispatcher& main, platform::TaskPool* pool, QObject* parent)
    : QObject(parent),
      store_(std::move(store)),
      analyzer_(std::move(analyzer)),
      main_(main),
      pool_(pool ? pool : &platform::TaskPool::background()),
      self_(std::make_shared<ClockProposalModel*>(this)) {}

// Cancelling lets a running analyzer stop early. Nulling the slot makes any result callback that
// still reaches it return instead of calling finish.
ClockProposalModel::~ClockProposalModel() {
    if (token_) token_->cancel();
    *self_ = nullptr;
}

// Groups files by lower-cased path without extension, and each group keeps the slot of its first
// file. A later non-rendered member replaces a rendered one. For ["a.JPG", "a.CR3", "b.png"],
// "a.CR3" takes the place of "a.JPG", giving ["a.CR3", "b.png"]. Between two non-rendered members
// of one group, the first stays.
std::vector<std::string> ClockProposalModel::primaryFiles(const std::vector<std::string>& files) {
    std::unordered_map<std::string, std::size_t> groups;  // lower-cased stem → index in `primaries`
    std::vector<std::string> primaries;
    for (const auto& file : files) {
        const auto [it, added] = groups.emplace(lowerAscii(withoutExtension(file)), primaries.size());
        if (added) {
            primaries.push_back(file);
        } else if (isRendered(primaries[it->second]) && !isRendered(file)) {
            primaries[it->second] = file;
        }
    }
    return primaries;
}

// Emits only on a real change, so repeated calls with the same value send no signal.
void ClockProposalModel::setAnalyzing(bool analyzing) {
    if (analyzing_ == analyzing) return;
    analyzing_ = analyzing;
    emit changed();
}

void ClockProposalModel::load(const std::string& folder, const std::vector<std::string>& files) {
    // Paths are compared after standardizing, but the file list must match exactly, including its
    // order.
    if (folder_ && platform::Paths::standardize(*folder_) == platform::Paths::standardize(folder) && files == files_)
        return;
    cancel();
    folder_ = folder;
    files_ = files;
    // With no store, the folder starts from an empty saved state.
    saved_ = store_ ? store_->read(folder) : ClockProposalStore::Saved{};
    dismissed_ = std::set<std::string>(saved_.dismissed.begin(), saved_.dismissed.end());
    proposals_.clear();
    // Saved proposals are reused only when they were computed for this exact file list. Otherwise
    // the list stays empty, and refresh starts a new analysis.
    if (saved_.files && *saved_.files == fileListFingerprint(files_))
        for (const auto& entry : saved_.proposals) proposals_.push_back(entry.proposal);
    bodies_.clear();
    emit changed();
}

void ClockProposalModel::refresh(const Details& details) {
    if (!folder_ || files_.empty()) return;
    // The position in this sorted list is the shot id. The same list goes to the analyzer and to
    // finish, so evidence ids map back to paths.
    std::vector<std::string> sorted = primaryFiles(files_);
    std::sort(sorted.begin(), sorted.end());

    std::vector<ClockShot> shots;
    std::map<int, double> focal35;
    std::map<std::string, ClockBody> counted;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const auto d = details(sorted[i]);
        // Photos whose details are not read yet, or that lack a body key or capture date, are
        // skipped. Their index stays reserved, so shot ids can have gaps.
        if (!d) continue;
        const auto key = CameraBodies::bodyKey(d->cameraSerial, d->model);
        if (!key || !d->captureDate) continue;
        const double seconds = std::chrono::duration<double>(d->captureDate->time_since_epoch()).count();
        // Time in seconds since the reference date, plus the subsecond part. A capture at
        // 978'307'260 s since 1970 gives 60.
        shots.push_back({int(i), *key, seconds - referenceDate + subsecondFraction(d->subseconds)});
        if (d->focalLength35) focal35[int(i)] = double(*d->focalLength35);
        // emplace keeps the details of the first counted photo of each body; later photos only
        // raise the count.
        auto [it, added] = counted.emplace(*key, ClockBody{*key, *d, 0});
        ++it->second.count;
    }
    std::vector<ClockBody> bodies;
    for (auto& [key, body] : counted) bodies.push_back(std::move(body));  // std::map: sorted by key
    if (bodies != bodies_) {
        bodies_ = std::move(bodies);
        emit changed();
    }

    const std::string fingerprint = fileListFingerprint(files_);
    // No analysis runs with fewer than two bodies, when a result for this exact list is already
    // saved, or while one is running (task_ is not 0).
    if (bodies_.size() < 2 || (saved_.files && *saved_.files == fingerprint) || task_ != 0) return;

    const std::uint64_t task = nextTask_++;
    task_ = task;
    token_ = CancellationToken();
    setAnalyzing(true);
    // Everything the task needs is captured by value, so the pool thread never reads the model's
    // members.
    std::weak_ptr<ClockProposalModel*> weak = self_;
    platform::Dispatcher::Handle main = main_.handle();
    pool_->submit([weak, main, task, token = *token_, analyzer = analyzer_, shots = std::move(shots),
                   focal35 = std::move(focal35), sorted, folder = *folder_, files = files_, fingerprint] {
        std::vector<ClockProposal> result;
        {
            // The scope makes the token the thread's cancellation token while the analyzer runs.
            TaskCancellation::Scope scope(&token);
            if (!token.isCancelled()) result = analyzer(shots, focal35, sorted);
        }
        if (token.isCancelled()) return;
        // finish runs on the main thread, and only when the model still exists.
        main.post([weak, task, folder, files, fingerprint, sorted, result = std::move(result)]() mutable {
            const auto self = weak.lock();
            if (!self || !*self) return;
            (*self)->finish(task, folder, files, fingerprint, sorted, std::move(result));
        });
    });
}

void ClockProposalModel::finish(std::uint64_t task, const std::string& folder, const std::vector<std::string>& files,
                                const std::string& fingerprint, const std::vector<std::string>& sorted,
                                std::vector<ClockProposal> result) {
    // Drops a result whose task was cancelled or replaced, or whose folder or file list has
    // changed since it started.
    if (task != task_ || !folder_ || *folder_ != folder || files_ != files) return;
    task_ = 0;
    token_.reset();
    analyzing_ = false;
    // Recording the fingerprint keeps refresh from starting the same analysis again.
    saved_.files = fingerprint;
    saved_.proposals.clear();
    for (const auto& proposal : result) {
        ClockProposalStore::Entry entry{proposal, {}};
        for (const auto& pair : proposal.estimate.evidence) {
            // Evidence ids outside the sorted list are dropped rather than mapped to a path.
            const auto within = [&sorted](int id) { return id >= 0 && std::size_t(id) < sorted.size(); };
            if (within(pair.reference) && within(pair.other))
                entry.pairs.push_back({sorted[std::size_t(pair.reference)], sorted[std::size_t(pair.other)]});
        }
        saved_.proposals.push_back(std::move(entry));
    }
    proposals_ = std::move(result);
    save(folder);
    emit changed();
}

// task_ = 0 makes a result that arrives later fail finish's task check. Proposals and bodies are
// kept.
void ClockProposalModel::cancel() {
    if (token_) token_->cancel();
    token_.reset();
    task_ = 0;
    setAnalyzing(false);
}

void ClockProposalModel::dismiss(const std::string& key) {
    // A key that is already dismissed changes nothing: no save and no signal. Without a loaded
    // folder, the dismissal is kept in memory only.
    if (!dismissed_.insert(key).second) return;
    saved_.dismissed.assign(dismissed_.begin(), dismissed_.end());
    if (folder_) save(*folder_);
    emit changed();
}

// The key is matched exactly, letter case included.
std::vector<std::pair<std::string, std::string>> ClockProposalModel::evidence(const std::string& key) const {
    const auto entry = std::find_if(saved_.proposals.begin(), saved_.proposals.end(),
                                    [&key](const auto& e) { return e.proposal.body == key; });
    if (entry == saved_.proposals.end()) return {};
    // The stored pairs name files of the analysed list, so they are withheld when that list
    // differs from the current one.
    if (!saved_.files || *saved_.files != fileListFingerprint(files_)) return {};
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : entry->pairs)
        if (pair.size() == 2) pairs.emplace_back(pair[0], pair[1]);
    return pairs;
}

void ClockProposalModel::save(const std::string& folder) {
    // The dismissals are copied into the saved state before every write, so each write carries the
    // current set.
    saved_.dismissed.assign(dismissed_.begin(), dismissed_.end());
    if (store_) store_->write(saved_, folder);
}

}  // namespace corvane
