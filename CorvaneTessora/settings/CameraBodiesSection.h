// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CameraBodiesFile.h"
#include "platform/Subscription.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace corvane {

// The Settings window's camera bodies: every body with a clock offset in the camera-bodies table
// shared with the sibling application, with a reset per body and for all. The rows are rebuilt
// from the shared file each time the section comes on screen and whenever the file is announced
// as changed; a reset is one read-modify-write of the file under its lock, with its notification.
// Main thread only.
class CameraBodiesSection final : public QWidget {
    Q_OBJECT
public:
    struct Row {
        std::string key;
        std::optional<std::string> tag;
        double offset = 0;
        bool operator==(const Row&) const = default;
    };
    // What one reset changed, body by body, so that it can be undone as one step.
    struct ResetItem {
        std::string key;
        std::optional<double> before;
        std::optional<CameraBodies::ClockOrigin> beforeOrigin;
        bool operator==(const ResetItem&) const = default;
    };

    explicit CameraBodiesSection(CameraBodiesFile file, QWidget* parent = nullptr);
    ~CameraBodiesSection() override;

    // Every body with an offset, ordered by key as the file manager orders names.
    static std::vector<Row> rows(const CameraBodies& table);
    // "tag · key", or the key alone; shown as it is, never translated.
    static QString label(const Row& row);

    // Reads the shared file again and redraws.
    void reload();
    // Removes one body's offset and origin; nothing when the file holds none for it any more.
    void reset(const std::string& key);
    // Removes every offset, as one step.
    void resetAll();
    // Told of each reset that changed the file (for the undo history).
    std::function<void(const std::vector<ResetItem>& items)> onReset = [](const std::vector<ResetItem>&) {};

    const std::vector<Row>& shownRows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void remove(const std::function<bool(const std::string& key)>& chosen);
    void redraw();

    CameraBodiesFile file_;
    CameraBodies table_;
    std::vector<Row> rows_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    platform::Subscription changes_;
};

}  // namespace corvane
