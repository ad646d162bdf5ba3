// SPDX-License-Identifier: LicenseRef-Proprietary
// The culling texts in the application's Italian string table, looked up in the contexts the code
// uses.
#include "CorvaneTessora/cull/CullController.h"
#include "CorvaneTessora/cull/DiscardQuestion.h"
#include "CorvaneTessora/cull/LabelColors.h"
#include "CorvaneTessora/cull/SidecarSync.h"
#include "CorvaneTessora/cull/XMPLabelChoice.h"
#include "CorvaneTessora/tests/TestApplication.h"
#include "CullCore/CullAction.h"
#include "CullCore/CullStore.h"
#include "platform/Files.h"
#include "platform/ManualDispatcher.h"
#include "platform/Settings.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

using namespace corvane;

// Checks the Italian table by looking up culling texts through the same functions and contexts the
// application uses.
TEST(CullTexts, ItalianTableCoversTheCullingTexts) {
    corvane::testing::application();
    QTranslator italian;
    // QTranslator::load tries the locale's file names from the most specific down, such as
    // tessora_it_IT and then tessora_it, under the ":/i18n" resource folder.
    ASSERT_TRUE(italian.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("tessora"), QStringLiteral("_"),
                             QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&italian);
    // The four counts are seen, total, kept and rejected; the Italian locale groups 1840 as
    // "1.840".
    EXPECT_EQ(CullController::statusText({312, 1840, 87, 140}, QLocale(QLocale::Italian, QLocale::Italy)),
              QStringLiteral("Viste 312 di 1.840, tenute 87, scartate 140"));
    EXPECT_TRUE(CullController::statusToolTip().startsWith(QStringLiteral("Conteggio per file")));
    // statusText takes the sidecars being written and those left unwritten: (3, 0) is a write in
    // progress, (0, 1) and (0, 4) take the singular and plural, and (0, 0) is all written.
    EXPECT_EQ(SidecarSync::statusText(3, 0), QStringLiteral("XMP: 3 in scrittura…"));
    EXPECT_EQ(SidecarSync::statusText(0, 1), QStringLiteral("XMP: 1 non scritto"));
    EXPECT_EQ(SidecarSync::statusText(0, 4), QStringLiteral("XMP: 4 non scritti"));
    EXPECT_EQ(SidecarSync::statusText(0, 0), QStringLiteral("XMP: tutti scritti"));
    EXPECT_EQ(labelColorName(LabelColor::purple), QStringLiteral("Viola"));
    EXPECT_EQ(XMPLabelChoices::title(XMPLabelChoice::lightroomEnglish), QStringLiteral("Lightroom in inglese"));
    // The context menu is not built here, so its text is looked up directly under the class
    // context it is translated in.
    EXPECT_EQ(QCoreApplication::translate("corvane::PhotoContextMenu", "Unflag"), QStringLiteral("Togli contrassegno"));
    // The translator is removed so that later tests see the source texts again.
    QCoreApplication::removeTranslator(&italian);
}

// The rejects question names the photo and the file count when twins make them differ; a restore
// that leaves files set aside counts them in the right number in both tables.
TEST(CullTexts, RejectsQuestionAndRestoreReportInBothTables) {
    corvane::testing::application();
    // The source text must match the table's key character for character, or the lookup falls back
    // to English; %Ln picks the plural form from the count passed to translate.
    const char* restoreReport = "%Ln files stay where they were set aside, in _Scartate or in the Trash; Photo › Restore "
                                "Moved Rejects tries them again. %1: %2";
    struct Row {
        QLocale::Language language;
        QString question;
        QString plain;
        QString one;
    };
    for (const Row& row :
         {Row{QLocale::English, QStringLiteral("There is 1 rejected photo in “Shoot” (2 files, RAW+JPEG twins included). Set it aside?"),
              QStringLiteral("There are 3 rejected photos in “Shoot”. Set them aside?"),
              QStringLiteral("1 file stays where it was set aside, in _Scartate or in the Trash; Photo › Restore Moved "
                             "Rejects tries it again. A.xmp: gone")},
          Row{QLocale::Italian, QStringLiteral("C’è 1 foto scartata in “Shoot” (2 file, gemelli RAW+JPEG compresi). Metterla da parte?"),
              QStringLiteral("Ci sono 3 foto scartate in “Shoot”. Metterle da parte?"),
              QStringLiteral("1 file resta dove era stato messo da parte, in _Scartate o nel Cestino; Foto › Ripristina gli "
                             "scarti spostati riprova a riportarlo. A.xmp: gone")}}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QLocale(row.language), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&table);
        // The fields are count, folder, previous, manual, unverified and files: one photo in two
        // files adds the twins clause, while three photos in three files give the plain question.
        EXPECT_EQ(DiscardQuestionDialog::make({1, "Shoot", std::nullopt, false, 0, 2})->text(), row.question);
        EXPECT_EQ(DiscardQuestionDialog::make({3, "Shoot", std::nullopt, false, 0, 3})->text(), row.plain);
        // With a count of 1 the singular form is chosen, then arg fills %1 with the file name and
        // %2 with the reason.
        EXPECT_EQ(QCoreApplication::translate("corvane::DiscardModel", restoreReport, nullptr, 1).arg("A.xmp", "gone"), row.one);
        QCoreApplication::removeTranslator(&table);
    }
}

// Counts that can pass 999 are grouped as the locale groups numbers, as the tab and the counter
// show them, in both tables.
TEST(CullTexts, CountsPastAThousandAreGroupedInBothTables) {
    corvane::testing::application();
    // The default locale is saved because the loop changes it for %Ln grouping, and it is put back
    // at the end.
    const QLocale before;
    struct Row {
        QLocale locale;
        QString question;
        QString unverified;
        QString unwritten;
        QString notMoved;
    };
    for (const Row& row :
         {Row{QLocale(QLocale::English, QLocale::UnitedStates),
              QStringLiteral("There are 1,200 rejected photos in “Shoot” (2,400 files, RAW+JPEG twins included). Set them aside?"),
              QStringLiteral("1,200 of them don’t say which file they were"), QStringLiteral("XMP: 1,200 not written"),
              QStringLiteral("1,200 photos could not be moved.")},
          Row{QLocale(QLocale::Italian, QLocale::Italy),
              QStringLiteral("Ci sono 1.200 foto scartate in “Shoot” (2.400 file, gemelli RAW+JPEG compresi). Metterle da parte?"),
              QStringLiteral("1.200 di queste non dicono di quale file si trattasse"), QStringLiteral("XMP: 1.200 non scritti"),
              QStringLiteral("1.200 foto non sono state spostate.")}}) {
        SCOPED_TRACE(row.locale.name().toStdString());
        QTranslator table;
        ASSERT_TRUE(table.load(row.locale, QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&table);
        // %Ln is formatted in the default locale, so it is set to the row's locale so that 1200 is
        // grouped as "1,200" or "1.200".
        QLocale::setDefault(row.locale);
        // 1200 rejected photos, all 1200 of them unverified, in 2400 files.
        const auto box = DiscardQuestionDialog::make({1200, "Shoot", std::nullopt, false, 1200, 2400});
        EXPECT_EQ(box->text(), row.question);
        // The informative text holds more than this sentence, so only containment is checked.
        EXPECT_TRUE(box->informativeText().contains(row.unverified)) << box->informativeText().toStdString();
        EXPECT_EQ(SidecarSync::statusText(0, 1200), row.unwritten);
        EXPECT_EQ(QCoreApplication::translate("corvane::DiscardModel", "%Ln photos could not be moved.", nullptr, 1200),
                  row.notMoved);
        QCoreApplication::removeTranslator(&table);
    }
    QLocale::setDefault(before);
}

// The found line of a pasted name list says one photo and one name as such, in both tables.
TEST(CullTexts, TheFoundLineCountsOneAndManyInBothTables) {
    corvane::testing::application();
    // The lookups use the search view's translation context, since the view itself is not built
    // here.
    const char* context = "corvane::AdvancedSearchView";
    struct Row {
        QLocale::Language language;
        QString oneOne, oneMany, manyMany;
    };
    for (const Row& row : {Row{QLocale::English, QStringLiteral("Found 1 photo for 1 name"), QStringLiteral("Found 1 photo for 2 names"),
                               QStringLiteral("Found 3 photos for 3 names")},
                           Row{QLocale::Italian, QStringLiteral("Trovata 1 foto per 1 nome"), QStringLiteral("Trovata 1 foto per 2 nomi"),
                               QStringLiteral("Trovate 3 foto per 3 nomi")}}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QLocale(row.language), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&table);
        // One name has a source text of its own, and %Ln with a count of 1 gives the singular
        // photo.
        EXPECT_EQ(QCoreApplication::translate(context, "Found %Ln photos for 1 name", nullptr, 1), row.oneOne);
        // The names count comes in through arg while %Ln carries the photos, so 1 photo and 2
        // names need the singular verb with a plural noun.
        EXPECT_EQ(QCoreApplication::translate(context, "Found %Ln photos for %1 names", nullptr, 1).arg(2), row.oneMany);
        EXPECT_EQ(QCoreApplication::translate(context, "Found %Ln photos for %1 names", nullptr, 3).arg(3), row.manyMany);
        QCoreApplication::removeTranslator(&table);
    }
}

namespace {
// The report of a move in which the one rejected photo could not be set aside: its _Scartate is
// taken by a file.
QString reportOfOneFailedPhoto() {
    corvane::testing::TempDir dir;
    const std::string photo = dir.write("shoot/IMG_1.CR3", "raw");
    // A plain file named _Scartate stops the rejects subfolder from being made, so the move of the
    // single reject fails.
    dir.write("shoot/_Scartate", "a file where the folder should be");
    CullStore store;
    (void)store.apply(CullAction::setFlag(Flag::reject), {photo});
    platform::ManualDispatcher main;
    // Unlike the restore helper below, no journal is passed here.
    DiscardModel model(store, nullptr, DiscardMover::Trash{}, platform::Settings::inMemory(), main);
    // Every question is answered with the subfolder choice, so no dialog is shown.
    model.ask = [](const DiscardQuestion&) { return DiscardAnswer{DiscardChoice::subfolder, false}; };
    QString message;
    // Each report overwrites the captured text, so only the last message is kept.
    model.report = [&](const QString&, const QString& text) { message = text; };
    bool done = false;
    model.offer({dir.path() + "/shoot", false}, [&] { done = true; });
    // runUntil keeps running the dispatcher's work until the offer's completion sets done.
    EXPECT_TRUE(main.runUntil([&] { return done; }));
    return message;
}
}  // namespace

// One photo is one photo in every rejects text: the heading, the body under it, the sentence on
// unverified rejects and the failure report; the heading names the rejected files as the status
// bar counts them when twins make photos and files differ.
TEST(CullTexts, RejectsTextsAgreeWithTheirCountsInBothTables) {
    corvane::testing::application();
    struct Row {
        QLocale::Language language;
        QString pairBothRejected, fourOfSixFiles, oneBody, oneUnverified, oneOfThree, failedReport;
    };
    for (const Row& row :
         {Row{QLocale::English,
              QStringLiteral("There is 1 rejected photo in “Shoot” (2 rejected files, a RAW+JPEG pair counted as one photo). Set it aside?"),
              QStringLiteral("There are 4 rejected photos in “Shoot” (5 rejected files, a RAW+JPEG pair counted as one photo; 6 "
                             "files with their twins). Set them aside?"),
              QStringLiteral("It goes into the _Scartate folder next to the photos, or into the Trash, together with its RAW+JPEG "
                             "twins and XMP files. Ctrl+Z or Photo › Restore Moved Rejects brings it back. Nothing is ever "
                             "deleted for good."),
              QStringLiteral("\n\nIt doesn’t say which file it was"), QStringLiteral("\n\n1 of them doesn’t say which file it was"),
              QStringLiteral("1 photo stays where it is, nothing was lost. IMG_1.CR3: ")},
          Row{QLocale::Italian,
              QStringLiteral("C’è 1 foto scartata in “Shoot” (2 file scartati, una coppia RAW+JPEG contata come una foto). Metterla da parte?"),
              QStringLiteral("Ci sono 4 foto scartate in “Shoot” (5 file scartati, una coppia RAW+JPEG contata come una foto; 6 "
                             "file con i gemelli). Metterle da parte?"),
              QStringLiteral("Finisce nella cartella _Scartate accanto alle foto, o nel Cestino, insieme ai suoi gemelli RAW+JPEG "
                             "e ai file XMP. Ctrl+Z o Foto › Ripristina gli scarti spostati la riporta indietro. Non si cancella "
                             "mai nulla per sempre."),
              QStringLiteral("\n\nNon dice di quale file si trattasse"), QStringLiteral("\n\n1 di queste non dice di quale file"),
              QStringLiteral("1 foto resta dov’è, non si è perso nulla. IMG_1.CR3: ")}}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QLocale(row.language), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&table);
        //                                      count, folder, previous, manual, unverified, files, rejected files
        EXPECT_EQ(DiscardQuestionDialog::make({1, "Shoot", std::nullopt, false, 0, 2, 2})->text(), row.pairBothRejected);
        // Four photos with five rejected files among six adds the files that come along as twins.
        EXPECT_EQ(DiscardQuestionDialog::make({4, "Shoot", std::nullopt, false, 0, 6, 5})->text(), row.fourOfSixFiles);
        // With no unverified rejects the body is exactly the one-photo paragraph.
        EXPECT_EQ(DiscardQuestionDialog::make({1, "Shoot", std::nullopt, false, 0, 1, 1})->informativeText(), row.oneBody);
        // One unverified reject out of one photo reads "It doesn't say"; below, one out of three
        // reads "1 of them".
        EXPECT_TRUE(DiscardQuestionDialog::make({1, "Shoot", std::nullopt, false, 1, 1, 1})->informativeText().contains(row.oneUnverified));
        EXPECT_TRUE(DiscardQuestionDialog::make({3, "Shoot", std::nullopt, false, 1, 3, 3})->informativeText().contains(row.oneOfThree));
        // Only the prefix up to "IMG_1.CR3: " is compared, since the reason after it comes from
        // the file system; the streamed report is built again only when the check fails.
        EXPECT_TRUE(reportOfOneFailedPhoto().startsWith(row.failedReport)) << reportOfOneFailedPhoto().toStdString();
        QCoreApplication::removeTranslator(&table);
    }
}

namespace {
// The report of a restore that brings back none of three photos set aside: one whose place at home
// is taken by a new photo of its name, one changed where it was set aside by another program, one
// deleted there.
QString reportOfARestoreThatBringsNothingBack(std::string& aside) {
    corvane::testing::TempDir dir;
    const std::string shoot = dir.path() + "/shoot";
    CullStore store;
    // Each photo is written with its own name as content and flagged as a reject.
    for (const char* name : {"IMG_1.CR3", "IMG_2.CR3", "IMG_3.CR3"})
        (void)store.apply(CullAction::setFlag(Flag::reject), {dir.write(std::string("shoot/") + name, name)});
    platform::ManualDispatcher main;
    // A journal file is given here, unlike the helper above.
    DiscardModel model(store, std::make_shared<DiscardJournal>(dir.path() + "/moves.jsonl"), DiscardMover::Trash{},
                       platform::Settings::inMemory(), main);
    model.ask = [](const DiscardQuestion&) { return DiscardAnswer{DiscardChoice::subfolder, false}; };
    QString message;
    model.report = [&](const QString&, const QString& text) { message = text; };
    bool done = false;
    // First all three rejects are moved into _Scartate.
    model.offer({shoot, false}, [&] { done = true; });
    EXPECT_TRUE(main.runUntil([&] { return done; }));
    // The set-aside folder is handed back so that the caller can build the expected paths.
    aside = shoot + "/_Scartate";
    // A new file with the same stem now takes IMG_1's place at home, so it is expected to stay set
    // aside.
    dir.write("shoot/IMG_1.JPG", "a new photo of the name");
    // Overwriting the moved copy changes it, and its removal below makes the third case.
    dir.write("shoot/_Scartate/IMG_2.CR3", "changed by another program");
    EXPECT_TRUE(platform::Files::remove(aside + "/IMG_3.CR3").ok());
    // done is reset so that the next runUntil waits for the restore and not for the move that has
    // already finished.
    done = false;
    model.restoreMoved(shoot, [&] { done = true; });
    EXPECT_TRUE(main.runUntil([&] { return done; }));
    // The restore's report replaces the move's, so the message is the restore's.
    return message;
}
}  // namespace

// What a restore could not bring back is said by what became of it, in the user's language: a
// file that may come back later, one changed where it was set aside, which stays there for the
// user to move back by hand, and one gone for good.
TEST(CullTexts, WhatARestoreCouldNotBringBackInBothTables) {
    corvane::testing::application();
    struct Row {
        QLocale::Language language;
        QString staying, changed, gone;
    };
    for (const Row& row :
         {Row{QLocale::English,
              QStringLiteral("1 file stays where it was set aside, in _Scartate or in the Trash; Photo › Restore Moved Rejects "
                             "tries it again. IMG_1.CR3: "),
              QStringLiteral("1 file was changed since it was set aside and stays there, in _Scartate or in the Trash; move it "
                             "back by hand if you want it. IMG_2.CR3: “%1/IMG_2.CR3”: changed since it was set aside"),
              QStringLiteral("1 file is no longer where it was set aside, in _Scartate or in the Trash, and cannot be brought "
                             "back. IMG_3.CR3: “%1/IMG_3.CR3”: no longer where it was set aside")},
          Row{QLocale::Italian,
              QStringLiteral("1 file resta dove era stato messo da parte, in _Scartate o nel Cestino; Foto › Ripristina gli "
                             "scarti spostati riprova a riportarlo. IMG_1.CR3: "),
              QStringLiteral("1 file è stato modificato dopo essere stato messo da parte e resta lì, in _Scartate o nel "
                             "Cestino; se lo vuoi, riportalo a mano. IMG_2.CR3: “%1/IMG_2.CR3”: modificato dopo essere "
                             "stato messo da parte"),
              QStringLiteral("1 file non è più dove era stato messo da parte, in _Scartate o nel Cestino, e non può tornare al "
                             "suo posto. IMG_3.CR3: “%1/IMG_3.CR3”: non è più dove era stato messo da parte")}}) {
        QTranslator table;
        ASSERT_TRUE(table.load(QLocale(row.language), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCoreApplication::installTranslator(&table);
        std::string aside;
        // The report is built with the row's table installed, so its texts come out in that
        // language.
        const QString report = reportOfARestoreThatBringsNothingBack(aside);
        const QString place = QString::fromStdString(aside);
        EXPECT_TRUE(report.startsWith(row.staying)) << report.toStdString();
        // The expected text holds %1 for the set-aside folder, so arg fills it in; the report runs
        // staying first, changed in the middle between blank lines, and gone last.
        EXPECT_TRUE(report.contains(QStringLiteral("\n\n") + row.changed.arg(place) + QStringLiteral("\n\n")))
            << report.toStdString();
        EXPECT_TRUE(report.endsWith(QStringLiteral("\n\n") + row.gone.arg(place))) << report.toStdString();
        // In the Italian pass none of the English reason text may remain.
        EXPECT_FALSE(report.contains(QStringLiteral("changed since it was set aside")) && row.language == QLocale::Italian);
        QCoreApplication::removeTranslator(&table);
    }
    // Unreachable: a disk not connected proves nothing, and a later restore may bring it back.
    QTranslator italian;
    // An unreachable disk cannot be reproduced in a temporary folder, so that text is checked by a
    // direct lookup.
    ASSERT_TRUE(italian.load(QLocale(QLocale::Italian), QStringLiteral("tessora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&italian);
    EXPECT_EQ(QCoreApplication::translate("corvane::DiscardModel", "“%1”: cannot be reached; its disk may not be connected")
                  .arg("/media/card/_Scartate/A.CR3"),
              QStringLiteral("“/media/card/_Scartate/A.CR3”: non raggiungibile; forse il suo disco non è collegato"));
    QCoreApplication::removeTranslator(&italian);
}

// Why a photo's sidecar is not written, in the user's words in both tables, from the writer's
// messages as it words them now and as older lists of unwritten photos still hold them.
TEST(CullTexts, UnwrittenReasonsInTheUsersWordsInBothTables) {
    corvane::testing::application();
    struct Row {
        std::string message;
        QString english;
        QString italian;
    };
    // Each row pairs a message as the sidecar writer gives it with its English and Italian
    // wording: several system errors map to one reason, named files stay in parentheses, and an
    // error with no wording of its own is kept as it stands.
    const Row rows[] = {
        {"Operation not permitted", "the folder can't be written", "non si può scrivere nella cartella"},
        {"rename failed: Read-only file system", "the folder can't be written", "non si può scrivere nella cartella"},
        {"Permission denied", "the folder can't be written", "non si può scrivere nella cartella"},
        {"No space left on device", "the disk is full", "il disco è pieno"},
        {"rename failed: Disk quota exceeded", "the disk is full", "il disco è pieno"},
        {SidecarWriter::photoGone, "the photo is no longer in its folder", "la foto non è più nella sua cartella"},
        {SidecarSync::setAsideReason, "it is set aside; its marks are written once it is back in its folder",
         "è messa da parte; le sue valutazioni vengono scritte quando torna nella sua cartella"},
        {"sidecar damaged (line 1: the file ends inside rdf:Description): IMG_0008.xmp",
         "its XMP file is damaged (IMG_0008.xmp)", "il suo file XMP è danneggiato (IMG_0008.xmp)"},
        {"sidecar not readable: A.xmp", "its XMP file can't be read (A.xmp)", "il suo file XMP non si può leggere (A.xmp)"},
        {"not an XMP sidecar: B.xmp", "its XMP file has a layout Corvane Tessora can't write into (B.xmp)",
         "il suo file XMP ha una struttura in cui Corvane Tessora non sa scrivere (B.xmp)"},
        {"marks held in a form that can't be rewritten (xmp:Label): C.xmp",
         "its XMP file holds a mark in a form that can't be rewritten (C.xmp)",
         "il suo file XMP contiene una valutazione in una forma che non si può riscrivere (C.xmp)"},
        {"keyword list damaged (lr:hierarchicalSubject): D.xmp", "the keyword list in its XMP file can't be edited (D.xmp)",
         QStringLiteral("l’elenco delle parole chiave nel suo file XMP non si può modificare (D.xmp)")},
        {"patched sidecar not well-formed (line 3: a CDATA section never closed): E.xmp",
         "its XMP file could not be changed without damaging it (E.xmp)",
         "il suo file XMP non si poteva modificare senza danneggiarlo (E.xmp)"},
        {"rename failed: Input/output error", "its XMP file could not be written (Input/output error)",
         QStringLiteral("il suo file XMP non si è potuto scrivere (Input/output error)")},
    };
    // No translator is installed yet, so reasonText returns the English source texts.
    for (const Row& row : rows) EXPECT_EQ(SidecarSync::reasonText(row.message), row.english) << row.message;
    QTranslator italian;
    ASSERT_TRUE(italian.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("tessora"), QStringLiteral("_"),
                             QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&italian);
    for (const Row& row : rows) EXPECT_EQ(SidecarSync::reasonText(row.message), row.italian) << row.message;
    QCoreApplication::removeTranslator(&italian);
}
