// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QHBoxLayout;
class QScrollArea;

namespace corvane {

// A flat button that lights up under the pointer and darker while pressed ("+" and the close
// buttons of the tab bar).
class HoverButton final : public QAbstractButton {
    Q_OBJECT
public:
    HoverButton(QString glyph, int cornerRadius, QSize size, QWidget* parent = nullptr);
    QSize sizeHint() const override { return size_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int cornerRadius_;
    QSize size_;
    bool hovering_ = false;
};

// The photos a tab counts: its folder alone, or with Include Subfolders its whole tree, a walk
// that stops after `limit` entries (the count then reads as a lower bound).
struct TabCount {
    std::int64_t photos = 0;
    bool complete = true;
    bool operator==(const TabCount&) const = default;
};

class TabButton;

// The strip of open tabs over the detail column: a click makes a tab current, its close button
// closes it, a tab dragged onto another takes that one's place, "+" opens a folder. Each tab shows
// its folder's name, a mark while it shows all subfolders, and its photo count, counted off the
// main thread. It shows the values it is given; every action goes to the session.
class TabBar final : public QWidget {
    Q_OBJECT
public:
    struct Tab {
        std::string id;      // UUID text
        std::string folder;  // standardized path
        bool includeSubfolders = false;
        bool operator==(const Tab&) const = default;
    };
    struct Actions {
        std::function<void(const std::string& id)> select;
        std::function<void(const std::string& id)> close;
        std::function<void(const std::set<std::size_t>& from, std::size_t to)> move;
        std::function<void()> openFolder;  // "+": the open panel, then the chosen folder
    };
    using Count = std::function<std::optional<TabCount>(const std::string& folder, bool all)>;  // any thread
    using Background = std::function<void(std::function<void()> work)>;

    static constexpr std::int64_t walkLimit = 20'000;

    TabBar(Actions actions, QWidget* parent = nullptr);
    // Tests replace the counting and where it runs.
    void setCounting(Count count, Background background);

    // The session's tabs in order, the current id and the open counter.
    void set(const std::vector<Tab>& tabs, const std::optional<std::string>& currentID, std::int64_t openCount);

    // The number of photos of a folder (with `all`, of its tree, walking at most `walkLimit`
    // entries); none when nothing exists there.
    static std::optional<TabCount> countPhotos(const std::string& folder, bool all, std::int64_t limit = walkLimit);
    // The move a drop of `draggedId` onto the tab at `target` asks for; none when refused (not an
    // open tab's id, or the tab itself).
    static std::optional<std::pair<std::size_t, std::size_t>> dropMove(const std::vector<Tab>& tabs,
                                                                        const QString& draggedId, std::size_t target);

    // For tests and the drop handling.
    std::size_t tabCount() const { return buttons_.size(); }
    TabButton& tab(std::size_t i) const { return *buttons_[i]; }
    bool dropOn(std::size_t target, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Scrolls the row so that the current tab shows whole.
    void revealCurrent();

    friend class TabButton;
    Actions actions_;
    Count count_;
    Background background_;
    std::vector<Tab> tabs_;
    std::vector<TabButton*> buttons_;
    QScrollArea* scroll_ = nullptr;
    QWidget* strip_ = nullptr;
    QHBoxLayout* row_ = nullptr;
};

// One tab of the bar.
class TabButton final : public QAbstractButton {
    Q_OBJECT
public:
    TabButton(TabBar& bar, TabBar::Tab tab, QWidget* parent);

    // A new count starts when the key (folder, all, revision) changes; a count that ends after a
    // newer one started is dropped, so an old count never replaces a newer one.
    void update(const TabBar::Tab& tab, bool isCurrent, std::int64_t revision);
    const TabBar::Tab& value() const { return tab_; }
    bool isCurrent() const { return isCurrent_; }
    // The shown count text ("1,234", "20,000+"), empty when none is shown.
    QString countText() const;
    bool closeVisible() const;
    QSize sizeHint() const override;
    void clickClose();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void startCount();
    void placeClose();

    TabBar& bar_;
    TabBar::Tab tab_;
    bool isCurrent_ = false;
    std::int64_t revision_ = -1;
    bool hovering_ = false;
    std::optional<TabCount> count_;
    std::uint64_t generation_ = 0;
    HoverButton* close_ = nullptr;
    QPoint pressAt_;
};

}  // namespace corvane
