// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/ReportProblemView.h"

#include "CorvaneAppKit/FailureNotice.h"
#include "CorvaneAppKit/FocusInView.h"
#include "CorvaneAppKit/KitBundle.h"
#include "CorvaneAppKit/PlainTextEditor.h"
#include "CorvaneAppKit/ReportIcons.h"
#include "CorvaneAppKit/SheetPlacement.h"
#include "CorvaneAppKit/Theme.h"
#include "diagnostics/BetaReporter.h"
#include "platform/TaskPool.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace corvane {
namespace {

// The window's ideal size with the preview closed; the preview opens below the switch.
constexpr int idealWidth = 520, idealHeight = 560, previewHeight = 180, spacing = 14;

QString rgba(QColor color, qreal alpha) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(alpha);
}

QFont scaledFont(QFont font, qreal factor, QFont::Weight weight = QFont::Normal) {
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * factor);
    else font.setPixelSize(qRound(font.pixelSize() * factor));
    font.setWeight(weight);
    return font;
}

QLabel* wrappingLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

std::optional<QString> savePanel(QWidget* parent, const QString& proposedName) {
    const QString path =
        QFileDialog::getSaveFileName(parent, kitText("Save Report"), QDir::home().filePath(proposedName),
                                     kitText("Plain text") + QStringLiteral(" (*.txt)"));
    if (path.isEmpty()) return std::nullopt;
    return path;
}

}  // namespace

ReportProblemView::ReportProblemView(BetaReporter& reporter, AppIdentity identity, Details details, QWidget* parent)
    : QDialog(parent),
      reporter_(reporter),
      identity_(std::move(identity)),
      details_(std::move(details)),
      saveLocation_(savePanel) {
    setObjectName(QStringLiteral("report"));
    build();
    observer_ = reporter_.observe([this] { refresh(); });
    // However the window closes (a button, Escape, its close control), the crash has been offered.
    connect(this, &QDialog::finished, this, [this] { reporter_.clearPending(); });
    refresh();
}

ReportProblemView::~ReportProblemView() = default;

void ReportProblemView::build() {
    setMinimumSize(480, 420);

    // The kit's graphite tint for the switch, the disclosure and the focus marks.
    QPalette tinted = palette();
    tinted.setColor(QPalette::Highlight, Theme::ink(tinted));
    tinted.setColor(QPalette::HighlightedText, Theme::isDark(tinted) ? QColor(28, 28, 27) : QColor(Qt::white));
    setPalette(tinted);
    const QColor secondary = Theme::secondaryText(tinted);
    const QString secondaryStyle = QStringLiteral("color: %1;").arg(rgba(secondary, secondary.alphaF()));

    // Everything above the buttons scrolls where the room the window gives is shorter than it (the
    // preview open in a small window); the buttons stay in view below it.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls, which scroll into view
    FocusInView::keep(*scroll_);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll_);
    content->setAutoFillBackground(false);
    scroll_->setWidget(content);
    frame->addWidget(scroll_, 1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 20, 20, spacing);
    column->setSpacing(spacing);
    column_ = column;

    // Header: the sign, then the title over the subtitle.
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("icon"));
    icon_->setAlignment(Qt::AlignTop);
    header->addWidget(icon_, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    title_ = wrappingLabel(this, "title");
    title_->setFont(scaledFont(font(), 1.3, QFont::DemiBold));
    subtitle_ = wrappingLabel(this, "subtitle");
    subtitle_->setStyleSheet(secondaryStyle);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    header->addLayout(titles, 1);
    column->addLayout(header);

    // The comment block.
    auto* commentBlock = new QVBoxLayout;
    commentBlock->setSpacing(6);
    heading_ = wrappingLabel(this, "heading");
    heading_->setFont(scaledFont(font(), 1.0, QFont::DemiBold));
    comment_ = new PlainTextEditor(this);
    comment_->setObjectName(QStringLiteral("comment"));
    comment_->setMinimumHeight(110);
    comment_->setTabChangesFocus(true);
    // With the keyboard, the focus ring takes the place of the thin border.
    comment_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: 6px;"
                                           " padding: 6px; }")
                                .arg(tinted.color(QPalette::Base).name(), rgba(secondary, 0.25)) +
                            Theme::focusRingRule(QStringLiteral("QPlainTextEdit"), 7, 7));
    heading_->setBuddy(comment_);
    auto* hint = wrappingLabel(this, "hint");
    hint->setFont(scaledFont(font(), 0.85));
    hint->setStyleSheet(secondaryStyle);
    hint->setText(kitText("What you did, what you expected, what you saw instead. The camera and the file type help too."));
    commentBlock->addWidget(heading_);
    commentBlock->addWidget(comment_, 1);
    commentBlock->addWidget(hint);
    column->addLayout(commentBlock, 1);

    // What the host says is on screen, only while it says something.
    contextRow_ = new QWidget(this);
    contextRow_->setObjectName(QStringLiteral("contextRow"));
    auto* contextLine = new QHBoxLayout(contextRow_);
    contextLine->setContentsMargins(0, 0, 0, 0);
    contextLine->setSpacing(6);
    contextIcon_ = new QLabel(contextRow_);
    contextLabel_ = wrappingLabel(contextRow_, "context");
    contextLabel_->setFont(scaledFont(font(), 0.95));
    contextLine->addWidget(contextIcon_, 0, Qt::AlignTop);
    contextLine->addWidget(contextLabel_, 1);
    column->addWidget(contextRow_);

    includesDetails_ = new QCheckBox(kitText("Include what the app was doing"), this);
    includesDetails_->setObjectName(QStringLiteral("includesDetails"));
    includesDetails_->setChecked(true);
    includesDetails_->setToolTip(kitText(
        "The app version, the system version, and the last actions in the app. File names may appear in error messages."));
    column->addWidget(includesDetails_);

    // "What will be sent": collapsed at first; the preview follows every keystroke and the switch.
    disclosure_ = new QToolButton(this);
    disclosure_->setObjectName(QStringLiteral("disclosure"));
    disclosure_->setText(kitText("What will be sent"));
    disclosure_->setCheckable(true);
    disclosure_->setAutoRaise(true);
    disclosure_->setArrowType(Qt::RightArrow);
    disclosure_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Theme::linkPointer(disclosure_);
    column->addWidget(disclosure_);
    preview_ = new PlainTextEditor(this);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setReadOnly(true);
    preview_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    preview_->setFixedHeight(previewHeight);
    preview_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    preview_->setFont(scaledFont(QFontDatabase::systemFont(QFontDatabase::FixedFont), 0.85));
    preview_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: none; border-radius: 6px;"
                                           " padding: 8px; }")
                                .arg(rgba(tinted.color(QPalette::WindowText), 0.06)) +
                            Theme::focusRingRule(QStringLiteral("QPlainTextEdit"), 8, 8));
    preview_->setVisible(false);
    column->addWidget(preview_);
    connect(disclosure_, &QToolButton::toggled, this, [this](bool shown) {
        disclosure_->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
        preview_->setVisible(shown);
        refreshPreview();
        // The window asks for the preview's room when it opens, as far as the window it stands over
        // gives it, and gives the room back when it closes. Where the room is short, the preview
        // just opened is scrolled into view once the content has its new height.
        revealsPreview_ = shown;
        SheetPlacement::refit(*this, sizeHint());
    });
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (!revealsPreview_) return;
        revealsPreview_ = false;
        // The range comes before the content is laid out at its new height: the preview has its
        // place only once the events of that have been handled.
        QMetaObject::invokeMethod(this, &ReportProblemView::revealPreview, Qt::QueuedConnection);
    });
    connect(comment_, &QPlainTextEdit::textChanged, this, &ReportProblemView::refreshPreview);
    connect(includesDetails_, &QCheckBox::toggled, this, &ReportProblemView::refreshPreview);

    auto* note = wrappingLabel(this, "note");
    note->setFont(scaledFont(font(), 0.85));
    note->setStyleSheet(secondaryStyle);
    note->setText(
        kitText("Nothing is sent by itself: the report opens in your mail app, and you decide whether to send it."));
    column->addWidget(note);

    // Buttons: Save on the left; Cancel (Escape) and Send (Return) on the right.
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 0, 20, 20);
    buttons_ = buttons;
    auto* save = new QPushButton(kitText("Save Report…"), this);
    save->setObjectName(QStringLiteral("save"));
    save->setAutoDefault(false);
    Theme::linkPointer(save);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    cancel_->setAutoDefault(false);
    Theme::linkPointer(cancel_);
    send_ = new QPushButton(kitText("Send by Email…"), this);
    send_->setObjectName(QStringLiteral("send"));
    send_->setDefault(true);
    Theme::hoverLift(send_);
    buttons->addWidget(save);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(send_);
    frame->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &ReportProblemView::saveReport);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(send_, &QPushButton::clicked, this, &ReportProblemView::sendReport);
}

void ReportProblemView::revealPreview() {
    // The whole box, not only its text cursor (which is what a text box asks to keep in view): its
    // bottom edge, then its top, which wins where the box is taller than the room.
    const QPoint top = preview_->mapTo(scroll_->widget(), QPoint(0, 0));
    scroll_->ensureVisible(top.x(), top.y() + preview_->height(), 0, 0);
    scroll_->ensureVisible(top.x(), top.y(), 0, 0);
}

QSize ReportProblemView::sizeHint() const {
    // Down, as tall as the content needs at the ideal width (wrapped labels need more the narrower
    // they are), and never less than the ideal height with the preview's room while it is open.
    const int content = column_->totalHeightForWidth(idealWidth) + buttons_->totalSizeHint().height();
    const int opened = preview_->isVisibleTo(this) ? previewHeight + spacing : 0;
    return {idealWidth, std::max(idealHeight + opened, content)};
}

bool ReportProblemView::showsCrash() const { return reporter_.crash().has_value(); }

void ReportProblemView::refresh() {
    const bool crash = showsCrash();
    const QString name = QString::fromStdString(identity_.name);
    const qreal ratio = devicePixelRatioF();
    icon_->setPixmap(crash ? ReportIcons::stopOctagon(28, Theme::red(palette()), ratio)
                           : ReportIcons::ladybug(28, Theme::ink(palette()), ratio));
    title_->setText(crash ? kitText("%1 closed unexpectedly").arg(name) : kitText("Report a Problem"));
    subtitle_->setText(crash ? kitText("Last time the app quit suddenly. Sending the report helps find the cause.")
                             : kitText("%1 is in beta. Every report helps make it better.").arg(name));
    heading_->setText(crash ? kitText("What were you doing when it closed?") : kitText("What happened?"));
    cancel_->setText(crash ? kitText("Not Now") : kitText("Cancel"));

    const auto& context = reporter_.context();
    contextRow_->setVisible(context.has_value());
    if (context) {
        const QColor red = Theme::red(palette());
        const int side = contextLabel_->fontMetrics().height();
        contextIcon_->setPixmap(ReportIcons::warningTriangle(side, red, ratio));
        contextLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(red.name()));
        contextLabel_->setText(QString::fromStdString(*context));
    }
    refreshPreview();
}

BetaReport ReportProblemView::currentReport() const {
    BetaReport report = reporter_.makeReport(comment_->toPlainText().toStdString(),
                                             details_ ? details_() : std::nullopt);
    report.includesDetails = includesDetails_->isChecked();
    return report;
}

void ReportProblemView::refreshPreview() {
    if (!preview_->isVisibleTo(this)) return;
    const int scrolled = preview_->verticalScrollBar()->value();
    preview_->setPlainText(QString::fromStdString(currentReport().body()));
    preview_->verticalScrollBar()->setValue(scrolled);
}

void ReportProblemView::sendReport() {
    if (sending_) return;
    sending_ = true;
    send_->setEnabled(false);
    // Starting the mail application can take seconds: the window stays responsive meanwhile. The
    // reporter outlives the hand-off (the application's lives until the background pool is stopped
    // at the quit); the window may not, so the answer comes back only to a window still there.
    const BetaReporter* reporter = &reporter_;
    QPointer<ReportProblemView> self(this);
    platform::TaskPool::background().submit(
        [reporter, self, report = currentReport(), note = kitText("The details are in the attached file.").toStdString()] {
            const auto outcome = reporter->handOff(report, note);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, outcome] {
                    if (self) self->sendEnded(static_cast<int>(outcome));
                },
                Qt::QueuedConnection);
        });
}

void ReportProblemView::sendEnded(int handOff) {
    sending_ = false;
    send_->setEnabled(true);
    // A send that fails leaves the window open with the comment, so the report can still be saved.
    if (reporter_.noteHandOff(static_cast<BetaReporter::HandOff>(handOff))) {
        accept();
        return;
    }
    // Nothing is lost and the user learns why: the report is kept in a file they can send by hand.
    const BetaReport report = currentReport();
    const auto kept = reporter_.keep(report);
    const QString address = QString::fromStdString(reporter_.recipient());
    const QString advice =
        kept ? kitText("The report was saved in the file below. Send it to %1 from any mail program, or keep a copy "
                       "elsewhere with Save Report…").arg(address)
             : kitText("Use Save Report… to keep the report in a file, then send it to %1 from any mail program.").arg(address);
    FailureNotice::show(this, QStringLiteral("sendFailed"), kitText("No mail program could take the report."), advice,
                        kept ? QString::fromStdString(*kept) : QString());
}

void ReportProblemView::saveReport() {
    const BetaReport report = currentReport();
    const auto path = saveLocation_(this, QString::fromStdString(reporter_.saveName()));
    if (!path) return;
    const platform::Status saved = reporter_.save(report, path->toStdString());
    if (saved.ok()) return;
    // The window stays open with the comment; the reason goes with the warning.
    auto* warning = new QMessageBox(QMessageBox::Warning, kitText("The report could not be saved."),
                                    kitText("The report could not be saved."), QMessageBox::Ok, this);
    warning->setObjectName(QStringLiteral("saveFailed"));
    warning->setInformativeText(QString::fromStdString(saved.message));
    warning->setAttribute(Qt::WA_DeleteOnClose);
    warning->open();
}

}  // namespace corvane
