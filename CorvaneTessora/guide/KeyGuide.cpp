// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/guide/KeyGuide.h"

#include "CorvaneAppKit/Theme.h"
#include "CorvaneTessora/ShortcutMap.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Builds the keyboard-shortcut list in four sections, and a scrolling widget that lays it out.
// build() mixes fixed key labels with keyText() results for menu commands, and rows that use
// keyText also record those command names. all() caches a single build, and KeyGuideView reads
// all() to make one two-column grid per section. Every string is translated under the context
// "corvane::KeyGuide", so translation files must use that context.
QString tr(const char* text) { return QCoreApplication::translate("corvane::KeyGuide", text); }

using shortcuts::keyText;

// Alternatives are joined with two spaces, which the view later turns into non-breaking spaces. An
// empty list gives an empty string.
QString joined(std::initializer_list<QString> alternatives) {
    QStringList list(alternatives);
    return list.join(QStringLiteral("  "));
}

}  // namespace

std::vector<KeyGuideSection> KeyGuideSection::build() {
    // A modifier's native text already ends with its separator, so the click rows append the
    // translated word directly with no extra space.
    const QString ctrl = QKeySequence(Qt::CTRL).toString(QKeySequence::NativeText);    // "Ctrl+"
    const QString shift = QKeySequence(Qt::SHIFT).toString(QKeySequence::NativeText);  // "Shift+"
    // Rows whose keys come from keyText also name those commands in the same order, so the list
    // can be checked against the shortcut map. Rows with fixed key text (digits, letters, arrows,
    // Space, Esc) leave commands empty. The tab row joins the first-tab and last-tab keys with an
    // en dash into a single range.
    return {
        {tr("Rate"),
         {
             {QStringLiteral("1–5"), tr("Stars"), {}},
             {QStringLiteral("0"), tr("Remove the stars"), {}},
             {QStringLiteral("6  7  8  9"), tr("Red, yellow, green, blue (press again to remove)"), {}},
             {QStringLiteral("P"), tr("Pick"), {}},
             {QStringLiteral("X"), tr("Reject"), {}},
             {QStringLiteral("U"), tr("Remove pick or reject"), {}},
             {tr("Shift + key"), tr("Rate and go to the next photo (Caps Lock: always)"), {}},
             {joined({keyText("undo"), keyText("redo")}), tr("Undo and redo"), {"undo", "redo"}},
             {joined({QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText), ctrl + tr("click"),
                      shift + tr("click")}),
              tr("Select several photos in the grid: a rating applies to all"),
              {}},
         }},
        {tr("Move"),
         {
             {QStringLiteral("← → ↑ ↓"), tr("Previous and next photo"), {}},
             {joined({tr("Space"), tr("Return")}), tr("Open the photo from the grid"), {}},
             {tr("Esc"), tr("Back one level, to the grid"), {}},
             {joined({tr("Return"), tr("Esc")}), tr("On a stack (HDR or panorama): open it in place, and close it again"), {}},
             {keyText("closeTab"), tr("Back to the grid; in the grid, close the tab"), {"closeTab"}},
             {joined({keyText("nextTab"), keyText("previousTab"), keyText("tab1") + QStringLiteral("–") + keyText("lastTab")}),
              tr("Change tab"),
              {"nextTab", "previousTab", "tab1", "lastTab"}},
             {joined({keyText("largerThumbnails"), keyText("smallerThumbnails")}), tr("Larger and smaller thumbnails"),
              {"largerThumbnails", "smallerThumbnails"}},
         }},
        {tr("Zoom"),
         {
             {QStringLiteral("Z"), tr("100% in the window, and back"), {}},
             {shift + QStringLiteral("Z"), tr("The zoom of the menu at the bottom left"), {}},
             {tr("Space (hold)"), tr("Zoom while you hold it"), {}},
             {tr("Click (hold)"), tr("Loupe at 100%"), {}},
             {QStringLiteral("I"), tr("Information"), {}},
         }},
        {tr("Folders and Commands"),
         {
             {keyText("openFolder"), tr("Open a folder"), {"openFolder"}},
             {keyText("advancedSearch"), tr("Advanced search"), {"advancedSearch"}},
             {keyText("quickSearch"), tr("Quick search"), {"quickSearch"}},
             {keyText("toggleFilter"), tr("Turn the filter on and off"), {"toggleFilter"}},
             {joined({keyText("groupIntoStack"), keyText("splitStack")}), tr("Group into a stack, split the stack"),
              {"groupIntoStack", "splitStack"}},
             {keyText("cameraClocks"), tr("Camera clocks"), {"cameraClocks"}},
             {keyText("toggleInspector"), tr("Show or hide the inspector"), {"toggleInspector"}},
             {keyText("guide"), tr("This guide"), {"guide"}},
             {keyText("reportProblem"), tr("Report a problem"), {"reportProblem"}},
             {keyText("preferences"), tr("Preferences"), {"preferences"}},
             {keyText("quit"), tr("Quit"), {"quit"}},
         }},
    };
}

// A function-local static is built on the first call only, and C++ makes that initialization safe
// when several threads call at once.
const std::vector<KeyGuideSection>& KeyGuideSection::all() {
    // The interface language changes only with a relaunch, so the list built once stays right.
    static const std::vector<KeyGuideSection> sections = build();
    return sections;
}

KeyGuideView::KeyGuideView(QWidget* parent) : QWidget(parent) {
    setMinimumSize(520, 520);
    // Every widget and layout below gets a parent, either directly or through addLayout and
    // setWidget, so Qt deletes them together with the view.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    // The content follows the scroll area's width, so long descriptions wrap instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(18);
    // The color is read once from the view's palette and written into each description's style
    // sheet as a fixed hex color, so a later palette change does not reach it.
    const QColor dimmed = Theme::secondaryText(palette());
    for (const KeyGuideSection& section : KeyGuideSection::all()) {
        auto* box = new QWidget(content);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(6);
        auto* title = new QLabel(section.title, box);
        QFont headline = title->font();
        headline.setWeight(QFont::DemiBold);
        title->setFont(headline);
        boxLayout->addWidget(title);
        // The grid is created without a parent; boxLayout takes it over when it is added below.
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(4);
        for (std::size_t row = 0; row < section.rows.size(); ++row) {
            auto* keys = new QLabel(box);
            keys->setObjectName(QStringLiteral("keyGuideKeys"));
            keys->setFont(Theme::monospacedBody());
            // Key labels are set as plain text, so they are shown exactly as built and never read
            // as markup.
            keys->setTextFormat(Qt::PlainText);
            // The two spaces between alternatives stay two spaces on screen.
            keys->setText(QString(section.rows[row].keys).replace(QStringLiteral("  "), QStringLiteral("\u00a0\u00a0")));
            // The key column is at least 150 pixels wide, so descriptions start at the same place
            // in every section unless a label is wider, since each section has its own grid.
            keys->setMinimumWidth(std::max(150, keys->sizeHint().width()));
            auto* what = new QLabel(section.rows[row].what, box);
            what->setTextFormat(Qt::PlainText);
            what->setWordWrap(true);
            what->setStyleSheet(QStringLiteral("color: %1;").arg(dimmed.name(QColor::HexArgb)));
            grid->addWidget(keys, static_cast<int>(row), 0, Qt::AlignLeading | Qt::AlignTop);
            grid->addWidget(what, static_cast<int>(row), 1, Qt::AlignTop);
        }
        // The description column takes all the spare width.
        grid->setColumnStretch(1, 1);
        boxLayout->addLayout(grid);
        layout->addWidget(box);
    }
    // The trailing stretch keeps the sections packed at the top when the window is taller than the
    // list.
    layout->addStretch(1);
    scroll->setWidget(content);
}

}  // namespace corvane
