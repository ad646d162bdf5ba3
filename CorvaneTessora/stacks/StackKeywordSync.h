// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "sequences/FolderFile.h"
#include "sequences/PhotoStack.h"
#include "sequences/StackKeywordRecord.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class EventLog;
class SidecarSync;
namespace platform { class Settings; }

// Writes each stack of the shown folder into the XMP sidecars of its RAW frames as one hierarchical
// keyword ("Corvane|HDR|HDR-0001", "Corvane|Pano|PANO-0002"), so that a catalogue can find and
// regroup the brackets and panoramas. Numbers are given once per folder and kind: a stack keeps
// its number while most of its frames keep their keyword, a new stack takes the next free one, and
// frames that left every stack lose theirs. What was sent to which file is remembered per folder
// in a small record, so that only the program's own keywords are ever taken back. Every change
// goes through the sidecar sync, which queues it to the serial sidecar writer in call order.
//
// One instance for the run, owned by the application delegate; main thread only. Holds no
// per-folder state: each sync reads the folder's record and writes it back.
class StackKeywordSync final : public QObject {
    Q_OBJECT
public:
    using Store = FolderFile<StackKeywordRecord>;
    // The folder shown and its settled stacks, when there are such.
    struct Shown {
        std::string folder;
        std::vector<PhotoStack> stacks;
    };
    // What one sync sends: each photo file (by path, in ascending order) with its new keyword, or
    // nothing to take the program's keyword away.
    using Changes = std::map<std::string, std::optional<std::string>>;
    struct Plan {
        StackKeywordRecord record;
        Changes changes;
        bool operator==(const Plan&) const = default;
    };

    static constexpr const char* settingsKey = "stackKeywordsInXMP";

    // `store` none keeps nothing on disk. `events` gets an error line for each record that cannot
    // be saved. The option is read from `defaults` now (off when absent or not a Boolean).
    StackKeywordSync(SidecarSync& sidecars, std::optional<Store> store, std::shared_ptr<platform::Settings> defaults,
                     EventLog* events = nullptr, QObject* parent = nullptr);

    // The application's store: "Stack Keywords" in the program's data folder.
    static Store standardStore();

    bool enabled() const { return enabled_; }
    // Stores a new value; turning it on syncs the shown folder at once. Turning it off leaves the
    // keywords already written (the removal button takes them away).
    void setEnabled(bool enabled);

    // Installed by the application delegate; nothing while the stacks are not settled.
    std::function<std::optional<Shown>()> current;
    // Told, once until a record is saved again, when a folder's record could not be saved: the
    // keywords just sent are then unknown to the program, which can neither renumber nor remove them.
    std::function<void(const QString& message)> onFailure;

    // With the option on and a shown folder with settled stacks, syncs it.
    void syncCurrent();
    // Brings the folder's sidecar keywords in line with `stacks`, whatever the option says; an empty
    // list takes every keyword the record lists away and keeps the numbers already used.
    void sync(const std::string& folder, const std::vector<PhotoStack>& stacks);

    // The pure assignment step: the new record and the changes to send.
    static Plan plan(const std::vector<PhotoStack>& stacks, const StackKeywordRecord& record);

    // "Corvane|HDR|HDR-0007", "Corvane|Pano|PANO-0012": at least four digits.
    static std::string stackKeyword(SequenceKind kind, std::int64_t number);
    // The keyword without its number: "Corvane|HDR|HDR-", "Corvane|Pano|PANO-".
    static std::string keywordPrefix(SequenceKind kind);
    // The number of a keyword of that kind; nothing when the prefix differs or the rest is not an integer.
    static std::optional<std::int64_t> keywordNumber(std::string_view keyword, SequenceKind kind);

    // The message shown when a folder's record could not be saved.
    static QString failureText(const std::string& folder, const std::string& reason);

signals:
    void enabledChanged(bool enabled);

private:
    // Takes a keyword change that did not reach the sidecar out of the record of the folder it was
    // sent for: the record must never list a keyword the sidecar does not carry.
    void keywordNotWritten(const std::string& photo, const std::optional<std::string>& keyword);
    // Saves a record; a failure is logged, and told once until a save works again.
    void save(const StackKeywordRecord& record, const std::string& folder);

    SidecarSync& sidecars_;
    std::optional<Store> store_;
    std::shared_ptr<platform::Settings> defaults_;
    EventLog* events_;
    bool enabled_ = false;
    bool failureShown_ = false;  // a failure was reported and no save has succeeded since
    std::map<std::string, std::string> sentFor_;  // photo → the folder whose sync last sent it a change
};

}  // namespace corvane
