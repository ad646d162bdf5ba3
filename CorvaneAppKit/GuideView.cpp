// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/GuideView.h"

#include "CorvaneAppKit/KitBundle.h"
#include "CorvaneAppKit/Theme.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace corvane {
namespace {

// Maximum width in pixels of the text column for an ordinary topic. Topics marked wide use
// widePageWidth (900), which is also the width FittedPicture asks for.
constexpr int pageWidth = 640;
constexpr int widePageWidth = 900;

// Turns one markdown paragraph into a label. markdownText already produces rich text, so the
// format is set to RichText rather than left for Qt to guess. Only mouse selection is enabled, so
// the text can be copied but nothing in it reacts to clicks.
QLabel* paragraph(const QString& markdown, QWidget* parent) {
    auto* label = new QLabel(GuidePage::markdownText(markdown), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    return label;
}

// A picture that takes the column's width and keeps its aspect ratio, however wide the window.
class FittedPicture : public QWidget {
public:
    FittedPicture(QPixmap pixmap, QWidget* parent) : QWidget(parent), pixmap_(std::move(pixmap)) {
        // The picture spreads horizontally, and its height follows its width through
        // heightForWidth. The layout therefore gives the row the height of the scaled picture.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Keeps the pixmap's aspect ratio with integer arithmetic: a 1200×600 pixmap in a
        // 900-pixel column gives 900*600/1200 = 450. A null pixmap takes no height. std::max keeps
        // the divisor at least 1.
        return pixmap_.isNull() ? 0 : width * pixmap_.height() / std::max(1, pixmap_.width());
    }
    // Asks for the wide page width. In a narrower column the layout shrinks the picture and the
    // height is computed again from the width it gets; it can shrink as far as 120 pixels wide.
    QSize sizeHint() const override { return {widePageWidth, heightForWidth(widePageWidth)}; }
    QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Draws the scaled pixmap from the widget's top edge. If the layout grants more height
        // than heightForWidth, the extra stays blank instead of stretching the picture.
        painter.drawPixmap(QRect(0, 0, width(), heightForWidth(width())), pixmap_);
    }

private:
    QPixmap pixmap_;
};

// Returns a changed copy of the font. With a factor of 1.0 only the weight changes, which is how
// bold-at-the-same-size text is made below.
QFont scaled(QFont font, double factor, QFont::Weight weight) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

// A number in a round badge, as steps and legends number their items.
QLabel* badge(int number, QColor fill, QColor ink, bool bold, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Paints at the parent's device pixel ratio so the badge stays sharp: at ratio 2 the pixmap
    // has 48×48 physical pixels but still lays out as 24×24. Without a parent it paints at ratio
    // 1.
    const qreal ratio = parent ? parent->devicePixelRatioF() : 1.0;
    QPixmap pixmap(QSize(24, 24) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(QRectF(0, 0, 24, 24));
    painter.setPen(ink);
    // The number is drawn at 90% of the label's own font size, in bold or demi-bold as the caller
    // asks.
    painter.setFont(scaled(label->font(), 0.9, bold ? QFont::Bold : QFont::DemiBold));
    painter.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QString::number(number));
    painter.end();
    label->setPixmap(pixmap);
    // A fixed 24-pixel square lets every lead column line up, whatever number the badge holds.
    label->setFixedSize(24, 24);
    return label;
}

// A row aligned on the first line: the lead (a badge or a bullet), then the paragraph.
QWidget* leadRow(QWidget* lead, const QString& markdown, int spacing, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    // The lead may have been created with another parent, so it is moved into the row. AlignTop
    // keeps it level with the first line when the paragraph wraps. Stretch 1 gives the paragraph
    // all remaining width.
    lead->setParent(row);
    layout->addWidget(lead, 0, Qt::AlignTop);
    layout->addWidget(paragraph(markdown, row), 1);
    return row;
}

// Returns the container and hands its layout back through the reference, so the caller can add
// rows to it. Zero margins keep the stack's edges flush with the column.
QWidget* stack(int spacing, QWidget* parent, QVBoxLayout*& layout) {
    auto* box = new QWidget(parent);
    layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return box;
}

// Dispatches on the block's alternative with std::visit and if constexpr. Each branch appends
// widgets to `into` under `page`; an alternative not matched in the chain adds nothing. The
// palette is read once from the page, so every branch takes its colours from the same palette.
void addBlock(const GuideBook& book, const GuideBlock& block, QWidget* page, QVBoxLayout* into) {
    const QPalette palette = page->palette();
    std::visit(
        [&](const auto& b) {
            using T = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<T, GuideBlocks::Text>) {
                into->addWidget(paragraph(b.markdown, page));
            } else if constexpr (std::is_same_v<T, GuideBlocks::Heading>) {
                // Adds 6 pixels on top of the layout's own spacing, separating a heading from the
                // block before it.
                into->addSpacing(6);
                auto* label = new QLabel(b.plain, page);
                // A heading is plain text, so asterisks and backticks in it show as typed instead
                // of becoming markup.
                label->setTextFormat(Qt::PlainText);
                label->setWordWrap(true);
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                label->setFont(scaled(label->font(), 1.25, QFont::DemiBold));
                // The object name lets style sheets and tests find headings.
                label->setObjectName(QStringLiteral("guideHeading"));
                into->addWidget(label);
            } else if constexpr (std::is_same_v<T, GuideBlocks::Note>) {
                auto* box = new QFrame(page);
                box->setObjectName(QStringLiteral("guideNote"));
                // The note's background is the theme's fill colour at 60% opacity. HexArgb keeps
                // that alpha in the style sheet colour.
                const QColor fill = Theme::withAlpha(Theme::fill(palette), 0.6);
                // The selector by object name limits the background and rounded corners to the
                // frame itself, so the paragraph label inside does not paint its own background.
                box->setStyleSheet(QStringLiteral("#guideNote { background: %1; border-radius: 10px; }").arg(fill.name(QColor::HexArgb)));
                auto* layout = new QVBoxLayout(box);
                layout->setContentsMargins(14, 14, 14, 14);
                layout->addWidget(paragraph(b.markdown, box));
                into->addWidget(box);
            } else if constexpr (std::is_same_v<T, GuideBlocks::Steps>) {
                QVBoxLayout* layout = nullptr;
                QWidget* box = stack(12, page, layout);
                // Steps are numbered from 1, so the item at index 2 shows a 3. Badges use the
                // theme fill with strong ink, not bold, and 12 pixels separate badge from text and
                // step from step.
                for (int i = 0; i < b.markdown.size(); ++i)
                    layout->addWidget(leadRow(badge(i + 1, Theme::fill(palette), Theme::inkStrong(palette), false, page),
                                              b.markdown[i], 12, box));
                into->addWidget(box);
            } else if constexpr (std::is_same_v<T, GuideBlocks::List>) {
                QVBoxLayout* layout = nullptr;
                QWidget* box = stack(8, page, layout);
                for (const QString& item : b.markdown) {
                    auto* bullet = new QLabel(QStringLiteral("•"), page);
                    // The bullet takes the theme's ink colour. name() without a format gives
                    // #RRGGBB, so any alpha is dropped.
                    bullet->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::ink(palette).name()));
                    layout->addWidget(leadRow(bullet, item, 8, box));
                }
                into->addWidget(box);
            } else if constexpr (std::is_same_v<T, GuideBlocks::Window>) {
                // The image is loaded from the resources as ":/images/<image>.png". If it does not
                // load, the pixmap is null and the picture takes no height.
                auto* picture = new FittedPicture(QPixmap(QStringLiteral(":/images/%1.png").arg(b.image)), page);
                picture->setObjectName(QStringLiteral("guideWindowPicture"));
                // Gives the picture an accessible name, taken from the kit's translated text with
                // the application's name put in.
                picture->setAccessibleName(kitText("The %1 window with its parts numbered").arg(book.appName));
                into->addWidget(picture);
                auto* legend = new QWidget(page);
                auto* grid = new QGridLayout(legend);
                grid->setContentsMargins(0, 0, 0, 0);
                grid->setVerticalSpacing(12);
                grid->setHorizontalSpacing(16);
                // Lays the legend out in two columns: item i goes to row i/2, column i%2. Items 1
                // and 2 share row 0, items 3 and 4 share row 1, and a fifth sits alone at row 2,
                // column 0. Badges use the book's accent colour with white bold numbers.
                for (int i = 0; i < b.legend.size(); ++i)
                    // No alignment here: a cell that fills its place lets the wrapped text take its height.
                    grid->addWidget(leadRow(badge(i + 1, book.accent, Qt::white, true, page), b.legend[i], 10, legend), i / 2,
                                    i % 2);
                // Equal stretch on both columns makes them share the width evenly, whatever the
                // lengths of their texts.
                grid->setColumnStretch(0, 1);
                grid->setColumnStretch(1, 1);
                into->addWidget(legend);
            } else if constexpr (std::is_same_v<T, GuideBlocks::Shortcuts>) {
                auto* table = new QWidget(page);
                auto* grid = new QGridLayout(table);
                grid->setContentsMargins(0, 0, 0, 0);
                grid->setHorizontalSpacing(24);
                grid->setVerticalSpacing(8);
                // Grid rows are counted apart from shortcut indices because a separator takes a
                // row after each shortcut but the last. Three shortcuts therefore use five grid
                // rows.
                int row = 0;
                for (std::size_t i = 0; i < b.rows.size(); ++i) {
                    // A keys text that is a key of the application's table shows that entry's text.
                    const QByteArray source = b.rows[i].keys.toUtf8();
                    // The keys text is looked up as a source text in the "corvane::GuideBook"
                    // context. A text with no entry comes back unchanged.
                    auto* keys = new QLabel(QCoreApplication::translate("corvane::GuideBook", source.constData()), table);
                    keys->setFont(QFont(Theme::monospacedBody()));
                    // The keys appear in the monospaced body font at demi-bold weight.
                    keys->setFont(scaled(Theme::monospacedBody(), 1.0, QFont::DemiBold));
                    keys->setTextFormat(Qt::PlainText);
                    keys->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    auto* command = new QLabel(b.rows[i].command, table);
                    command->setTextFormat(Qt::PlainText);
                    command->setWordWrap(true);
                    command->setTextInteractionFlags(Qt::TextSelectableByMouse);
                    // Keys sit against the trailing edge of their column, next to their command.
                    // Column 1 takes the extra width, so long commands wrap there.
                    grid->addWidget(keys, row, 0, Qt::AlignTrailing | Qt::AlignVCenter);
                    grid->addWidget(command, row, 1);
                    ++row;
                    if (i + 1 < b.rows.size()) {
                        auto* line = new QFrame(table);
                        line->setFrameShape(QFrame::HLine);
                        line->setFrameShadow(QFrame::Plain);
                        line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::separator(palette).name(QColor::HexArgb)));
                        // The separator spans both columns, and the post-increment moves the next
                        // shortcut below it.
                        grid->addWidget(line, row++, 0, 1, 2);
                    }
                }
                grid->setColumnStretch(1, 1);
                into->addWidget(table);
            } else if constexpr (std::is_same_v<T, GuideBlocks::Question>) {
                // A small gap above each question. Question and answer then sit 4 pixels apart,
                // tighter than the 18 pixels between other blocks.
                into->addSpacing(4);
                QVBoxLayout* layout = nullptr;
                QWidget* box = stack(4, page, layout);
                QLabel* question = paragraph(b.question, box);
                // The question is set in demi-bold at its normal size, which sets it apart from
                // its answer.
                question->setFont(scaled(question->font(), 1.0, QFont::DemiBold));
                layout->addWidget(question);
                layout->addWidget(paragraph(b.answer, box));
                into->addWidget(box);
            } else if constexpr (std::is_same_v<T, GuideBlocks::Custom>) {
                // A custom block with no factory, or whose factory returns null, adds nothing. A
                // returned widget is placed in the layout, which parents it into the page.
                if (b.make)
                    if (QWidget* view = b.make()) into->addWidget(view);
            }
        },
        block);
}

// A topic of the sidebar wraps its title within the list's width: a long title (they run longer
// in some languages) shows whole on more lines, never cut nor under a sideways scroll bar.
class TopicDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Measures the title as if wrapped in a rectangle as wide as the list's viewport and unbounded
    // in height, so the base class returns the height of the wrapped text. The width is then
    // capped at the viewport's width so no row is wider than the list. If the delegate's parent is
    // not an item view, the option's own rectangle is used as it stands.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem wrapped = option;
        if (const auto* view = qobject_cast<const QAbstractItemView*>(parent()))
            wrapped.rect = QRect(0, 0, view->viewport()->width(), QWIDGETSIZE_MAX);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        QSize size = QStyledItemDelegate::sizeHint(wrapped, index);
        size.setWidth(std::min(size.width(), wrapped.rect.width()));
        return size;
    }
};

// A blank of the icon's size stands in for an icon the theme lacks, so every title starts at the
// same place whichever icons the desktop's theme has.
QIcon topicIcon(const QString& name, QSize size) {
    // A themed icon is used when the desktop's theme has one under this name.
    QIcon icon = QIcon::fromTheme(name);
    if (!icon.isNull()) return icon;
    // Otherwise a transparent pixmap of the list's icon size keeps the title's indent.
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

QPushButton* linkButton(const QString& text, const QString& icon, QWidget* parent) {
    auto* button = new QPushButton(QIcon::fromTheme(icon), text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Flat, borderless, unpadded and left-aligned, in the palette's link colour, so the button
    // reads as a text link flush with the column.
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 0; color: palette(link); }"));
    return button;
}

}  // namespace

QString GuidePage::markdownText(const QString& markdown) {
    // Inline markdown only: bold, italics and code spans; every other character, line breaks and
    // runs of spaces included, shows as written.
    QString html;
    // One pass over the text. Each marker flips its flag and emits the opening or closing tag:
    // `**` for bold, `*` for italics, a backtick for code. For example, "a **b** `c*d`" becomes "a
    // <b>b</b> <code>c*d</code>" inside a pre-wrap span.
    bool bold = false, italic = false, code = false;
    for (qsizetype i = 0; i < markdown.size(); ++i) {
        const QChar c = markdown[i];
        // A backslash before \, *, _ or ` emits that character escaped and skips past it. Before
        // any other character, the backslash falls through and is kept as written.
        if (c == QLatin1Char('\\') && i + 1 < markdown.size() && QStringLiteral("\\*_`").contains(markdown[i + 1])) {
            html += QString(markdown[++i]).toHtmlEscaped();
            continue;
        }
        // Inside a code span only the closing backtick is special, so "`**`" shows two asterisks.
        if (code && c != QLatin1Char('`')) {
            html += QString(c).toHtmlEscaped();
            continue;
        }
        if (c == QLatin1Char('`')) {
            html += code ? QStringLiteral("</code>") : QStringLiteral("<code>");
            code = !code;
        } else if (c == QLatin1Char('*') && i + 1 < markdown.size() && markdown[i + 1] == QLatin1Char('*')) {
            html += bold ? QStringLiteral("</b>") : QStringLiteral("<b>");
            bold = !bold;
            ++i;
        } else if (c == QLatin1Char('*') &&
                   (italic || (i + 1 < markdown.size() && !markdown[i + 1].isSpace()))) {
            html += italic ? QStringLiteral("</i>") : QStringLiteral("<i>");
            italic = !italic;
        } else if (c == QLatin1Char('\n')) {
            // Each newline becomes an explicit line break in the rich text.
            html += QStringLiteral("<br>");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    // Any marker still open at the end, as in "**bold", means the whole text is shown escaped as
    // typed, markers and backslashes included.
    if (bold || italic || code) {
        // Unbalanced markup: the text as it stands.
        QString plain = markdown.toHtmlEscaped();
        plain.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        // pre-wrap keeps runs of spaces while still letting the label wrap long lines.
        return QStringLiteral("<span style=\"white-space: pre-wrap;\">%1</span>").arg(plain);
    }
    return QStringLiteral("<span style=\"white-space: pre-wrap;\">%1</span>").arg(html);
}

// Builds a new page with no parent; showPage hands it to the scroll area. Margins of 32 pixels
// surround a column capped at 640 or 900 pixels, and the blocks are laid out in it 18 pixels
// apart.
QWidget* GuidePage::make(const GuideBook& book, const GuideTopic& topic, const GuideTopic* next,
                         std::function<void(const QString&)> go) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("guidePage"));
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(32, 32, 32, 32);
    // The text column grows with the window up to its width, then stays at the left.
    auto* column = new QWidget(page);
    column->setMaximumWidth(topic.isWide ? widePageWidth : pageWidth);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    auto* header = new QWidget(column);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(10);
    // The header shows an icon only when the theme has one. Unlike in the sidebar, no blank
    // placeholder is used, so the title then starts at the column's edge.
    const QIcon icon = QIcon::fromTheme(topic.symbol);
    if (!icon.isNull()) {
        auto* symbol = new QLabel(header);
        symbol->setPixmap(icon.pixmap(28, 28));
        headerLayout->addWidget(symbol);
    }
    auto* title = new QLabel(topic.title, header);
    title->setObjectName(QStringLiteral("guideTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The title is 1.7 times the label's font size, in demi-bold.
    title->setFont(scaled(title->font(), 1.7, QFont::DemiBold));
    headerLayout->addWidget(title, 1);
    layout->addWidget(header);

    // Blocks appear in the topic's order, each appended by addBlock.
    for (const GuideBlock& block : topic.blocks) addBlock(book, block, column, layout);

    if (next) {
        layout->addSpacing(8);
        auto* line = new QFrame(column);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->addWidget(line);
        QPushButton* link = linkButton(kitText("Next: %1").arg(next->title), QStringLiteral("go-next"), column);
        link->setObjectName(QStringLiteral("guideNext"));
        // The lambda captures the id by value and `go` by move, so it keeps nothing that refers to
        // `next` or to make's arguments.
        const QString nextId = next->id;
        // The link is the connection's context, so the connection goes away with the page.
        QObject::connect(link, &QPushButton::clicked, link, [go = std::move(go), nextId] { go(nextId); });
        layout->addWidget(link, 0, Qt::AlignLeading);
    }
    // The trailing stretch keeps the blocks packed at the top when the page is shorter than the
    // viewport.
    layout->addStretch(1);
    outer->addWidget(column, 1);
    outer->addStretch(0);
    return page;
}

// Builds a splitter with the sidebar (topic list and footer) on the left and the scroll area for
// pages on the right, then selects the book's first topic.
GuideView::GuideView(GuideBook book, platform::Settings* settings, std::function<void(const GuideBook&)> openPdf,
                     QWidget* parent)
    : QWidget(parent), book_(std::move(book)), settings_(settings), openPdf_(std::move(openPdf)) {
    setMinimumSize(820, 560);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto* sidebar = new QWidget(splitter);
    // The sidebar keeps between 240 and 300 pixels, however the splitter is dragged.
    sidebar->setMinimumWidth(240);
    sidebar->setMaximumWidth(300);
    auto* sideLayout = new QVBoxLayout(sidebar);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(0);
    list_ = new QListWidget(sidebar);
    list_->setObjectName(QStringLiteral("guideTopics"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);  // a narrower list lays its titles out again
    list_->setItemDelegate(new TopicDelegate(list_));
    // Takes the icon size from the style's list icon metric, so the blank placeholders from
    // topicIcon match real icons.
    const int iconSide = list_->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, list_);
    list_->setIconSize(QSize(iconSide, iconSide));
    for (const GuideTopic& topic : book_.topics) {
        auto* item = new QListWidgetItem(topicIcon(topic.symbol, list_->iconSize()), topic.title, list_);
        // The topic's id is stored in UserRole. Selection and setTopic find topics by this id, not
        // by title.
        item->setData(Qt::UserRole, topic.id);
    }
    sideLayout->addWidget(list_, 1);

    auto* footer = new QWidget(sidebar);
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(12, 12, 12, 12);
    footerLayout->setSpacing(8);
    pdf_ = linkButton(kitText("Guide as PDF"), QStringLiteral("x-office-document"), footer);
    pdf_->setObjectName(QStringLiteral("guidePdf"));
    pdf_->setToolTip(kitText("The same guide, to read or print."));
    connect(pdf_, &QPushButton::clicked, this, [this] {
        // Without a callback, the button does nothing.
        if (openPdf_) openPdf_(book_);
    });
    footerLayout->addWidget(pdf_, 0, Qt::AlignLeading);
    showAtLaunch_ = new QCheckBox(kitText("Show at launch"), footer);
    showAtLaunch_->setObjectName(QStringLiteral("guideShowAtLaunch"));
    showAtLaunch_->setToolTip(kitText("Opens this guide every time %1 starts. It's always in Help › %1 Guide (%2).")
                                  .arg(book_.appName, QKeySequence(Qt::Key_F1).toString(QKeySequence::NativeText)));
    // Without settings, the box starts checked and its changes are not stored anywhere.
    showAtLaunch_->setChecked(settings_ ? settings_->flagDefaultOn(book_.launchKey.toStdString()) : true);
    connect(showAtLaunch_, &QCheckBox::toggled, this, [this](bool on) {
        // Each toggle is written to the settings at once under the book's launch key.
        if (settings_) settings_->setBoolean(book_.launchKey.toStdString(), on);
    });
    footerLayout->addWidget(showAtLaunch_, 0, Qt::AlignLeading);
    sideLayout->addWidget(footer);

    detail_ = new QScrollArea(splitter);
    detail_->setObjectName(QStringLiteral("guideDetail"));
    // A resizable widget lets the page take the viewport's width, so its column grows up to its
    // maximum width.
    detail_->setWidgetResizable(true);
    detail_->setFrameShape(QFrame::NoFrame);
    splitter->addWidget(sidebar);
    splitter->addWidget(detail_);
    // The page pane (index 1) takes all extra width. The initial 260/800 split still respects the
    // sidebar's 240–300 limits.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 800});

    // A user's selection change. A null item gives an empty id, which shows no page. Reselecting
    // the current id returns early, so the page is not rebuilt.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        const QString id = item ? item->data(Qt::UserRole).toString() : QString();
        if (id == topic_) return;
        topic_ = id;
        showPage();
    });
    // An empty book passes an empty id, which leaves the page area empty.
    setTopic(book_.topics.empty() ? QString() : book_.topics.front().id);
}

// Stores the id before anything else, because showPage reads topic_. If several rows share an id,
// the first one wins.
void GuideView::setTopic(const QString& id) {
    topic_ = id;
    QListWidgetItem* match = nullptr;
    for (int row = 0; row < list_->count() && !match; ++row)
        if (list_->item(row)->data(Qt::UserRole).toString() == id) match = list_->item(row);
    {
        // Signals are blocked while selecting, so the list's handler does not run and showPage is
        // called once, below. An unknown id leaves no current item and no selection.
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(match);
        if (!match) list_->clearSelection();
    }
    showPage();
}

// Returns the widget held by the scroll area; it is null when showPage found no topic.
QWidget* GuideView::page() const { return detail_->widget(); }

void GuideView::showPage() {
    // A new page replaces the old one whole, so it starts at its top.
    QWidget* old = detail_->takeWidget();
    // The old page is detached and deleted later, not at once. showPage can run from a click on
    // that page's own Next link, and that link is still sending its signal.
    if (old) old->deleteLater();
    const auto it = std::find_if(book_.topics.begin(), book_.topics.end(),
                                 [&](const GuideTopic& topic) { return topic.id == topic_; });
    // An empty or unknown id leaves the scroll area empty.
    if (topic_.isEmpty() || it == book_.topics.end()) return;
    // topicAfter supplies the `next` argument. The `go` callback sends a Next click back through
    // setTopic, which also moves the list's selection.
    detail_->setWidget(GuidePage::make(book_, *it, book_.topicAfter(topic_), [this](const QString& id) { setTopic(id); }));
}

}  // namespace corvane
