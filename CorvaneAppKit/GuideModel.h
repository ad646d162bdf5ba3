// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QWidget;

namespace corvane {

// The content of an application's in-app guide: a book of topics, each one page of blocks. Plain
// values built in code once per run. Their texts are already in the interface language: the
// language only changes with a relaunch, so a text resolved when the book is built is the text
// that would be resolved when it is shown. Paragraph-like texts are inline markdown (bold names
// menu items, buttons, settings and keys).

// One row of a shortcuts block: the keys exactly as they are to be shown (alternatives two spaces
// apart) and what they do.
struct GuideShortcut {
    QString keys;
    QString command;
    bool operator==(const GuideShortcut&) const = default;
};

namespace GuideBlocks {
struct Text { QString markdown; bool operator==(const Text&) const = default; };
struct Heading { QString plain; bool operator==(const Heading&) const = default; };
struct Note { QString markdown; bool operator==(const Note&) const = default; };
struct Steps { QStringList markdown; bool operator==(const Steps&) const = default; };
struct List { QStringList markdown; bool operator==(const List&) const = default; };
// A picture of the application's window (an image resource name) and its numbered legend: item n
// explains the mark n drawn on the picture.
struct Window {
    QString image;
    QStringList legend;
    bool operator==(const Window&) const = default;
};
struct Shortcuts { std::vector<GuideShortcut> rows; bool operator==(const Shortcuts&) const = default; };
struct Question {
    QString question;
    QString answer;
    bool operator==(const Question&) const = default;
};
// A view of the book's own, made on the main thread when the page is built.
struct Custom {
    std::function<QWidget*()> make;
    bool operator==(const Custom&) const { return false; }
};
}  // namespace GuideBlocks

using GuideBlock = std::variant<GuideBlocks::Text, GuideBlocks::Heading, GuideBlocks::Note, GuideBlocks::Steps,
                                GuideBlocks::List, GuideBlocks::Window, GuideBlocks::Shortcuts, GuideBlocks::Question,
                                GuideBlocks::Custom>;

struct GuideTopic {
    QString id;      // stable, unique within a book; the window's selection holds it
    QString title;
    QString symbol;  // the icon beside the title (a freedesktop icon name)
    bool isWide = false;  // a wide page may use a 900-pixel column instead of 640
    std::vector<GuideBlock> blocks;
};

struct GuideBook {
    QString appName;
    std::vector<GuideTopic> topics;  // in sidebar order, which also gives each page's "Next" link
    QString pdfName;                 // the file name of the same guide as a PDF document
    QString launchKey;               // the settings key of "Show at launch"
    QColor accent;                   // fills the number badges of a window legend

    // The topic right after the first topic whose id is `id`; none after the last topic or for an
    // id no topic has.
    const GuideTopic* topicAfter(const QString& id) const;
};

}  // namespace corvane
