// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/GuideModel.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class QScrollArea;

namespace corvane {

namespace platform {
class Settings;
}

// The guide window's content: the book's topics on the left, the selected topic's page on the
// right, and under the list "Guide as PDF" and the "Show at launch" checkbox (stored at once in the
// settings under the book's launch key; on when the key is absent). Main thread only.
class GuideView : public QWidget {
    Q_OBJECT
public:
    // `openPdf` is called with the book when "Guide as PDF" is pressed.
    // `settings` (kept by the caller for the view's life; may be null) holds "Show at launch".
    GuideView(GuideBook book, platform::Settings* settings, std::function<void(const GuideBook&)> openPdf,
              QWidget* parent = nullptr);

    // The selected topic's id; empty when none is.
    QString topic() const { return topic_; }
    // Selects a topic; an id no topic has (or an empty one) leaves the page column empty.
    void setTopic(const QString& id);

    const GuideBook& book() const { return book_; }
    // The page on show, or null: tests and the window look at it.
    QWidget* page() const;
    QCheckBox* showAtLaunch() const { return showAtLaunch_; }
    QPushButton* pdfButton() const { return pdf_; }
    QListWidget* list() const { return list_; }

private:
    void showPage();

    GuideBook book_;
    platform::Settings* settings_ = nullptr;
    std::function<void(const GuideBook&)> openPdf_;
    QString topic_;
    QListWidget* list_ = nullptr;
    QScrollArea* detail_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QCheckBox* showAtLaunch_ = nullptr;
};

namespace GuidePage {
// One topic as a page: header, blocks, and a "Next" link to `next` when there is one, which calls
// `go` with its id.
QWidget* make(const GuideBook& book, const GuideTopic& topic, const GuideTopic* next,
              std::function<void(const QString&)> go);
// A markdown text as rich text for a label: bold and the like kept, anything else shown as written.
// A text that cannot be read as markdown is shown plainly, markup characters included.
QString markdownText(const QString& markdown);
}  // namespace GuidePage

}  // namespace corvane
