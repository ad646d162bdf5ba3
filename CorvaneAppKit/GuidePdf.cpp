// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/GuidePdf.h"

#include "CorvaneAppKit/FailureNotice.h"
#include "CorvaneAppKit/GuideView.h"
#include "CorvaneAppKit/KitBundle.h"
#include "platform/ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QWidget>
#include <QUrl>

namespace corvane::GuidePdf {
namespace {

QString paragraphs(const QStringList& items, const char* tag) {
    // Each item becomes a list entry rendered through GuidePage::markdownText inside the given
    // list tag; an empty item list still gives an empty list element.
    QString out = QStringLiteral("<%1>").arg(QLatin1String(tag));
    for (const QString& item : items) out += QStringLiteral("<li>%1</li>").arg(GuidePage::markdownText(item));
    return out + QStringLiteral("</%1>").arg(QLatin1String(tag));
}

}  // namespace

QString html(const GuideBook& book) {
    QString out = QStringLiteral("<html><body>");
    bool first = true;
    for (const GuideTopic& topic : book.topics) {
        // Every topic starts a page of its own.
        out += first ? QStringLiteral("<h1>") : QStringLiteral("<h1 style=\"page-break-before: always;\">");
        first = false;
        // Titles and plain headings are HTML-escaped; markdown fields go through markdownText
        // instead.
        out += topic.title.toHtmlEscaped() + QStringLiteral("</h1>");
        for (const GuideBlock& block : topic.blocks) {
            // Custom blocks have no branch below, so a page's own view adds nothing to this
            // document.
            std::visit(
                [&](const auto& b) {
                    using T = std::decay_t<decltype(b)>;
                    if constexpr (std::is_same_v<T, GuideBlocks::Text>)
                        out += QStringLiteral("<p>%1</p>").arg(GuidePage::markdownText(b.markdown));
                    else if constexpr (std::is_same_v<T, GuideBlocks::Heading>)
                        out += QStringLiteral("<h3>%1</h3>").arg(b.plain.toHtmlEscaped());
                    else if constexpr (std::is_same_v<T, GuideBlocks::Note>)
                        out += QStringLiteral("<table width=\"100%\" cellpadding=\"10\" bgcolor=\"#eeeeea\"><tr><td>%1</td></tr></table>")
                                   .arg(GuidePage::markdownText(b.markdown));
                    else if constexpr (std::is_same_v<T, GuideBlocks::Steps>)
                        out += paragraphs(b.markdown, "ol");
                    else if constexpr (std::is_same_v<T, GuideBlocks::List>)
                        out += paragraphs(b.markdown, "ul");
                    else if constexpr (std::is_same_v<T, GuideBlocks::Window>) {
                        // The image comes from the Qt resource path under images, named after the
                        // block and drawn 600 wide; its legend follows as a numbered list, so item
                        // n keeps number n.
                        out += QStringLiteral("<p><img src=\":/images/%1.png\" width=\"600\"></p>").arg(b.image.toHtmlEscaped());
                        out += paragraphs(b.legend, "ol");
                    } else if constexpr (std::is_same_v<T, GuideBlocks::Shortcuts>) {
                        out += QStringLiteral("<table cellpadding=\"3\">");
                        for (const GuideShortcut& row : b.rows) {
                            // The keys go through translation in the corvane::GuideBook context
                            // with their UTF-8 bytes as source text; without a translation the
                            // source comes back unchanged.
                            const QByteArray source = row.keys.toUtf8();
                            out += QStringLiteral("<tr><td align=\"right\"><tt><b>%1</b></tt></td><td>%2</td></tr>")
                                       .arg(QCoreApplication::translate("corvane::GuideBook", source.constData()).toHtmlEscaped(),
                                            row.command.toHtmlEscaped());
                        }
                        out += QStringLiteral("</table>");
                    } else if constexpr (std::is_same_v<T, GuideBlocks::Question>) {
                        out += QStringLiteral("<p><b>%1</b><br>%2</p>")
                                   .arg(GuidePage::markdownText(b.question), GuidePage::markdownText(b.answer));
                    }
                },
                block);
        }
    }
    return out + QStringLiteral("</body></html>");
}

bool write(const GuideBook& book, const QString& path) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit; when it cannot
    // open, false returns with nothing changed.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    {
        // The writer lives in this inner scope, so it is gone before commit and nothing writes to
        // the file after it is committed.
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // Margins of 18 millimetres on every side of the A4 page.
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setTitle(kitText("%1 Guide").arg(book.appName));
        writer.setCreator(book.appName);
        QTextDocument document;
        document.setHtml(html(book));
        // Printing lays the HTML out over as many pages as it needs; the page-break style from
        // html starts each later topic on a new page.
        document.print(&writer);
    }
    // The commit's answer is the result: false when the file could not be completed, with whatever
    // was at `path` before left in place.
    return file.commit();
}

QString cachePath(const GuideBook& book) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // Empty when the platform gives no writable cache folder; open then shows the failure notice.
    if (folder.isEmpty()) return QString();
    // Only the file name of pdfName is used, so a folder part in it is dropped: docs/Guide.pdf
    // becomes Guide.pdf in the cache folder.
    return QDir(folder).filePath(QFileInfo(book.pdfName).fileName());
}

void open(QWidget* parent, const GuideBook& book, platform::ProcessLauncher& launcher, const Background::Submit& submit) {
    const QString path = cachePath(book);
    // Writing takes a fraction of a second on the local cache folder, and the text layout wants
    // the main thread; only the hand-off to the viewer waits on another program.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()) || !write(book, path)) {
        FailureNotice::show(parent, QStringLiteral("guidePdfNotWritten"), kitText("The guide could not be saved as a PDF."),
                            kitText("The folder below may be full or read-only. The guide is still here to read in "
                                    "this window."),
                            QFileInfo(path).path());
        return;
    }
    // Only a raw pointer to the launcher goes to the pool, so the launcher must outlive the
    // hand-off.
    platform::ProcessLauncher* handler = &launcher;
    // The guarded pointer turns null if `parent` is destroyed before the outcome arrives, and the
    // notice then gets that null parent.
    QPointer<QWidget> notice(parent);
    // Without a parent the application object is given as the owner of the hand-off.
    QObject* owner = parent ? static_cast<QObject*>(parent) : QCoreApplication::instance();
    Background::run<platform::ProcessLauncher::Outcome>(
        owner, submit, [handler, target = path.toStdString()] { return handler->run("xdg-open", {target}); },
        [notice, path](platform::ProcessLauncher::Outcome outcome) {
            // Only an outcome other than success shows the second notice, which names the saved
            // file so it can be opened by hand.
            if (outcome == platform::ProcessLauncher::Outcome::succeeded) return;
            FailureNotice::show(notice, QStringLiteral("guidePdfNotOpened"), kitText("No program could open the guide PDF."),
                                kitText("The guide was saved as the file below: open it with a PDF viewer."), path);
        });
}

}  // namespace corvane::GuidePdf
