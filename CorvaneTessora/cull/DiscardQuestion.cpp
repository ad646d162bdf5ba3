// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/DiscardQuestion.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

namespace corvane::DiscardQuestionDialog {

namespace {
// Looks the source up in the same translation context as the question's other strings, so the
// check box label is translated with them.
QString text(const char* source) { return QCoreApplication::translate("corvane::DiscardQuestion", source); }
// A count of files in the form the status bar gives it (the locale's grouping).
QString number(std::int64_t count) { return QLocale().toString(static_cast<qlonglong>(count)); }
}  // namespace

// Gives the label of each choice's button; the return after the switch is reached only for a value
// outside the enum, and gives an empty label.
QString title(DiscardChoice choice) {
    switch (choice) {
    case DiscardChoice::subfolder: return QCoreApplication::translate("corvane::DiscardQuestion", "Move to _Scartate");
    case DiscardChoice::trash: return QCoreApplication::translate("corvane::DiscardQuestion", "Move to Trash");
    case DiscardChoice::leave: return QCoreApplication::translate("corvane::DiscardQuestion", "Leave Them");
    }
    return {};
}

// Builds the alert but does not show it: the caller owns it, runs it, then reads it with answer(),
// as ask() does.
std::unique_ptr<QMessageBox> make(const DiscardQuestion& question, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Warning);
    box->setWindowModality(Qt::ApplicationModal);
    // A RAW+JPEG pair is one photo here and two files in the status bar's count ("rejected 2"):
    // when the two differ, the question names the rejected files as the status bar counts them,
    // and the files that go with them, so neither number looks wrong.
    const QString folderName = QString::fromStdString(question.folderName);
    // %Ln takes an int, so the group count is narrowed here for the plural forms.
    const int count = static_cast<int>(question.count);
    const std::int64_t rejected = question.rejectedFiles;
    // Picks one of four headings. With 3 groups, 4 rejected files and 6 files, all three numbers
    // differ: "3 rejected photos (4 rejected files …; 6 files with their twins)". With 3 groups
    // and 6 files, all 6 rejected, the second form names the 6 rejected files. With 3 rejected
    // files out of 6, the third form names only the 6 files. When files is 0 (not known), or not
    // above the count, the plain heading is used.
    if (question.files > question.count && rejected > question.count && rejected < question.files)
        box->setText(QCoreApplication::translate("corvane::DiscardQuestion",
                                                 "There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG "
                                                 "pair counted as one photo; %3 files with their twins). Set them "
                                                 "aside?",
                                                 nullptr, count)
                         .arg(folderName, number(rejected), number(question.files)));
    else if (question.files > question.count && rejected > question.count)
        box->setText(QCoreApplication::translate("corvane::DiscardQuestion",
                                                 "There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG "
                                                 "pair counted as one photo). Set them aside?",
                                                 nullptr, count)
                         .arg(folderName, number(rejected)));
    else if (question.files > question.count)
        box->setText(QCoreApplication::translate("corvane::DiscardQuestion",
                                                 "There are %Ln rejected photos in “%1” (%2 files, RAW+JPEG twins "
                                                 "included). Set them aside?",
                                                 nullptr, count)
                         .arg(folderName, number(question.files)));
    else
        box->setText(QCoreApplication::translate("corvane::DiscardQuestion",
                                                 "There are %Ln rejected photos in “%1”. Set them aside?", nullptr, count)
                         .arg(folderName));
    // The body speaks of the photos in the number the heading counts them.
    QString informative = QCoreApplication::translate(
        "corvane::DiscardQuestion",
        "They go into the _Scartate folder next to the photos, or into the Trash, together with their RAW+JPEG "
        "twins and XMP files. Ctrl+Z or Photo › Restore Moved Rejects brings them back. Nothing is ever deleted "
        "for good.",
        nullptr, count);
    // Unverified groups add a separate paragraph. The singular wording is used only when the one
    // photo asked about is itself the unverified one; otherwise the count of unverified groups is
    // named.
    if (question.unverified > 0) {
        informative += "\n\n";
        if (question.count == 1 && question.unverified == 1)
            informative += QCoreApplication::translate("corvane::DiscardQuestion",
                                                       "It doesn’t say which file it was (rejected with an earlier "
                                                       "version of Tessora, or read from an XMP): check that it is the "
                                                       "photo you rejected.");
        else
            informative += QCoreApplication::translate("corvane::DiscardQuestion",
                                                       "%Ln of them don’t say which file they were (rejected with an "
                                                       "earlier version of Tessora, or read from an XMP): check that "
                                                       "they are the photos you rejected.",
                                                       nullptr, static_cast<int>(question.unverified));
    }
    box->setInformativeText(informative);
    // Buttons are appended in the order of allDiscardChoices, which matches the enum's declaration
    // order. Indexing this vector by an enum value, as below, depends on that.
    std::vector<QPushButton*> buttons;
    for (DiscardChoice choice : allDiscardChoices) {
        QPushButton* button = box->addButton(title(choice), QMessageBox::ActionRole);
        // Each button carries its choice's raw name, so answer() maps the click back to a choice
        // without going by the translated label or the button's position.
        button->setProperty("discardChoice", QString::fromUtf8(toRaw(choice).data(), toRaw(choice).size()));
        buttons.push_back(button);
    }
    // With no remembered or previous answer, Return means moving the photos into _Scartate.
    const DiscardChoice preferred = question.previous.value_or(DiscardChoice::subfolder);
    QPushButton* byDefault = buttons[static_cast<std::size_t>(preferred)];
    box->setDefaultButton(byDefault);
    // Escape answers "Leave Them" unless that is already Return's answer.
    if (preferred != DiscardChoice::leave) box->setEscapeButton(buttons[2]);
    // The alert takes ownership of the check box once it is set on it, so the raw new is not
    // leaked.
    auto* remember = new QCheckBox(text("Remember for this folder"));
    remember->setChecked(false);
    box->setCheckBox(remember);
    return box;
}

// When the alert is closed without a click on one of its buttons, clickedButton() is null. A
// button without a readable choice gives no value either. In both cases the default "Leave Them"
// stands.
DiscardAnswer answer(const QMessageBox& box) {
    DiscardAnswer result;
    // Checks for a check box first, so an alert not built by make() reads as "don't remember".
    result.remember = box.checkBox() && box.checkBox()->isChecked();
    if (const QAbstractButton* clicked = box.clickedButton())
        if (const auto choice = fromRaw<DiscardChoice>(clicked->property("discardChoice").toString().toStdString()))
            result.choice = *choice;
    return result;
}

// exec() blocks until the alert is closed; the alert is destroyed when this returns, after its
// answer has been read.
DiscardAnswer ask(const DiscardQuestion& question, QWidget* parent) {
    const auto box = make(question, parent);
    box->exec();
    return answer(*box);
}

// The title becomes the alert's main text and the message its informative text below it; no button
// is added here.
void showReport(const QString& title, const QString& message, QWidget* parent) {
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(title);
    box.setInformativeText(message);
    box.exec();
}

}  // namespace corvane::DiscardQuestionDialog
