// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QFileDialog>

#include <optional>
#include <string>

namespace corvane {

// The open panel of "Open Folder…": one dialog that takes a folder or a photo. The desktop's own
// dialogs choose either folders or files, never both, so this is Qt's own dialog: a folder is
// chosen by selecting it (or by opening nothing inside it) and pressing Open; double-clicking goes
// into it; a photo is chosen as a file.
class OpenPanel final : public QFileDialog {
    Q_OBJECT
public:
    explicit OpenPanel(QWidget* parent = nullptr);
    // What was chosen when the panel was confirmed; none when cancelled.
    const std::optional<std::string>& chosen() const { return chosen_; }
    // Takes the selection as Open would: a folder or a photo is chosen; anything else is refused.
    bool choose(const QString& path);

public slots:
    void accept() override;

private:
    std::optional<std::string> chosen_;
};

// Runs the panel modally; the chosen folder or photo, none when cancelled.
std::optional<std::string> openFolderPanel(QWidget* parent);

}  // namespace corvane
