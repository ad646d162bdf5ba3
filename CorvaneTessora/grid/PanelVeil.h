// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QWidget>

namespace corvane {

// A cover in the panel's own background over a part of the inspector whose content is not to be
// seen for now (the previous photo's details while the next photo's are read). Drawing it or
// taking it away changes no layout and shows or hides no widget: a step through the photos moves
// nothing in the panel and only paints the covered part once, plain. It follows its part's size
// and catches the clicks on what it covers.
class PanelVeil final : public QWidget {
public:
    // Over `part`, which it is made a child of; made last, so it lies over the part's own children.
    explicit PanelVeil(QWidget* part);

    void setDrawn(bool drawn);
    bool isDrawn() const { return drawn_; }
    // Whether `part` shows: visible within `within` and not covered.
    static bool shows(const QWidget& part, const PanelVeil& veil, const QWidget& within) {
        return part.isVisibleTo(&within) && !veil.isDrawn();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    bool drawn_ = false;
};

}  // namespace corvane
