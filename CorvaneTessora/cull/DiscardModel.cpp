// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/DiscardModel.h"

#include "CullCore/CullStore.h"
#include "CullCore/FileIdentity.h"
#include "MediaPreview/PhotoFolder.h"
#include "platform/Dispatcher.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "platform/TaskPool.h"
#include "platform/Unicode.h"
#include "platform/Uuid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <unordered_set>

namespace corvane {

namespace {

// Both ends of every move, source first: a→x and b→y give {a, x, b, y}. That way beforeMove and
// afterMove cover the file wherever it sits.
std::vector<std::string> movedFiles(const std::vector<DiscardMove>& moves) {
    std::vector<std::string> files;
    for (const DiscardMove& m : moves) {
        files.push_back(m.from);
        files.push_back(m.to);
    }
    return files;
}

// The places the moved files had before they were set aside.
std::vector<std::string> homePlaces(const std::vector<DiscardMove>& moves) {
    std::vector<std::string> home;
    home.reserve(moves.size());
    for (const DiscardMove& m : moves) home.push_back(m.from);
    return home;
}
// The overload replayNewest picks for a redo's Result: every move's source counts as home,
// whatever the result says.
std::vector<std::string> homePlaces(const std::vector<DiscardMove>& moves, const DiscardMover::Result&) {
    return homePlaces(moves);
}
// Those of a restore, but for the moves whose disk it did not find: their photos are still set
// aside, so a photo at such a place now is another disk's (another card mounted where theirs was)
// and gets no write owed to them.
std::vector<std::string> homePlaces(const std::vector<DiscardMove>& moves, const DiscardMover::Restored& restored) {
    // For example, with moves a→x and b→y and b→y unreachable, home is just {a}.
    std::unordered_set<std::string> away;
    for (const DiscardMove& m : restored.unreachable) away.insert(m.to);
    std::vector<std::string> home;
    for (const DiscardMove& m : moves)
        if (!away.contains(m.to)) home.push_back(m.from);
    return home;
}

// Each file that came back, from where it was set aside to its place.
std::vector<std::pair<std::string, std::string>> returns(const std::vector<DiscardMove>& moves) {
    // Each pair puts the set-aside place first and the home second; carryHome takes them in that
    // order.
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(moves.size());
    for (const DiscardMove& m : moves) pairs.emplace_back(m.to, m.from);
    return pairs;
}

// Only the file name is tested, so sidecars and other non-photo files in a group are skipped
// wherever this is used.
bool isPhotoFile(const std::string& path) { return PhotoFolder::isPhoto(platform::Paths::fileName(path)); }

// A rejected photo and the identity its file had when it was rejected, as the store holds them.
struct RejectToCheck {
    std::string path;
    std::optional<FileIdentity> identity;
};

// The file half of a plan, for a background thread: each reject still the file rejected (no stored
// identity counts as unverified, not as changed), grouped with its twins and sidecars. The store's
// keep test is left to the main thread, where the store lives.
DiscardModel::Plan lookUpRejects(const std::vector<RejectToCheck>& rejects) {
    DiscardModel::Plan plan;
    std::vector<std::string> kept;
    for (const RejectToCheck& reject : rejects) {
        // A file that can no longer be read (no identity now) is dropped, the same as one whose
        // identity differs.
        if (reject.identity) {
            const std::optional<FileIdentity> now = FileIdentity::ofFile(reject.path);
            if (!now || *now != *reject.identity) continue;  // changed since: not the file the user meant
        } else {
            // Such a reject still joins the plan, but prepare counts its group as unverified, and
            // offer then asks instead of applying a remembered choice.
            plan.unverified.insert(reject.path);
        }
        kept.push_back(reject.path);
        plan.paths.insert(reject.path);
    }
    // Every mark reads as empty here, so no group is dropped for a kept twin yet. That test runs
    // later on the main thread, in plan's continuation.
    plan.groups = discardGroups(kept, [](const std::string&) { return Marks::empty(); });
    return plan;
}

}  // namespace

// The mover is built without mounts or identify; setDisks adds them later.
DiscardModel::DiscardModel(CullStore& store, std::shared_ptr<DiscardJournal> journal, DiscardMover::Trash trash,
                           std::shared_ptr<platform::Settings> settings, platform::Dispatcher& main, EventLog* events,
                           QObject* parent)
    : QObject(parent),
      store_(store),
      mover_(std::make_shared<DiscardMover>(std::move(journal), std::move(trash))),
      settings_(std::move(settings)),
      main_(main),
      events_(events) {
    loadChoices();
    // Replaying runs as the first job of the chain, so moves, undos and restores asked for during
    // startup wait until the pending folders are known.
    if (!hasJournal()) return;
    enqueue([this](std::function<void()> finished) {
        auto mover = mover_;
        inBackground<std::vector<std::string>>(
            [mover] {
                std::vector<std::string> folders;
                // replay yields folder/moves pairs; a folder whose moves list is empty gets no
                // pending mark.
                for (const auto& [folder, moves] : mover->journal()->replay())
                    if (!moves.empty()) folders.push_back(folder);
                return folders;
            },
            [this, finished](std::vector<std::string> folders) {
                for (const std::string& folder : folders) setPending(folder, true);
                finished();
            });
    });
}

DiscardModel::~DiscardModel() = default;

void DiscardModel::setDisks(DiscardMover::Mounts mounts, DiscardMover::Identify identify) {
    // The new mover shares the old one's journal and trash. Background work already under way
    // copied mover_ earlier and finishes with the old mover.
    mover_ = std::make_shared<DiscardMover>(mover_->journal(), mover_->trash(), std::move(mounts), std::move(identify));
}

template <typename Result>
void DiscardModel::inBackground(std::function<Result()> work, std::function<void(Result)> then) {
    // The background task captures no this; only the continuation reaches the model, and only
    // while alive_ can still be locked, so a destroyed model drops late results.
    std::weak_ptr<int> alive = alive_;
    platform::Dispatcher::Handle main = main_.handle();
    platform::TaskPool::background().submit([work = std::move(work), then = std::move(then), alive, main] {
        // The result travels in a shared_ptr and is moved out once into then on the main thread.
        auto result = std::make_shared<Result>(work());
        main.post([then, result, alive] {
            if (alive.lock()) then(std::move(*result));
        });
    });
}

// --- choices ----------------------------------------------------------------------------------

void DiscardModel::loadChoices() {
    // Gives an empty map when the key is unset, the text does not parse or the value is not an
    // object.
    auto read = [this](std::string_view key) {
        std::map<std::string, DiscardChoice> map;
        const auto text = settings_->json(key);
        platform::Json::Value value;
        if (!text || !platform::Json::parse(*text, value) || !value.is_object()) return map;
        // A dictionary holding anything but texts is not ours: ignored whole.
        for (const auto& [folder, raw] : value.items())
            if (!raw.is_string()) return std::map<std::string, DiscardChoice>{};
        // A text that fromRaw does not know drops only its folder, while one non-text value
        // empties the whole map.
        for (const auto& [folder, raw] : value.items())
            if (const auto choice = fromRaw<DiscardChoice>(raw.get<std::string>())) map[folder] = *choice;
        return map;
    };
    remembered_ = read(rememberedKey);
    last_ = read(lastKey);
}

void DiscardModel::saveChoices() {
    // Each save rewrites both keys whole from the in-memory maps.
    auto write = [this](std::string_view key, const std::map<std::string, DiscardChoice>& map) {
        platform::Json::Value value = platform::Json::Value::object();
        for (const auto& [folder, choice] : map) value[folder] = std::string(toRaw(choice));
        (void)settings_->setJson(key, platform::Json::compact(value, false));  // a valid object always stores
    };
    write(rememberedKey, remembered_);
    write(lastKey, last_);
}

void DiscardModel::setRemembered(std::optional<DiscardChoice> choice, const std::string& folderGiven) {
    // The maps are keyed by standardized folder paths; a null choice forgets the folder.
    const std::string folder = platform::Paths::standardize(folderGiven);
    if (choice) remembered_[folder] = *choice;
    else remembered_.erase(folder);
    saveChoices();
    emit rememberedChanged();
}

// --- planning ---------------------------------------------------------------------------------

std::vector<std::string> DiscardModel::rejectedPaths(const Folder& folder) const {
    std::vector<std::string> paths;
    // The trailing slash keeps "/a" from matching "/ab/x". Root is special-cased so its prefix is
    // not "//".
    const std::string prefix = folder.path == "/" ? "/" : folder.path + "/";
    for (const std::string& path : store_.rejectedPaths()) {
        if (!path.starts_with(prefix)) continue;
        // Without subfolders only direct children pass: a reject at /a/b/c.jpg is skipped for
        // folder /a.
        if (!folder.includeSubfolders && platform::Paths::parent(path) != folder.path) continue;
        paths.push_back(path);
    }
    return paths;
}

void DiscardModel::plan(const Folder& folder, std::function<void(Plan)> done) {
    std::vector<RejectToCheck> rejects;
    // Stored identities are read here on the main thread, where the store lives; the files are
    // compared with them on the background thread.
    for (const std::string& path : rejectedPaths(folder)) rejects.push_back({path, store_.rejectIdentity(path)});
    // With no rejects, done runs at once, before plan returns, with an empty plan.
    if (rejects.empty()) {
        done({});
        return;
    }
    inBackground<Plan>([rejects = std::move(rejects)] { return lookUpRejects(rejects); },
                       [this, done = std::move(done)](Plan planned) {
                           // No group when a twin is kept in the store, as the store says now.
                           std::erase_if(planned.groups, [this](const DiscardGroup& group) {
                               return std::any_of(group.files.begin(), group.files.end(), [this](const std::string& file) {
                                   // Store lookups use the NFC form of the path; only photo files
                                   // are tested, so a sidecar never keeps a group.
                                   return isPhotoFile(file) && store_.marks(platform::Unicode::nfc(file)).isKept();
                               });
                           });
                           done(std::move(planned));
                       });
}

void DiscardModel::prepare(const Folder& folder, std::function<void(std::vector<DiscardGroup>, int)> done) {
    // prepare runs in this order: the caller's beforePlan hook, then plan, then dropKeptGroups in
    // the background, then the unverified count on the main thread.
    std::weak_ptr<int> alive = alive_;
    beforePlan([this, alive, folder, done = std::move(done)] {
        if (!alive.lock()) return;
        plan(folder, [this, done](Plan planned) {
            if (planned.groups.empty()) {
                done({}, 0);
                return;
            }
            // Shared so that both the background work and its continuation read the same plan.
            auto shared = std::make_shared<Plan>(std::move(planned));
            inBackground<std::vector<DiscardGroup>>(
                [shared] { return dropKeptGroups(shared->groups, shared->paths); },
                [shared, done](std::vector<DiscardGroup> groups) {
                    int unverified = 0;
                    for (const DiscardGroup& group : groups)
                        if (std::any_of(group.files.begin(), group.files.end(), [&](const std::string& file) {
                                // Both the standardized and the NFC forms are tried, since
                                // unverified holds reject paths as the store gave them. For
                                // example, three groups of which one holds an unverified file give
                                // 1.
                                return shared->unverified.contains(platform::Paths::standardize(file)) ||
                                       shared->unverified.contains(platform::Unicode::nfc(platform::Paths::standardize(file)));
                            }))
                            ++unverified;
                    done(std::move(groups), unverified);
                });
        });
    });
}

bool DiscardModel::mayNeedQuestion(const Folder& folder) const {
    // A quick test that touches no file: a remembered leave answers no at once; otherwise any
    // reject in the folder may need a question.
    if (const auto found = remembered_.find(folder.path); found != remembered_.end() && found->second == DiscardChoice::leave)
        return false;
    return !rejectedPaths(folder).empty();
}

void DiscardModel::needsQuestion(const Folder& folder, std::function<void(bool)> done) {
    if (!mayNeedQuestion(folder)) {
        done(false);
        return;
    }
    // Only the full plan tells whether any group survives the identity and keep tests.
    plan(folder, [done = std::move(done)](Plan planned) { done(!planned.groups.empty()); });
}

void DiscardModel::offer(const Folder& folder, std::function<void()> done) {
    std::weak_ptr<int> alive = alive_;
    prepare(folder, [this, alive, folder, done = std::move(done)](std::vector<DiscardGroup> groups, int unverified) {
        if (!alive.lock()) return;
        // If asking has stopped, nothing is moved and done runs, even with groups waiting.
        if (groups.empty() || !asking_) {
            done();
            return;
        }
        if (const auto found = remembered_.find(folder.path); found != remembered_.end()) {
            if (found->second == DiscardChoice::leave) {
                done();
                return;
            }
            // A remembered move is applied silently only when every group is verified. With one
            // unverified group the user is asked, with the remembered choice offered as previous.
            if (unverified == 0) {
                move(found->second, std::move(groups), folder.path, std::move(done));
                return;
            }
        }
        askAndMove(folder, std::move(groups), unverified, false, std::move(done));
    });
}

void DiscardModel::askAndMove(const Folder& folder, std::vector<DiscardGroup> groups, int unverified, bool manual,
                              std::function<void()> done) {
    // asking_ is checked again after ask returns, because the run can end while the question is
    // open.
    if (!asking_) {
        done();
        return;
    }
    DiscardQuestion question;
    question.count = static_cast<std::int64_t>(groups.size());
    question.folderName = platform::Paths::fileName(folder.path);
    // The remembered choice is preferred over the last answer as the one offered as previous.
    if (const auto found = remembered_.find(folder.path); found != remembered_.end()) question.previous = found->second;
    else if (const auto answered = last_.find(folder.path); answered != last_.end()) question.previous = answered->second;
    question.manual = manual;
    question.unverified = unverified;
    // Counts photo files only. A group with two photos, only one flagged reject, adds 2 to files
    // and 1 to rejectedFiles.
    for (const DiscardGroup& group : groups)
        for (const std::string& file : group.files) {
            if (!isPhotoFile(file)) continue;
            ++question.files;
            if (store_.marks(platform::Unicode::nfc(file)).flag == Flag::reject) ++question.rejectedFiles;
        }
    // Without an ask callback the default DiscardAnswer is taken as the answer.
    const DiscardAnswer answer = ask ? ask(question) : DiscardAnswer{};
    // Closed while the run ended with nobody to answer: no answer was given, and the question comes
    // again next time.
    if (!asking_) {
        done();
        return;
    }
    // The answer is always recorded as this folder's last; it becomes remembered only on request.
    // A leave answer is saved too, before returning.
    last_[folder.path] = answer.choice;
    if (answer.remember) remembered_[folder.path] = answer.choice;
    saveChoices();
    if (answer.remember) emit rememberedChanged();
    if (answer.choice == DiscardChoice::leave) {
        done();
        return;
    }
    move(answer.choice, std::move(groups), folder.path, std::move(done));
}

// The manual route always asks, even when a remembered choice exists, and it ignores a remembered
// leave; only an empty plan skips the question.
void DiscardModel::moveRejected(const Folder& folder, std::function<void()> done) {
    std::weak_ptr<int> alive = alive_;
    prepare(folder, [this, alive, folder, done = std::move(done)](std::vector<DiscardGroup> groups, int unverified) {
        if (!alive.lock()) return;
        if (groups.empty()) {
            done();
            return;
        }
        askAndMove(folder, std::move(groups), unverified, true, std::move(done));
    });
}

// --- the job chain ----------------------------------------------------------------------------

void DiscardModel::enqueue(Job job) {
    // running_ counts queued and running jobs together, and drops only when a job calls its
    // finished. A job must call finished exactly once: never stalls the chain and its waiters, and
    // twice starts an extra job.
    ++running_;
    jobs_.push_back(std::move(job));
    // While a job runs, this one waits; startNext picks it up when the current one finishes.
    if (!jobRunning_) startNext();
}

void DiscardModel::startNext() {
    if (jobs_.empty()) {
        jobRunning_ = false;
        // The waiters are moved out before any is called, so waits a waiter registers are not lost
        // or walked mid-loop.
        auto waiters = std::move(idleWaiters_);
        idleWaiters_.clear();
        for (auto& waiter : waiters) waiter();
        return;
    }
    jobRunning_ = true;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    std::weak_ptr<int> alive = alive_;
    // Each job starts from the event loop, so a job finishing inside its caller never nests the next.
    main_.post([this, alive, job = std::move(job)] {
        if (!alive.lock()) return;
        // If the model is gone, finished does nothing and the chain stops there.
        job([this, alive] {
            if (!alive.lock()) return;
            --running_;
            startNext();
        });
    });
}

void DiscardModel::stopAsking() { asking_ = false; }

void DiscardModel::waitUntilIdle(std::function<void()> done) {
    // With nothing queued or running, done runs at once; otherwise it runs when startNext finds
    // the queue empty.
    if (running_ == 0) {
        done();
        return;
    }
    idleWaiters_.push_back(std::move(done));
}

// --- moves, undo, redo, restore ---------------------------------------------------------------

void DiscardModel::move(DiscardChoice choice, std::vector<DiscardGroup> groups, const std::string& folder,
                        std::function<void()> done) {
    // Running the move as a job serializes it with undo, redo and restore. finished comes before
    // done, so the next job is already posted when the caller's done runs.
    enqueue([this, choice, groups = std::move(groups), folder, done = std::move(done)](std::function<void()> finished) mutable {
        runMove(choice, std::move(groups), folder, [finished, done] {
            finished();
            done();
        });
    });
}

void DiscardModel::runMove(DiscardChoice choice, std::vector<DiscardGroup> groups, std::string folder,
                           std::function<void()> finished) {
    std::vector<std::string> files;
    for (const DiscardGroup& group : groups) files.insert(files.end(), group.files.begin(), group.files.end());
    // Every choice but trash goes to the subfolder; both callers return before this on leave.
    const DiscardDestination destination = choice == DiscardChoice::trash ? DiscardDestination::trash
                                                                           : DiscardDestination::subfolder;
    std::weak_ptr<int> alive = alive_;
    // beforeMove and afterMove get every group file. afterMove gets them again as home places,
    // since the groups named them at their places in the folder.
    beforeMove(files, [this, alive, files, groups = std::move(groups), folder, destination, finished]() mutable {
        if (!alive.lock()) return;
        auto mover = mover_;
        inBackground<DiscardMover::Result>(
            [mover, groups = std::move(groups), destination, folder] { return mover->move(groups, destination, folder); },
            [this, alive, files, folder, finished](DiscardMover::Result result) {
                // The group files were named at their places in the folder: the photos among them
                // that did not move are still at home.
                afterMove(files, files, [this, alive, folder, finished, result = std::move(result)] {
                    if (!alive.lock()) return;
                    // A move that moved nothing leaves the undo and redo stacks and the pending
                    // folders untouched. A real move clears redo and marks the folder pending
                    // without asking the journal.
                    if (!result.batch.moves.empty()) {
                        undo_.push_back(result.batch);
                        redo_.clear();
                        lastMoved_ = platform::Paths::standardize(folder);
                        setPending(lastMoved_, true);
                        if (onStep_) onStep_();
                        onMoved(folder);
                    }
                    // Journal problems and failures are reported even when nothing moved; the
                    // stranded count goes with the failures.
                    reportJournalProblem(result.journalProblem);
                    if (!result.failures.empty()) reportFailures(result.failures, result.stranded.size());
                    finished();
                });
            });
    });
}

template <typename Outcome>
void DiscardModel::replayNewest(std::vector<DiscardBatch>& from,
                                std::function<Outcome(DiscardMover&, const DiscardBatch&)> step,
                                std::function<void(const Outcome&)> landed,
                                std::function<void(const DiscardBatch&, const Outcome&)> keep,
                                std::function<void(const Outcome&)> reportOutcome) {
    // from is undo_ or redo_, members that live as long as the model. The batch is taken when the
    // job starts, not when it is queued: with [A, B] on the stack, two quick calls take B, then A.
    // An empty stack just finishes.
    enqueue([this, &from, step, landed, keep, reportOutcome](std::function<void()> finished) {
        if (from.empty()) {
            finished();
            return;
        }
        DiscardBatch batch = std::move(from.back());
        from.pop_back();
        const std::vector<std::string> files = movedFiles(batch.moves);
        std::weak_ptr<int> alive = alive_;
        beforeMove(files, [this, alive, files, batch, step, landed, keep, reportOutcome, finished] {
            if (!alive.lock()) return;
            auto mover = mover_;
            inBackground<Outcome>(
                [mover, batch, step] { return step(*mover, batch); },
                [this, alive, files, batch, landed, keep, reportOutcome, finished](Outcome outcome) {
                    // landed runs right after the background step and before afterMove, so for an
                    // undo the marks come home before the sidecar writes are released.
                    landed(outcome);
                    // Taken before the outcome moves into the continuation.
                    const std::vector<std::string> home = homePlaces(batch.moves, outcome);
                    afterMove(files, home, [this, alive, batch, keep, reportOutcome, finished, outcome = std::move(outcome)] {
                        if (!alive.lock()) return;
                        // keep decides what lands on the other stack; the pending state is then
                        // read from the journal again before onMoved.
                        keep(batch, outcome);
                        refreshPending(batch.folder, [this, batch, finished, outcome, reportOutcome] {
                            onMoved(batch.folder);
                            reportJournalProblem(outcome.journalProblem);
                            reportOutcome(outcome);
                            finished();
                        });
                    });
                });
        });
    });
}

void DiscardModel::undo() {
    replayNewest<DiscardMover::Restored>(
        undo_,
        [](DiscardMover& mover, const DiscardBatch& batch) {
            // Each restore gets a fresh random id and the batch's own folder.
            return mover.restore(batch.moves, platform::Uuid::random(), batch.folder, true);
        },
        [this](const DiscardMover::Restored& restored) { store_.carryHome(returns(restored.restored)); },
        [this](const DiscardBatch& batch, const DiscardMover::Restored& restored) {
            // Only moves that actually came back become redoable: a batch of 3 with one
            // unreachable gives a redo batch of 2, and none at all gives no redo.
            DiscardBatch back = batch;
            back.moves = restored.restored;
            if (!back.moves.empty()) redo_.push_back(std::move(back));
        },
        [this](const DiscardMover::Restored& restored) { reportRestore(restored); });
}

void DiscardModel::redo() {
    replayNewest<DiscardMover::Result>(
        redo_, [](DiscardMover& mover, const DiscardBatch& batch) { return mover.redo(batch); },
        [](const DiscardMover::Result&) {},
        [this](const DiscardBatch&, const DiscardMover::Result& result) {
            // Redoing pushes the new batch onto undo but leaves the rest of redo in place.
            if (result.batch.moves.empty()) return;
            undo_.push_back(result.batch);
            lastMoved_ = platform::Paths::standardize(result.batch.folder);
        },
        [this](const DiscardMover::Result& result) {
            // A redo reports no stranded files; it passes 0.
            if (!result.failures.empty()) reportFailures(result.failures, 0);
        });
}

void DiscardModel::restoreMoved(const std::string& folderGiven, std::function<void()> done) {
    // Standardized so the folder matches the journal's and pending_'s keys.
    const std::string folder = platform::Paths::standardize(folderGiven);
    enqueue([this, folder, done = std::move(done)](std::function<void()> finishedJob) {
        auto finished = [finishedJob, done] {
            finishedJob();
            done();
        };
        // Without a journal there is nothing outstanding to bring back.
        if (!hasJournal()) {
            finished();
            return;
        }
        auto mover = mover_;
        std::weak_ptr<int> alive = alive_;
        inBackground<std::vector<DiscardMove>>([mover, folder] { return mover->outstanding(folder); },
            [this, alive, folder, mover, finished](std::vector<DiscardMove> moves) {
                if (moves.empty()) {
                    finished();
                    return;
                }
                // Both ends again, so the files are fenced both where they were set aside and at
                // home.
                const std::vector<std::string> files = movedFiles(moves);
                beforeMove(files, [this, alive, files, folder, mover, moves, finished] {
                    if (!alive.lock()) return;
                    inBackground<DiscardMover::Restored>(
                        [mover, moves, folder] { return mover->restore(moves, platform::Uuid::random(), folder, true); },
                        [this, alive, files, moves, folder, finished](DiscardMover::Restored restored) {
                            // The marks given where the photos were set aside come home with them
                            // before the sidecar writes are released, so their places get them.
                            store_.carryHome(returns(restored.restored));
                            const std::vector<std::string> home = homePlaces(moves, restored);
                            afterMove(files, home, [this, alive, folder, finished, restored = std::move(restored)] {
                                if (!alive.lock()) return;
                                // What came back, what is gone for good and what another program
                                // changed where it was set aside is no longer anything an undo
                                // could bring back.
                                std::unordered_set<std::string> back;
                                // For example, an undo batch with moves to x and y keeps only y
                                // once x came back, and is dropped when both did. Unreachable
                                // moves stay undoable.
                                for (const DiscardMove& m : restored.restored) back.insert(m.to);
                                for (const DiscardMove& m : restored.gone) back.insert(m.to);
                                for (const DiscardMove& m : restored.changed) back.insert(m.to);
                                for (DiscardBatch& batch : undo_)
                                    std::erase_if(batch.moves, [&](const DiscardMove& m) { return back.contains(m.to); });
                                std::erase_if(undo_, [](const DiscardBatch& batch) { return batch.moves.empty(); });
                                refreshPending(folder, [this, folder, finished, restored] {
                                    onMoved(folder);
                                    reportJournalProblem(restored.journalProblem);
                                    reportRestore(restored);
                                    finished();
                                });
                            });
                        });
                });
            });
    });
}

void DiscardModel::refreshPending(const std::string& folder, std::function<void()> done) {
    // Without a journal done runs at once and pending is left as it is.
    if (!hasJournal()) {
        done();
        return;
    }
    auto mover = mover_;
    // The outstanding moves are read from the journal in the background; pending is set from the
    // answer.
    inBackground<bool>([mover, folder] { return !mover->outstanding(folder).empty(); },
                       [this, folder, done](bool outstanding) {
                           setPending(folder, outstanding);
                           done();
                       });
}

std::optional<std::string> DiscardModel::lastMovedFolder() const {
    // Answers only while that folder still has moves pending, so a fully restored folder stops
    // being offered.
    if (lastMoved_.empty() || !pending_.contains(lastMoved_)) return std::nullopt;
    return lastMoved_;
}

void DiscardModel::setPending(const std::string& folder, bool pending) {
    // A signal goes out only on a real change: setting the same folder pending twice emits once.
    const bool changed = pending ? pending_.insert(folder).second : pending_.erase(folder) > 0;
    if (changed) emit pendingFoldersChanged();
}

}  // namespace corvane
