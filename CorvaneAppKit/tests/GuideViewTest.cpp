// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/GuideModel.h"
#include "CorvaneAppKit/GuidePdf.h"
#include "CorvaneAppKit/GuideView.h"
#include "platform/Settings.h"
#include "testsupport/FakeLauncher.h"
#include "testsupport/QtApplication.h"
#include "testsupport/TempDir.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace GuideBlocks;

// Builds a topic whose title is "Title " followed by the id, so the next link's text can be
// predicted, e.g. "Next: Title window".
GuideTopic topic(const char* id, std::vector<GuideBlock> blocks = {}) {
    return {QString::fromLatin1(id), QStringLiteral("Title %1").arg(QLatin1String(id)), QStringLiteral("folder"), false,
            std::move(blocks)};
}

// The fourth field is the settings key that the show-at-launch box writes to, read back below.
GuideBook book(std::vector<GuideTopic> topics) {
    return {QStringLiteral("Corvane Tessora"), std::move(topics), QStringLiteral("guide.pdf"),
            QStringLiteral("showsGuideAtLaunch"), QColor(123, 18, 198)};
}

// Returns a pointer into `topics`. With duplicate ids the first match decides, so "b" leads to
// index 2. The last topic, an unknown id and an empty book all give null.
TEST(GuideBook, TopicAfterFollowsTheFirstTopicWithTheId) {
    const GuideBook b = book({topic("a"), topic("b"), topic("b"), topic("c")});
    ASSERT_NE(b.topicAfter("a"), nullptr);
    EXPECT_EQ(b.topicAfter("a"), &b.topics[1]);
    EXPECT_EQ(b.topicAfter("b"), &b.topics[2]);  // the first of two topics with one id decides
    EXPECT_EQ(b.topicAfter("c"), nullptr);       // the last
    EXPECT_EQ(b.topicAfter("z"), nullptr);       // no such id
    EXPECT_EQ(book({}).topicAfter("a"), nullptr);
}

// Only `**bold**` becomes markup. Newlines become `<br>`, `<`, `>` and `&` are escaped, and double
// spaces survive inside the pre-wrap span. An unclosed pair or a lone asterisk stays as written,
// and a backslash escape drops the backslash.
TEST(GuidePage, MarkdownShowsBoldAndKeepsEverythingElseAsWritten) {
    struct Case {
        const char* markdown;
        const char* html;
    } cases[] = {
        {"Choose File › **Open Folder…** (Ctrl+O).", "Choose File › <b>Open Folder…</b> (Ctrl+O)."},
        {"a  b\nc <tag> & d", "a  b<br>c &lt;tag&gt; &amp; d"},
        {"**unclosed bold", "**unclosed bold"},  // cannot be read: shown plainly, markup included
        {"5 * 3 = 15", "5 * 3 = 15"},
        {"\\*literal\\*", "*literal*"},
    };
    for (const Case& c : cases) {
        const QString html = GuidePage::markdownText(QString::fromUtf8(c.markdown));
        EXPECT_TRUE(html.startsWith("<span style=\"white-space: pre-wrap;\">")) << c.markdown;
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.html))) << c.markdown << " → " << html.toStdString();
    }
}

TEST(GuideView, ShowsTheSelectedTopicWithItsNextLinkAndStoresShowAtLaunchAtOnce) {
    testing::application();
    auto settings = platform::Settings::inMemory();
    int pdfs = 0;
    // Two steps blocks, with two steps and one, give three numbered badges in all.
    GuideView view(book({topic("start", {Steps{{"one", "two"}}, Steps{{"again"}}}), topic("window", {Window{"none", {"1", "2", "3"}}}),
                         topic("empty")}),
                   settings.get(), [&](const GuideBook&) { ++pdfs; });
    EXPECT_EQ(view.topic(), "start");
    EXPECT_EQ(view.list()->count(), 3);
    ASSERT_NE(view.page(), nullptr);
    // Steps number from 1 in every steps block.
    QStringList badges;
    // Badges are found as 24×24 labels carrying a pixmap; only their count is checked here.
    for (QLabel* label : view.page()->findChildren<QLabel*>())
        if (label->size() == QSize(24, 24) && label->pixmap().width() > 0) badges << QString::number(badges.size());
    EXPECT_EQ(badges.size(), 3);

    // The next link is found by its object name, and its text is "Next: " followed by the next
    // topic's title.
    auto* next = view.page()->findChild<QPushButton*>("guideNext");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->text(), "Next: Title window");
    // Clicking moves both the page and the list's selection, and the list item holds the topic id
    // under Qt::UserRole.
    next->click();
    EXPECT_EQ(view.topic(), "window");
    EXPECT_EQ(view.list()->currentItem()->data(Qt::UserRole).toString(), "window");
    // A legend of three: two in the first row, the third alone in the next.
    auto* legend = view.page()->findChild<QGridLayout*>();
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->rowCount(), 2);
    EXPECT_NE(legend->itemAtPosition(1, 0), nullptr);
    EXPECT_EQ(legend->itemAtPosition(1, 1), nullptr);

    view.setTopic("empty");
    EXPECT_EQ(view.page()->findChild<QPushButton*>("guideNext"), nullptr);  // the last page has no link
    // An empty id clears the selection, and with it the page.
    view.setTopic(QString());
    EXPECT_EQ(view.page(), nullptr);  // no selection, no page

    // An absent key reads as on. Unchecking the box writes false to the settings at once, without
    // any save step.
    EXPECT_TRUE(view.showAtLaunch()->isChecked());  // absent key: on
    view.showAtLaunch()->setChecked(false);
    EXPECT_EQ(settings->boolean("showsGuideAtLaunch"), false);
    // A second view reads the stored value back. It is given an empty callback, which is enough
    // because its PDF button is never pressed.
    GuideView again(book({}), settings.get(), {});
    EXPECT_FALSE(again.showAtLaunch()->isChecked());
    EXPECT_EQ(again.page(), nullptr);  // a book without topics: no page, the footer still works
    // The button hands the view's book to the callback once per click.
    view.pdfButton()->click();
    EXPECT_EQ(pdfs, 1);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

TEST(GuidePdf, SaysWhenThePdfCannotBeWrittenOrOpenedAndWhereItIs) {
    testing::application();
    GuideBook book;
    book.appName = QStringLiteral("Corvane Tessora");
    book.pdfName = QStringLiteral("Corvane-Tessora-Guide.pdf");
    QWidget window;
    window.show();
    // Runs the work immediately in place of the runner `open` takes, so writing and launching have
    // finished before the checks.
    const auto inline_ = [](std::function<void()> work) { work(); };
    // Lets queued events run before the notice is looked up by object name.
    const auto noticeNamed = [&](const char* name) {
        QCoreApplication::processEvents();
        return window.findChild<QMessageBox*>(name);
    };

    // Written, but no program opens it: the notice gives the file's path.
    testing::FakeLauncher launcher;
    GuidePdf::open(&window, book, launcher, inline_);
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0], (std::vector<std::string>{"xdg-open", GuidePdf::cachePath(book).toStdString()}));
    QMessageBox* notice = noticeNamed("guidePdfNotOpened");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->informativeText().endsWith(GuidePdf::cachePath(book)));
    EXPECT_TRUE(QFileInfo::exists(GuidePdf::cachePath(book)));
    // The notice is deleted so the next lookup cannot find it again.
    delete notice;

    // Opened: nothing to tell.
    launcher.answers["xdg-open"] = platform::ProcessLauncher::Outcome::succeeded;
    GuidePdf::open(&window, book, launcher, inline_);
    EXPECT_EQ(noticeNamed("guidePdfNotOpened"), nullptr);

    // The cache folder cannot be made: told at once, nothing handed to the desktop.
    testing::TempDir dir;
    // The cache home is pointed inside a plain file, where no folder can be made. The old value is
    // put back right after the call.
    const std::string blocker = dir.write("blocker", "x");
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(blocker + "/cache"));
    launcher.runs.clear();
    GuidePdf::open(&window, book, launcher, inline_);
    qputenv("XDG_CACHE_HOME", cache);
    EXPECT_TRUE(launcher.runs.empty());
    notice = noticeNamed("guidePdfNotWritten");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "The guide could not be saved as a PDF.");
    delete notice;
}

}  // namespace
}  // namespace corvane
