// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace corvane {

// The thin strip over the big photo: the folder's name (a crumb back to the grid), the photo's
// file name, and the photo's stack badge. A pure view of the values it is given.
class PathBar final : public QWidget {
    Q_OBJECT
public:
    explicit PathBar(std::function<void()> toGrid, QWidget* parent = nullptr);

    void set(const std::string& folder, std::optional<std::string> file, std::optional<std::string> stack);

    // For tests: the crumbs' texts in order, and whether the folder crumb is enabled.
    std::vector<QString> crumbs() const;
    bool folderCrumbEnabled() const;
    void clickFolder();

    static constexpr int barHeight = 26;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> toGrid_;
    QToolButton* folder_ = nullptr;
    QLabel* fileChevron_ = nullptr;
    QLabel* file_ = nullptr;
    QLabel* stackChevron_ = nullptr;
    QLabel* stack_ = nullptr;
    QString fileText_;
};

}  // namespace corvane
