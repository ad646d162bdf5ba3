// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "MediaPreview/PhotoFolder.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace corvane {

// What a folder that has nothing to show tells the user.
struct FolderMessage {
    // `gone`: a photo that cannot be read because its file is no longer where it was listed.
    enum class Kind { noPhotos, unreadable, missing, gone };
    Kind kind = Kind::noPhotos;
    std::string folder;                   // noPhotos and missing
    std::vector<std::string> subfolders;  // noPhotos: the names of its subfolders, in listing order
    std::string file;                     // unreadable and gone: the photo's file name

    bool operator==(const FolderMessage&) const = default;

    static FolderMessage noPhotos(std::string folder, std::vector<std::string> subfolders) {
        return {Kind::noPhotos, std::move(folder), std::move(subfolders), {}};
    }
    static FolderMessage unreadable(std::string file) { return {Kind::unreadable, {}, {}, std::move(file)}; }
    static FolderMessage missing(std::string folder) { return {Kind::missing, std::move(folder), {}, {}}; }
    static FolderMessage gone(std::string file) { return {Kind::gone, {}, {}, std::move(file)}; }
};

// The centred panel shown in place of the grid or the photo: a folder whose photos lie in
// subfolders (one row per subfolder with its photo count, and "Show All"), a folder without photos,
// a photo that cannot be read or is no longer there, a folder no longer there ("Try Again"). The subfolders' photos are
// counted off the main thread, each walk bounded; a count for an older message is dropped.
class FolderMessageView final : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const std::string& folder)>;
    using Count = std::function<std::vector<PhotoFolder::Subfolder>(const std::string& folder, std::int64_t limit)>;
    using Background = std::function<void(std::function<void()> work)>;
    struct Options {
        Count count;            // default PhotoFolder::subfolderCounts
        Background background;  // default the shared background pool
    };

    FolderMessageView(Open open, std::optional<std::function<void()>> showAll, Options options,
                      QWidget* parent = nullptr);
    FolderMessageView(Open open, std::optional<std::function<void()>> showAll, QWidget* parent = nullptr)
        : FolderMessageView(std::move(open), std::move(showAll), Options{}, parent) {}
    ~FolderMessageView() override;

    // Shows a message; an equal message keeps the running count, another starts a new one.
    void setMessage(const FolderMessage& message);
    const FolderMessage& message() const { return message_; }

    // What the panel shows, for tests: the title, the detail line, each row's text ("name  12"),
    // the "Show All" label and whether it is enabled; none where a part is absent.
    QString title() const;
    QString detail() const;
    std::vector<QString> rowTexts() const;
    std::optional<QString> showAllLabel() const;
    bool showAllEnabled() const;
    bool hasTryAgain() const;
    // Clicks a subfolder row, "Show All" or "Try Again" as the user would.
    void clickRow(std::size_t row);
    void clickShowAll();
    void clickTryAgain();

    // The count of one row ("1,234", "20,000+"), empty without an entry.
    static QString countText(const std::optional<PhotoFolder::Subfolder>& entry);
    // The known total of `names`, none while unknown (an entry missing or not complete).
    static std::optional<std::int64_t> total(const std::vector<std::string>& names,
                                             const std::map<std::string, PhotoFolder::Subfolder>& counts);

private:
    void rebuild();
    void refreshCounts();
    void startCount();

    Open open_;
    std::optional<std::function<void()>> showAll_;
    Options options_;
    FolderMessage message_;
    bool shown_ = false;
    std::map<std::string, PhotoFolder::Subfolder> counts_;
    std::uint64_t generation_ = 0;
    QWidget* panel_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    std::vector<QPushButton*> rows_;
    std::vector<QLabel*> rowCounts_;
    QPushButton* showAllButton_ = nullptr;
    QPushButton* tryAgain_ = nullptr;
};

}  // namespace corvane
