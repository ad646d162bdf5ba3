// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneAppKit/Background.h"

#include <QAbstractButton>
#include <QString>

class QBoxLayout;
class QLabel;

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

// A large dashed target that takes a dropped folder, or, pressed (also with Return), asks for one
// through an open panel. It knows nothing of photos: the caller decides what a drop means.
class FolderDropZone final : public QAbstractButton {
    Q_OBJECT
public:
    using Drop = std::function<bool(const std::vector<std::string>& paths)>;
    using Open = std::function<void(const std::string& path)>;
    // The open panel; nothing when it was cancelled. The caller provides it (its own dialog).
    using Panel = std::function<std::optional<std::string>(QWidget* parent)>;

    FolderDropZone(QString prompt, std::optional<QString> detail, Drop drop, Panel panel, Open open,
                   QWidget* parent = nullptr);

    // Dropped paths in order: with a drop handler its answer alone; otherwise the first folder
    // opens, and a drop of files only is refused.
    bool takeDrop(const std::vector<std::string>& paths);
    bool isHighlighted() const { return hovering_ || targeted_; }
    QSize sizeHint() const override;
    // Where the prompt and the detail are drawn, from the top of their place in the stack: centred,
    // wrapped between words where the zone is narrower than their line.
    QRectF promptBounds() const;
    QRectF detailBounds() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void present();
    QFont promptFont() const;

    QString prompt_;
    std::optional<QString> detail_;
    Drop drop_;
    Panel panel_;
    Open open_;
    bool hovering_ = false;
    bool targeted_ = false;
};

// Up to three cards for the folders used last, newest first, each with its photo count once the
// count (run off the main thread) arrives.
class RecentFoldersView final : public QWidget {
    Q_OBJECT
public:
    using Counting = std::function<std::optional<std::int64_t>(const std::string& folder)>;  // any thread
    using CountLabel = std::function<QString(std::int64_t count)>;

    // The counts run through `submit`, the program's shared background pool when none is given
    // (which the application stops before it quits, dropping counts not yet started).
    RecentFoldersView(std::vector<std::string> folders, Counting counting, CountLabel countLabel,
                      std::function<void(const std::string&)> open, QWidget* parent = nullptr,
                      Background::Submit submit = {});
    // Counts not yet started are skipped once the view has gone.
    ~RecentFoldersView() override;

    // The folders shown: the last three of the list, newest first.
    static std::vector<std::string> shownFolders(const std::vector<std::string>& folders);
    // The count line of a card, a single space while its count is not known.
    QString countText(std::size_t card) const;
    // The cards side by side (at first), or one above the other, each as wide as the view, where
    // the caller has less room across than `sideBySideWidth`.
    void setStacked(bool stacked);
    bool isStacked() const;
    static int sideBySideWidth();
    // Counts every card again (the folders may have changed since): each card keeps its line until
    // its new count arrives; a count overtaken by a newer one is dropped.
    void recount();

private:
    std::vector<std::string> shown_;
    Counting counting_;
    Background::Submit submit_;
    std::uint64_t round_ = 0;  // the newest counting; an answer of an older one is dropped
    CountLabel countLabel_;
    std::vector<std::optional<std::int64_t>> counts_;
    std::vector<QLabel*> countLabels_;
    QBoxLayout* row_ = nullptr;
    // Set when the view goes; read by the counts on the pool before they start listing.
    std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace corvane
