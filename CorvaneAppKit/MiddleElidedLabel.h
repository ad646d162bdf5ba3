// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QLabel>
#include <QString>

namespace corvane {

// A name that keeps its beginning and its end (a file's extension, the last word of a folder's name)
// and loses its middle when it does not fit the width it is given, shortened again whenever that
// width changes; the whole name is its tooltip. It asks for the whole name's width and takes as
// little as 40 pixels.
class MiddleElidedLabel final : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString& text);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();
    QString full_;
};

}  // namespace corvane
