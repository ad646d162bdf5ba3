// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneAppKit/PlainTextEditor.h"

#include "testsupport/QtApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Opens the editor's paste entry points to the test.
struct OpenEditor : PlainTextEditor {
    using PlainTextEditor::canInsertFromMimeData;
    using PlainTextEditor::insertFromMimeData;
};

}  // namespace

// A null source, an empty one and one holding only an image are each refused, and inserting them
// leaves the text unchanged. So does pasting from a cleared clipboard. Only text is inserted.
TEST(PlainTextEditor, APasteTakesTextOnlyAndNothingFromAnEmptyClipboard) {
    corvane::testing::application();
    OpenEditor editor;
    editor.setPlainText(QStringLiteral("IMG_0001"));
    // The cursor is moved to the end so the pasted text is appended, giving "IMG_0001, IMG_0002".
    editor.moveCursor(QTextCursor::End);

    QMimeData empty;
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    const QMimeData* const sources[] = {nullptr, &empty, &image};
    for (const QMimeData* source : sources) {
        EXPECT_FALSE(editor.canInsertFromMimeData(source));
        editor.insertFromMimeData(source);
        EXPECT_EQ(editor.toPlainText(), QStringLiteral("IMG_0001"));
    }

    QGuiApplication::clipboard()->clear();
    editor.paste();
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("IMG_0001"));

    QMimeData names;
    names.setText(QStringLiteral(", IMG_0002"));
    EXPECT_TRUE(editor.canInsertFromMimeData(&names));
    editor.insertFromMimeData(&names);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("IMG_0001, IMG_0002"));
}
