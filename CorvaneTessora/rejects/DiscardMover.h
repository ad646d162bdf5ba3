// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/rejects/DiscardGroup.h"
#include "CorvaneTessora/rejects/DiscardJournal.h"
#include "CorvaneTessora/rejects/DiscardMove.h"
#include "CorvaneTessora/rejects/MoveDisks.h"
#include "platform/FileSystemIdentity.h"
#include "platform/MountWatcher.h"
#include "platform/Status.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// The file work of setting rejected photos aside: moves reject groups into a "_Scartate" folder
// beside each group or into the Trash, records them in a batch and in the journal, moves a batch
// again (redo), brings moves back (undo, "Restore Moved Rejects") and tells which moves of a folder
// are outstanding. It never deletes a photo and never replaces a file: a name taken in "_Scartate"
// gets a free name, and a file whose former place is taken stays set aside. Holds no state but its
// journal; every operation is synchronous and runs on the caller's background task.
class DiscardMover {
public:
    // The Trash: moves one file there and answers its real place in the trash.
    struct Trash {
        std::function<platform::Status(const std::string& file, std::string& trashedPath)> move;
        // Told of a move whose file is back out of the trash (or never went in), so the trash forgets
        // the file's info entry: only an entry it can prove this application wrote, the one the move
        // recorded (`trashInfo`) holding exactly those bytes, or, for a move recorded without it,
        // the entry naming the file's former place when `tookOut` (this restore took the file out
        // of its place in the trash).
        std::function<void(const DiscardMove& move, bool tookOut)> cameBack = [](const DiscardMove&, bool) {};
        // Optional: picks a file's place in the trash, free of files and info entries, and the info
        // entry a claim will write there, without writing anything; and gives a claimed place that
        // was not used back. With them a move into the trash is journaled, with its entry, before
        // anything is written into the trash, as a move into "_Scartate" always is, so a crash never
        // leaves a file or an info entry in the trash unrecorded.
        std::function<platform::Status(const std::string& file, std::string& place, std::string& entry)> choose;
        std::function<void(const std::string& place, const std::string& entry)> release;
        // Optional, with `choose`: makes the chosen place the file's (writes its info entry, whole or
        // not at all), once the place is journaled and just before the file moves; fails when it was
        // taken meanwhile.
        std::function<platform::Status(const std::string& file, const std::string& place, const std::string& entry)>
            claim;
        // Optional: removes what a claim cut short left in the trash that holds `trashedPath`.
        std::function<void(const std::string& trashedPath)> removeLeftovers;
    };
    // The desktop's Trash (the freedesktop Trash of `platform::Trash`).
    static Trash desktopTrash();

    struct Failure {
        // Why a file did not come back, where the rejects model words it itself; `error` is any
        // other error, worded by `message`.
        enum class Reason {
            error,
            // Nothing where it was set aside, while the disk that held it is there (deleted there,
            // or the Trash emptied): it does not stay set aside, it is gone for good.
            gone,
            // Another program changed it where it was set aside: it stays there for the user to
            // move by hand, and trying again cannot help (the rest of its group is home, in its
            // way), so it is no longer outstanding.
            changed,
            // Nothing where it was set aside, and its disk is not mounted, or neither its folder nor
            // the folder above is there: a disk not connected proves nothing, and it stays set aside.
            // So too when another disk is mounted where it was, whatever lies at its place there.
            unreachable,
        };
        std::string file;
        std::string message;
        Reason reason = Reason::error;
        std::string place;  // where it was set aside, for the reasons other than `error`
        bool operator==(const Failure&) const = default;
    };
    struct Result {
        DiscardBatch batch;
        std::vector<Failure> failures;
        // Files of groups that failed and could not be put back: they stay set aside, are part of
        // the batch and of the journal, and Restore brings them back.
        std::vector<DiscardMove> stranded;
        // Set when the journal could not record the moves: they happened, but after a restart
        // "Restore Moved Rejects" will not find them.
        std::optional<std::string> journalProblem;
    };
    struct Restored {
        std::vector<DiscardMove> restored;
        // Moves whose file is gone from where it was set aside: a checked restore journals them as
        // such, and nothing brings them back any more.
        std::vector<DiscardMove> gone;
        // Moves whose file another program changed where it was set aside: it stays there, and a
        // checked restore journals them as such, so that no later restore tries them again.
        std::vector<DiscardMove> changed;
        // Moves whose disk is not there (not mounted, or another disk in its place): their files
        // stay set aside, untouched, and outstanding.
        std::vector<DiscardMove> unreachable;
        std::vector<Failure> failures;
        std::vector<std::string> setAside;  // XMP files found in the way, kept under a new name
        std::optional<std::string> journalProblem;
    };

    using Mounts = MoveDisks::Mounts;
    using Identify = MoveDisks::Identify;

    DiscardMover(std::shared_ptr<DiscardJournal> journal, Trash trash, Mounts mounts = platform::MountTable::current,
                 Identify identify = platform::FileSystemIdentity::read);

    Result move(const std::vector<DiscardGroup>& groups, DiscardDestination destination, const std::string& folder);
    Result redo(const DiscardBatch& batch);
    // Brings the moves back, the last first. With `checking`, a move whose former place holds a
    // photo of its group's base name, or whose set-aside file changed, stays; the restore is
    // journaled under `batchId` and `folder`. With `checking` and a journal, what the program wrote
    // itself into the files set aside (`DiscardJournal::recordWrite`) is expected as written, and
    // a file it made beside a photo set aside comes back with the photo's group. A move whose place
    // lay on another disk than the one mounted at its mount point now stays set aside, unreachable,
    // and nothing on the disk there is looked at or touched for it.
    Restored restore(const std::vector<DiscardMove>& moves, const std::string& batchId, const std::string& folder,
                     bool checking);
    // The moves of the folder not brought back yet, from the journal; none without a journal.
    std::vector<DiscardMove> outstanding(const std::string& folder);
    // Makes way for a sidecar coming back to `formerPlace`: an XMP there that this application wrote
    // after the move goes to the Trash, another one is kept under a free name, which is returned.
    std::optional<std::string> clearSidecarInTheWay(const std::string& formerPlace,
                                                    const std::optional<platform::TimePoint>& time,
                                                    platform::Status& error);

    const std::shared_ptr<DiscardJournal>& journal() const { return journal_; }
    const Trash& trash() const { return trash_; }

    // The key of a file's group when it comes back: its folder and its lower-cased name without the
    // photo extension, an XMP also without ".xmp" ("IMG_1.CR3", "IMG_1.xmp", "IMG_1.CR3.xmp" alike).
    static std::string restoreGroupKey(const std::string& path);

private:
    platform::Status moveOne(const std::string& from, const std::string& to);
    platform::Status trashOne(const std::string& from, std::string& to);
    // The places the files will go to, known before they move: free names in "_Scartate", or
    // places chosen in the trash; none for a trash that can only tell afterwards.
    // Into the trash, `entries` are the info entries the claims will write.
    platform::Status plan(const std::vector<std::string>& files, DiscardDestination destination,
                          const std::vector<std::string>* sameAs, std::vector<std::string>& targets,
                          std::vector<std::optional<std::string>>& entries, bool& ahead);
    // Moves a file to its planned place; into the trash, the place is claimed first and given
    // back when the move fails.
    platform::Status moveAhead(const DiscardMove& m, DiscardDestination destination);
    // A copy across file systems cut short by a crash: finishes what the journal's move allows.
    void finishInterruptedCopy(const DiscardMove& m);
    std::optional<std::string> journal(const std::vector<DiscardJournal::Entry>& entries);
    // The moves as the journal of `folder` knows them now: the identities the program's own writes
    // left, and the files it made beside the photos of these groups where they were set aside.
    std::vector<DiscardMove> withOwnWrites(const std::vector<DiscardMove>& moves, const std::string& folder);
    std::shared_ptr<DiscardJournal> journal_;
    Trash trash_;
    Mounts mounts_;
    Identify identify_;
};

}  // namespace corvane
