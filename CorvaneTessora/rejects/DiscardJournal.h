// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/rejects/DiscardMove.h"
#include "platform/Status.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace corvane {

// The moves journal: every file set aside and every file brought back, one JSON object per line in
// "Corvane Tessora/spostamenti.jsonl", so that moves can be restored after a restart. The file only
// grows. Keys (sorted): "batch", "disk" (only when known, in "moved" and "written" lines: the
// identity of the file system that held the set-aside place, "<way>:<value>"), "folder", "from",
// "identity" (only when known: {"modified", "size"}), "kind", "mount" (only when known, in "moved"
// and "written" lines: the mount point of the disk that held the set-aside place), "time"
// (internet date-time, UTC, whole seconds), "to", "trashInfo" (only for a move into the trash whose
// info entry is known: its exact text); slashes escaped. The kinds: "moved" (a file set aside),
// "back" (brought back: "from" is where it was set aside), "gone" (a restore found nothing where it
// was set aside, its disk there: it can never come back, and is no longer outstanding), "changed"
// (a restore found the file set aside changed by another program: it stays there for the user to
// move by hand, and is no longer outstanding) and "written" (the program itself wrote the file set
// aside at "to", which belongs at "from": "identity" is the file as written, which a restore then
// expects; a file it made there joins the moves to bring back). Readers accept any key order,
// ignore unknown keys and skip lines that do not decode, a kind they do not know among them, so a
// line of a later kind never misleads an earlier reader; a "trashInfo", "mount" or "disk" that is
// not text is ignored, as in lines written before it existed. One object for the run, shared by the
// mover's jobs and the sidecar writer; callable from any thread.
class DiscardJournal {
public:
    struct Entry {
        enum class Kind { moved, back, gone, written, changed };
        Kind kind = Kind::moved;
        std::string batch;
        std::string folder;
        std::string from;
        std::string to;
        platform::TimePoint time;
        std::optional<FileIdentity> identity;
        std::optional<std::string> trashInfo;
        std::optional<std::string> mount;
        std::optional<std::string> disk;
        bool operator==(const Entry&) const = default;
    };

    explicit DiscardJournal(std::string file);
    // The application's journal in its support folder.
    static std::shared_ptr<DiscardJournal> standard();

    // Appends the entries as one block, under the lock, in one write followed by a sync; an
    // unterminated last line (an interrupted write) is ended first. An empty list touches nothing.
    // A failure is returned: the moves it describes happened but a restart will not know them.
    // An entry whose paths are not UTF-8 text cannot be stored faithfully and fails the append
    // without being written (the mover refuses such files before moving them).
    platform::Status append(const std::vector<Entry>& entries);
    // The entries in file order; an unreadable journal reads as empty.
    std::vector<Entry> read();
    // Per folder, the moves not brought back yet, in the order they were first set aside there.
    std::map<std::string, std::vector<DiscardMove>> replay();
    static std::map<std::string, std::vector<DiscardMove>> replay(const std::vector<Entry>& entries);
    // The same, and per folder the set-aside places, among those moves, of files the program made
    // there itself (a sidecar written beside a photo set aside without one).
    struct Outstanding {
        std::map<std::string, std::vector<DiscardMove>> moves;
        std::map<std::string, std::set<std::string>> made;
        bool operator==(const Outstanding&) const = default;
    };
    Outstanding outstanding();
    static Outstanding outstanding(const std::vector<Entry>& entries);
    // Where the files set aside and not brought back are, by their places before: every folder's
    // outstanding moves (a place set aside twice has two).
    std::unordered_map<std::string, std::vector<std::string>> setAsidePlaces();
    // Records that the program wrote `file` (a sidecar) beside `photo`, when `photo` is a file set
    // aside by an outstanding move: the file is then expected as written when it comes back, and
    // one made there comes back with the photo. Called right after the write, before anything can
    // move the file; false when nothing was recorded (not a set-aside photo, or the file belongs to
    // another photo's group).
    bool recordWrite(const std::string& photo, const std::string& file);

    // One line without its line feed; none when a path is not UTF-8 text.
    static std::optional<std::string> encode(const Entry& entry);
    static std::optional<Entry> decode(std::string_view line);

    const std::string& file() const { return file_; }
    int reads() const;
    int syncs() const;

private:
    // The journal folded line by line: the moves kept per folder by set-aside place, the order in
    // which each folder's places were first set aside, the folder that last set each place aside,
    // and per folder the places of files the program made there.
    struct Fold {
        std::map<std::string, std::map<std::string, DiscardMove>> moves;
        std::map<std::string, std::vector<std::string>> order;
        std::map<std::string, std::string> owner;
        std::map<std::string, std::set<std::string>> made;
        void add(const Entry& entry);
        Outstanding result() const;
    };
    // Where the file ended: its device, inode and size.
    struct End {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        bool operator==(const End&) const = default;
    };
    std::optional<End> end() const;
    // The journal folded up to its end now: what was folded stays while the file still ends where
    // it was folded up to. The file only grows, and while the program runs only through this
    // object, whose appends are folded in as they are written; a file found otherwise is read again
    // whole. Every write into a file set aside asks the journal for its moves, which a long journal
    // would otherwise make a matter of seconds. Under the lock.
    const Fold& current();

    const std::string file_;
    mutable std::mutex lock_;  // serializes the file access of appends and reads; guards the fields below
    int reads_ = 0;
    int syncs_ = 0;
    std::optional<std::pair<End, Fold>> folded_;
};

}  // namespace corvane
