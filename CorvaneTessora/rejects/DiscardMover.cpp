// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/rejects/DiscardMover.h"

#include "MediaPreview/PhotoFolder.h"
#include "platform/FileMoves.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Trash.h"
#include "platform/Unicode.h"
#include "platform/Uuid.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace corvane {

namespace {

using platform::Paths::fileName;
using platform::Paths::parent;
using platform::Status;

using platform::Files::exists;

Status errorAt(int code, const std::string& path) {
    return Status::failure("“" + path + "”: " + std::strerror(code), code);
}

std::string withoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name;
    return name.substr(0, dot);
}

platform::TimePoint now() { return platform::Clock::now(); }

// A path the journal cannot write down as it is: such a file is refused before it moves, since
// after a restart nothing could bring it back.
std::optional<std::string> unjournalable(const DiscardGroup& group, const std::string& folder) {
    if (!platform::Unicode::isValidUtf8(folder)) return folder;
    for (const std::string& file : group.files)
        if (!platform::Unicode::isValidUtf8(file)) return file;
    return std::nullopt;
}

std::string journalProblemText(const Status& status) { return status.message; }

// The journal's line of a move made, or about to be made.
DiscardJournal::Entry movedLine(const std::string& batch, const std::string& folder, const DiscardMove& m) {
    return {DiscardJournal::Entry::Kind::moved, batch, folder, m.from, m.to, *m.time, m.identity, m.trashInfo, m.mount, m.disk};
}

}  // namespace

DiscardMover::Trash DiscardMover::desktopTrash() {
    Trash trash;
    trash.move = [](const std::string& file, std::string& trashedPath) {
        return platform::Trash::moveToTrash(file, trashedPath);
    };
    trash.cameBack = [](const DiscardMove& m, bool tookOut) {
        if (m.trashInfo) platform::Trash::forgetEntry(m.to, *m.trashInfo);
        else if (tookOut) platform::Trash::forgetRestored(m.to, m.from);
    };
    trash.choose = [](const std::string& file, std::string& place, std::string& entry) {
        Status chosen = platform::Trash::choose(file, place);
        if (chosen.ok()) entry = platform::Trash::entryFor(file);
        return chosen;
    };
    trash.release = [](const std::string& place, const std::string& entry) { platform::Trash::release(place, entry); };
    trash.claim = [](const std::string& file, const std::string& place, const std::string& entry) {
        return platform::Trash::claim(file, place, entry);
    };
    trash.removeLeftovers = [](const std::string& trashedPath) { platform::Trash::removeLeftoverClaims(trashedPath); };
    return trash;
}

DiscardMover::DiscardMover(std::shared_ptr<DiscardJournal> journal, Trash trash, Mounts mounts, Identify identify)
    : journal_(std::move(journal)), trash_(std::move(trash)), mounts_(std::move(mounts)), identify_(std::move(identify)) {}

Status DiscardMover::moveOne(const std::string& from, const std::string& to) {
    return platform::FileMoves::moveNoReplace(from, to);
}

Status DiscardMover::trashOne(const std::string& from, std::string& to) {
    to.clear();
    if (!trash_.move) return errorAt(ENOTSUP, from);
    Status status = trash_.move(from, to);
    // A move whose place in the trash is unknown could never be brought back: it counts as failed.
    if (status.ok() && to.empty())
        return Status::failure("“" + from + "”: the Trash did not tell where the file went", ENOENT);
    return status;
}

std::optional<std::string> DiscardMover::journal(const std::vector<DiscardJournal::Entry>& entries) {
    if (!journal_ || entries.empty()) return std::nullopt;
    if (Status written = journal_->append(entries); !written.ok()) return journalProblemText(written);
    return std::nullopt;
}

Status DiscardMover::plan(const std::vector<std::string>& files, DiscardDestination destination,
                          const std::vector<std::string>* sameAs, std::vector<std::string>& targets,
                          std::vector<std::optional<std::string>>& entries, bool& ahead) {
    targets.clear();
    entries.assign(files.size(), std::nullopt);
    ahead = true;
    if (destination == DiscardDestination::subfolder) {
        if (sameAs) {
            targets = *sameAs;
            return Status::success();
        }
        const std::string discardFolder = platform::Paths::join(parent(files.front()), discardFolderName);
        if (Status made = platform::Files::createDirectories(discardFolder); !made.ok()) return made;
        targets = freeNames(files, discardFolder);
        return Status::success();
    }
    if (!trash_.choose || !trash_.release) {
        ahead = false;
        return Status::success();
    }
    // Only chosen, nothing written yet: the places are claimed one by one as the files move, after
    // the journal has them and the entries the claims will write.
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string place;
        std::string entry;
        Status chosen = trash_.choose(files[i], place, entry);
        if (chosen.ok() && place.empty()) chosen = errorAt(ENOENT, files[i]);
        if (!chosen.ok()) {
            targets.clear();
            return chosen;
        }
        targets.push_back(place);
        if (!entry.empty()) entries[i] = entry;
    }
    return Status::success();
}

Status DiscardMover::moveAhead(const DiscardMove& m, DiscardDestination destination) {
    const bool intoTrash = destination == DiscardDestination::trash;
    const std::string entry = m.trashInfo.value_or(std::string());
    if (intoTrash && trash_.claim)
        if (Status claimed = trash_.claim(m.from, m.to, entry); !claimed.ok()) return claimed;
    Status moved = moveOne(m.from, m.to);
    if (!moved.ok() && intoTrash) trash_.release(m.to, entry);
    return moved;
}

std::string DiscardMover::restoreGroupKey(const std::string& path) {
    std::string name = matchingName(fileName(path));
    if (platform::Paths::lowercaseExtension(name) == "xmp") {
        name = withoutExtension(name);
        if (PhotoFolder::isPhoto(name)) name = withoutExtension(name);
    } else {
        name = withoutExtension(name);
    }
    return platform::Unicode::nfc(parent(path)) + "/" + name;
}

DiscardMover::Result DiscardMover::move(const std::vector<DiscardGroup>& groups, DiscardDestination destination,
                                        const std::string& folderGiven) {
    using Kind = DiscardJournal::Entry::Kind;
    Result result;
    const std::string folder = platform::Paths::standardize(folderGiven);
    result.batch = DiscardBatch{platform::Uuid::random(), folder, destination, {}};
    MoveDisks disks(mounts_, identify_);
    auto note = [&](const std::optional<std::string>& problem) {
        if (problem && !result.journalProblem) result.journalProblem = problem;
    };
    for (const DiscardGroup& group : groups) {
        if (group.files.empty()) continue;
        const std::string& first = group.files.front();
        if (const auto bad = unjournalable(group, folder)) {
            result.failures.push_back(
                {first, "“" + fileName(*bad) + "” cannot be set aside: its name is not UTF-8 text, so the moves "
                        "journal could not bring it back"});
            continue;
        }
        std::vector<std::string> targets;
        std::vector<std::optional<std::string>> infos;
        bool ahead = true;
        Status planStatus = plan(group.files, destination, nullptr, targets, infos, ahead);
        // Places in the trash are chosen one by one without being taken: the group's must differ.
        if (planStatus.ok() && std::set<std::string>(targets.begin(), targets.end()).size() != targets.size())
            planStatus = errorAt(EEXIST, first);
        if (!planStatus.ok()) {
            result.failures.push_back({first, planStatus.message});
            continue;
        }
        // Where the files will go is journaled before they go: a crash in the middle of the group
        // leaves every file either in its place or recorded where it went. A file recorded but
        // never moved is found in its place by the restore.
        std::vector<DiscardMove> planned;
        if (ahead) {
            std::vector<DiscardJournal::Entry> entries;
            for (std::size_t i = 0; i < group.files.size(); ++i) {
                planned.push_back(
                    DiscardMove{group.files[i], targets[i], now(), FileIdentity::ofFile(group.files[i]), infos[i]});
                disks.record(planned[i]);
                entries.push_back(movedLine(result.batch.id, folder, planned[i]));
            }
            note(journal(entries));
        }
        std::vector<DiscardMove> moves;
        std::optional<Status> failed;
        for (std::size_t i = 0; i < group.files.size(); ++i) {
            const std::string& file = group.files[i];
            DiscardMove m = ahead ? planned[i] : DiscardMove{file, {}, now(), FileIdentity::ofFile(file)};
            Status status = ahead ? moveAhead(m, destination) : trashOne(file, m.to);
            if (!status.ok()) {
                failed = status;
                break;
            }
            if (!ahead) disks.record(m);
            moves.push_back(std::move(m));
        }
        if (!failed) {
            if (!ahead) {
                std::vector<DiscardJournal::Entry> entries;
                for (const DiscardMove& m : moves) entries.push_back(movedLine(result.batch.id, folder, m));
                note(journal(entries));
            }
            result.batch.moves.insert(result.batch.moves.end(), moves.begin(), moves.end());
            continue;
        }
        // A group is set aside whole or not at all: put back what moved.
        result.failures.push_back({first, failed->message});
        Restored back = restore(moves, result.batch.id, folder, false);
        result.failures.insert(result.failures.end(), back.failures.begin(), back.failures.end());
        if (destination == DiscardDestination::subfolder && !targets.empty())
            ::rmdir(parent(targets.front()).c_str());  // only when left empty
        // What could not be put back stays set aside and must stay restorable: it joins the batch
        // and stays in the journal like any other move.
        std::vector<DiscardMove> stranded;
        for (const DiscardMove& m : moves)
            if (std::find(back.restored.begin(), back.restored.end(), m) == back.restored.end()) stranded.push_back(m);
        if (ahead) {
            std::vector<DiscardJournal::Entry> entries;  // the rest of the group is in its place
            for (const DiscardMove& m : planned)
                if (std::find(stranded.begin(), stranded.end(), m) == stranded.end())
                    entries.push_back({Kind::back, result.batch.id, folder, m.to, m.from, now(), std::nullopt});
            note(journal(entries));
        } else {
            std::vector<DiscardJournal::Entry> entries;
            for (const DiscardMove& m : stranded) entries.push_back(movedLine(result.batch.id, folder, m));
            note(journal(entries));
        }
        result.stranded.insert(result.stranded.end(), stranded.begin(), stranded.end());
        result.batch.moves.insert(result.batch.moves.end(), stranded.begin(), stranded.end());
    }
    return result;
}

DiscardMover::Result DiscardMover::redo(const DiscardBatch& old) {
    using Kind = DiscardJournal::Entry::Kind;
    Result result;
    result.batch = DiscardBatch{platform::Uuid::random(), old.folder, old.destination, {}};
    // Each move again to its old place in "_Scartate", or to a new place in the trash, recorded
    // before it happens where that place is known beforehand. Places in the trash are only chosen
    // ahead, not taken, so two files may be given the same one ("IMG_1 2.CR3" for IMG_1.CR3 and
    // for a file named so itself): the second waits for a later round, which chooses anew once the
    // first has taken its place. Each journal line then names one file's place only.
    std::optional<std::string> problem;
    std::vector<DiscardJournal::Entry> after;
    std::vector<DiscardMove> pending = old.moves;
    MoveDisks disks(mounts_, identify_);
    while (!pending.empty()) {
        std::vector<DiscardMove> planned;
        std::vector<DiscardMove> later;
        std::set<std::string> chosen;
        std::vector<DiscardJournal::Entry> ahead;
        for (const DiscardMove& m : pending) {
            std::vector<std::string> targets;
            std::vector<std::optional<std::string>> infos;
            bool known = true;
            const std::vector<std::string> same{m.to};
            Status status = plan({m.from}, old.destination, &same, targets, infos, known);
            if (!status.ok()) {
                result.failures.push_back({m.from, status.message});
                continue;
            }
            if (known && !chosen.insert(targets.front()).second) {
                later.push_back(m);
                continue;
            }
            // The file set aside now is the one to check for when it comes back: the program may
            // itself have written into it since the move that is redone (a mark owed since that
            // move, made up when the undo brought the photo home).
            const std::optional<FileIdentity> identity = FileIdentity::ofFile(m.from);
            planned.push_back(DiscardMove{m.from, known ? targets.front() : std::string(), now(), identity, infos.front()});
            if (known) {
                disks.record(planned.back());
                ahead.push_back(movedLine(result.batch.id, old.folder, planned.back()));
            }
        }
        if (auto written = journal(ahead); written && !problem) problem = written;
        for (DiscardMove& m : planned) {
            const bool known = !m.to.empty();
            Status status = Status::success();
            if (known && old.destination == DiscardDestination::subfolder)
                status = platform::Files::createDirectories(parent(m.to));
            if (status.ok()) status = known ? moveAhead(m, old.destination) : trashOne(m.from, m.to);
            if (!status.ok()) {
                result.failures.push_back({m.from, status.message});
                if (known)
                    after.push_back({Kind::back, result.batch.id, old.folder, m.to, m.from, now(), std::nullopt});
                continue;
            }
            if (!known) {
                disks.record(m);
                after.push_back(movedLine(result.batch.id, old.folder, m));
            }
            result.batch.moves.push_back(m);
        }
        pending = std::move(later);
    }
    if (auto later = journal(after); later && !problem) problem = later;
    result.journalProblem = problem;
    return result;
}

std::optional<std::string> DiscardMover::clearSidecarInTheWay(const std::string& formerPlace,
                                                              const std::optional<platform::TimePoint>& time,
                                                              Status& error) {
    error = Status::success();
    if (platform::Paths::lowercaseExtension(formerPlace) != "xmp" || !exists(formerPlace)) return std::nullopt;
    const std::string name = fileName(formerPlace);
    const std::string base = matchingName(name.substr(0, name.size() - 4));
    for (const std::string& entry : platform::Files::list(parent(formerPlace)).value_or(std::vector<std::string>{})) {
        if (!PhotoFolder::isPhoto(entry)) continue;
        // The XMP belongs to a photo that is there: it stays, and the move back fails on it.
        if (matchingName(entry) == base || matchingName(withoutExtension(entry)) == base) return std::nullopt;
    }
    if (isOwnNewSidecar(formerPlace, time)) {
        std::string trashed;
        if (trashOne(formerPlace, trashed).ok()) return std::nullopt;
    }
    const std::string target = freeNames({formerPlace}, parent(formerPlace)).front();
    if (Status moved = moveOne(formerPlace, target); !moved.ok()) {
        error = moved;
        return std::nullopt;
    }
    return target;
}

void DiscardMover::finishInterruptedCopy(const DiscardMove& m) {
    if (m.from == m.to || !exists(m.from) || !exists(m.to)) return;
    // The whole file must be the one that was moved, where its identity is known.
    auto isTheMovedFile = [&](const std::string& path) {
        return !m.identity || FileIdentity::ofFile(path) == m.identity;
    };
    switch (platform::FileMoves::compareCopies(m.from, m.to)) {
    case platform::FileMoves::CopyRelation::same:
    case platform::FileMoves::CopyRelation::secondIsPart:
        // The file is whole in its place; the set-aside one is a spare or partial copy.
        if (isTheMovedFile(m.from)) ::unlink(m.to.c_str());
        break;
    case platform::FileMoves::CopyRelation::firstIsPart:
        // A copy back into its place was cut short: the whole file is still set aside.
        if (isTheMovedFile(m.to)) ::unlink(m.from.c_str());
        break;
    case platform::FileMoves::CopyRelation::unrelated:
        break;
    }
}

std::vector<DiscardMove> DiscardMover::withOwnWrites(const std::vector<DiscardMove>& moves, const std::string& folder) {
    if (!journal_ || moves.empty()) return moves;
    const DiscardJournal::Outstanding now = journal_->outstanding();
    const auto known = now.moves.find(platform::Paths::standardize(folder));
    if (known == now.moves.end()) return moves;
    std::unordered_map<std::string, const DiscardMove*> byPlace;
    for (const DiscardMove& m : known->second) byPlace.emplace(m.to, &m);
    std::vector<DiscardMove> result;
    std::unordered_set<std::string> places;
    // A group's files lie together where they were set aside, under one base name there.
    std::unordered_map<std::string, std::string> groups;  // set-aside group key -> home group key
    for (DiscardMove m : moves) {
        // A move recorded without an identity is brought back unchecked, as ever.
        if (const auto same = byPlace.find(m.to); same != byPlace.end() && same->second->from == m.from &&
                                                  m.identity && same->second->identity)
            m.identity = same->second->identity;
        places.insert(m.to);
        groups.emplace(restoreGroupKey(m.to), restoreGroupKey(m.from));
        result.push_back(std::move(m));
    }
    const auto made = now.made.find(known->first);
    if (made == now.made.end()) return result;
    for (const DiscardMove& m : known->second) {
        if (places.contains(m.to) || !made->second.contains(m.to)) continue;
        const auto group = groups.find(restoreGroupKey(m.to));
        if (group != groups.end() && group->second == restoreGroupKey(m.from)) result.push_back(m);
    }
    return result;
}

DiscardMover::Restored DiscardMover::restore(const std::vector<DiscardMove>& given, const std::string& batchId,
                                             const std::string& folder, bool checking) {
    Restored result;
    // The mount table is read only when a move's disk was recorded or a file is missing.
    MoveDisks disks(mounts_, identify_);
    // Another disk mounted where a move's place lay (a card of the same label, which the desktop
    // mounts at the same place) holds nothing of that move, whatever lies there under the same
    // names: the move is away with its disk, and nothing on the other disk is looked at or touched.
    std::vector<DiscardMove> moves;
    std::vector<DiscardMove> away;
    for (const DiscardMove& m : checking ? withOwnWrites(given, folder) : given)
        (disks.replaced(m) ? away : moves).push_back(m);
    // What a crash in the middle of a copy across file systems left: temporary copies (never the
    // only copy of anything), and a file present both in its place and where it was set aside.
    std::set<std::string> touched;
    for (const DiscardMove& m : moves) {
        touched.insert(parent(m.from));
        touched.insert(parent(m.to));
    }
    for (const std::string& place : touched) platform::FileMoves::removeLeftoverCopies(place);
    if (trash_.removeLeftovers) {
        std::set<std::string> trashes;
        for (const DiscardMove& m : moves)
            if (trashes.insert(parent(m.to)).second) trash_.removeLeftovers(m.to);
    }
    for (const DiscardMove& m : moves) finishInterruptedCopy(m);
    // Recorded as moved but found in its place (a crash came between the record and the move, or
    // between the move back and its record): such a file is back already. With an identity, what
    // is now at the recorded place, when it is another file, is not this move's.
    auto inPlace = [](const DiscardMove& m) {
        if (!exists(m.from)) return false;
        if (!m.identity) return !exists(m.to);
        if (FileIdentity::ofFile(m.from) != m.identity) return false;
        return !exists(m.to) || FileIdentity::ofFile(m.to) != m.identity;
    };
    std::unordered_set<std::string> backAlready;
    for (const DiscardMove& m : moves)
        if (inPlace(m)) backAlready.insert(m.from);
    std::unordered_set<std::string> occupied;
    if (checking) {
        std::set<std::string> folders;
        for (const DiscardMove& m : moves) folders.insert(parent(m.from));
        for (const std::string& former : folders)
            for (const std::string& entry : platform::Files::list(former).value_or(std::vector<std::string>{})) {
                const std::string path = platform::Paths::join(former, entry);
                // A member of these moves already back does not keep the rest of its group out.
                if (PhotoFolder::isPhoto(entry) && !backAlready.contains(path)) occupied.insert(restoreGroupKey(path));
            }
    }
    std::vector<bool> came(moves.size(), false);
    std::vector<DiscardJournal::Entry> entries;
    std::set<std::string> discardFolders;
    std::vector<bool> lost(moves.size(), false);
    std::vector<bool> altered(moves.size(), false);
    std::vector<bool> unreached(moves.size(), false);
    auto cannotReach = [&result](const DiscardMove& m) {
        result.failures.push_back({m.from, "“" + m.to + "”: cannot be reached; its disk may not be connected",
                                   Failure::Reason::unreachable, m.to});
    };
    for (std::size_t i = moves.size(); i-- > 0;) {
        const DiscardMove& m = moves[i];
        Status status = Status::success();
        Failure::Reason reason = Failure::Reason::error;
        const bool isBack = backAlready.contains(m.from) && inPlace(m);
        if (isBack) {
        } else if (!exists(m.to)) {
            // Deleted from "_Scartate", or the Trash emptied: nothing can ever bring it back, and
            // saying it stays set aside would send the user looking for it. Unless its disk is
            // away: a card taken out, a disk not mounted, proves nothing.
            if (disks.isThere(m)) {
                status = Status::failure("“" + m.to + "”: no longer where it was set aside", ENOENT);
                reason = Failure::Reason::gone;
            } else {
                unreached[i] = true;
                cannotReach(m);
                continue;
            }
        } else if (occupied.contains(restoreGroupKey(m.from))) {
            status = errorAt(EEXIST, m.from);
        } else if (m.identity) {
            const auto current = FileIdentity::ofFile(m.to);
            // Not the file that was set aside any more: "no such file" would send the user looking
            // for a file that is there.
            if (!current || *current != *m.identity) {
                status = Status::failure("“" + m.to + "”: changed since it was set aside", ENOENT);
                reason = Failure::Reason::changed;
            }
        }
        if (status.ok() && !isBack) {
            const auto kept = clearSidecarInTheWay(m.from, m.time, status);
            if (kept) result.setAside.push_back(*kept);
        }
        if (status.ok() && !isBack) status = moveOne(m.to, m.from);
        if (!status.ok()) {
            result.failures.push_back({m.from, status.message, reason, reason == Failure::Reason::error ? std::string() : m.to});
            // Journaled as gone, or as changed by another program and left where it is, it is no
            // longer outstanding: it was reported once, and no later restore could bring it back.
            if (reason == Failure::Reason::gone) {
                lost[i] = true;
                entries.push_back({DiscardJournal::Entry::Kind::gone, batchId, folder, m.to, m.from, now(), std::nullopt});
            } else if (reason == Failure::Reason::changed) {
                altered[i] = true;
                entries.push_back({DiscardJournal::Entry::Kind::changed, batchId, folder, m.to, m.from, now(), std::nullopt});
            }
            continue;
        }
        came[i] = true;
        if (trash_.cameBack) trash_.cameBack(m, !isBack);
        if (fileName(parent(m.to)) == discardFolderName) discardFolders.insert(parent(m.to));
        entries.push_back({DiscardJournal::Entry::Kind::back, batchId, folder, m.to, m.from, now(), std::nullopt});
    }
    for (auto m = away.rbegin(); m != away.rend(); ++m) cannotReach(*m);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (came[i]) result.restored.push_back(moves[i]);
        if (lost[i]) result.gone.push_back(moves[i]);
        if (altered[i]) result.changed.push_back(moves[i]);
        if (unreached[i]) result.unreachable.push_back(moves[i]);
    }
    result.unreachable.insert(result.unreachable.end(), away.begin(), away.end());
    if (checking && journal_)
        if (Status written = journal_->append(entries); !written.ok()) result.journalProblem = journalProblemText(written);
    for (const std::string& discard : discardFolders) {
        const auto names = platform::Files::list(discard);
        if (names && names->size() == 1 && names->front() == ".DS_Store")
            ::unlink(platform::Paths::join(discard, ".DS_Store").c_str());
        ::rmdir(discard.c_str());  // removes only an emptied folder
    }
    return result;
}

std::vector<DiscardMove> DiscardMover::outstanding(const std::string& folder) {
    if (!journal_) return {};
    const auto all = journal_->replay();
    const auto found = all.find(platform::Paths::standardize(folder));
    return found == all.end() ? std::vector<DiscardMove>{} : found->second;
}

}  // namespace corvane
