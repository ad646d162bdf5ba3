// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/cull/SideHistory.h"
#include "RenameEngine/CameraBodies.h"
#include "RenameEngine/CameraBodiesFile.h"
#include "photo-info/PhotoDetails.h"
#include "platform/Subscription.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

namespace platform {
class DistributedNotifications;
class Settings;
}

// The application's one holder of the camera-bodies table, and the only part of it that changes
// clock offsets. Every change is a locked read-modify-write of the file shared with the sibling
// renaming application, recorded as an undoable step that joins the window's one undo history.
// The held table follows the file: it is read again before every change, when the sibling
// announces a change and whenever the application becomes active. Main thread only.
class BodyClock final : public QObject, public SideHistory {
    Q_OBJECT
public:
    struct Step {
        struct Item {
            std::string key;  // the body key as stored in the table
            std::optional<double> before;
            std::optional<double> after;  // none: no offset
            std::optional<CameraBodies::ClockOrigin> beforeOrigin;
            std::optional<CameraBodies::ClockOrigin> afterOrigin;
            bool operator==(const Item&) const = default;
        };
        std::vector<Item> items;
        bool operator==(const Step&) const = default;
    };

    // Without a file the table lives in memory only. With a notifying file, the change notification
    // of `notifications` (the shared one when none is given) and the application's activation
    // make it read the file again.
    explicit BodyClock(std::optional<CameraBodiesFile> file,
                       std::shared_ptr<platform::DistributedNotifications> notifications = nullptr,
                       QObject* parent = nullptr);
    ~BodyClock() override;

    const CameraBodies& bodies() const { return bodies_; }
    const std::optional<CameraBodiesFile>& file() const { return file_; }

    // Reads the file again; a missing or damaged file leaves the held table as it is.
    void reload();
    // The stored offset of the body (keys compared lower-cased), none when there is none.
    std::optional<double> offset(const std::string& key) const;
    // Sets one body's offset (rounded to whole seconds; 0 removes the offset and origin). The
    // recorded step, or none when nothing changed or the shared file could not be written.
    std::optional<Step> set(const std::string& key, std::optional<CameraBodies::ClockOrigin> origin, double offset);
    // Records and applies a step; none when no item changes anything or the write failed.
    std::optional<Step> record(const Step& step);
    // Sets the moving photo's body offset so that its capture time agrees with the reference
    // photo's corrected one; a manual, undoable step. None when the photos cannot be aligned.
    std::optional<Step> align(const PhotoDetails& moving, const PhotoDetails& reference);

    bool undoStep();
    bool redoStep();
    const std::vector<Step>& undoStack() const { return undoStack_; }
    const std::vector<Step>& redoStack() const { return redoStack_; }

    // SideHistory
    void setOnStep(std::function<void()> onStep) override { onStep_ = std::move(onStep); }
    void undo() override { undoStep(); }
    void redo() override { redoStep(); }

    // The camera a body key belongs to ("Canon EOS R6" for a serial), learnt from the photos the
    // application has read: the shared table keys bodies by serial alone. Kept under
    // `cameraNamesKey` of the settings given, else for the run only.
    static constexpr const char* cameraNamesKey = "bodyCameraNames";
    void setCameraNames(std::shared_ptr<platform::Settings> settings);
    std::optional<std::string> camera(std::string_view key) const;
    // Remembers the camera of each photo's body; tells `camerasChanged` when any name is new.
    void noteCameras(const std::vector<PhotoDetails>& photos);

    // Called after the held table changed (the shown photos are arranged again).
    std::function<void()> onChange;
    // Told when the shared file could not be written; the table and the history then stay as they were.
    std::function<void(const QString& message)> onFailure;

    // The text shown when a change could not be saved.
    static QString failureText();
    // The text shown when the sibling held the file's lock past `lockLimit`.
    static QString busyText();
    // The longest the window waits for the shared file's lock (every change runs on the main
    // thread): a sibling that hangs while holding it costs one short pause and a message, never a
    // frozen window. Its own writes hold the lock for milliseconds.
    static constexpr std::chrono::milliseconds lockLimit{80};

signals:
    void bodiesChanged();
    void camerasChanged();

private:
    struct Change {
        std::string key;
        std::optional<double> offset;
        std::optional<CameraBodies::ClockOrigin> origin;
    };
    // Writes the changes through the file; false (table unchanged) when the write failed.
    bool apply(const std::vector<Change>& changes);
    void store(const CameraBodies& table);

    std::optional<CameraBodiesFile> file_;
    CameraBodies bodies_;
    std::vector<Step> undoStack_;  // newest last
    std::vector<Step> redoStack_;
    std::function<void()> onStep_;
    platform::Subscription notification_;
    std::shared_ptr<platform::Settings> cameraStore_;
    std::map<std::string, std::string> cameras_;  // normalised body key → camera
};

}  // namespace corvane
