// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "RenameEngine/CameraBodies.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QVBoxLayout;

namespace corvane {

class BodyClock;

// The Settings window's camera bodies: every body with a clock offset in the camera-bodies table
// shared with the sibling application, with a reset per body and for all. It keeps nothing of its
// own: the rows are rebuilt from the clock's table whenever it changes, the clock reads the shared
// file again each time the section comes on screen, and a reset is one undoable step of the clock.
// Main thread only.
class CameraBodiesSection final : public QWidget {
    Q_OBJECT
public:
    struct Row {
        std::string key;
        std::optional<std::string> tag;
        double offset = 0;
        std::optional<std::string> camera;  // the body's camera when known ("Canon EOS R6")
        bool operator==(const Row&) const = default;
    };
    using CameraOf = std::function<std::optional<std::string>(const std::string& key)>;

    explicit CameraBodiesSection(BodyClock& clock, QWidget* parent = nullptr);
    ~CameraBodiesSection() override;

    // Every body with an offset, ordered by key as the file manager orders names.
    static std::vector<Row> rows(const CameraBodies& table, const CameraOf& camera = {});
    // "tag · camera · key", leaving out the tag or the camera that is not known; shown as it is,
    // never translated.
    static QString label(const Row& row);

    // Removes one body's offset and origin as one step; nothing when the file holds none for it any
    // more.
    void reset(const std::string& key);
    // Removes every offset, as one step.
    void resetAll();

    const std::vector<Row>& shownRows() const { return rows_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void redraw();

    BodyClock& clock_;
    std::vector<Row> rows_;
    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
};

}  // namespace corvane
