// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

class QPushButton;

namespace corvane {

class BrowseModel;

// Laid over the grid when the folder has photos but the filter and the searches leave none:
// says so and offers to clear them.
class NoMatchView final : public QWidget {
    Q_OBJECT
public:
    explicit NoMatchView(BrowseModel& browse, QWidget* parent = nullptr);
    QPushButton* clearButton() const { return clear_; }

private:
    QPushButton* clear_ = nullptr;
};

}  // namespace corvane
