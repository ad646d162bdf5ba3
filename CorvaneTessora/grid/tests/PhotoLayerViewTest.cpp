// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/grid/PhotoLayerView.h"
#include "CorvaneTessora/grid/tests/ViewerFixture.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

using namespace corvane;
using namespace corvane::testing;

namespace {

// The screen preview level used by most tests; ThePhotoIsScaledOncePerImageOrSize relies on its
// image being 800 wide after fitting.
const PreviewLevel screen = PreviewLevel::screen(2880);

class PhotoLayerViewTest : public ViewerFixtureOf<PhotoLayerView> {
protected:
    void SetUp() override {
        surface.resize(800, 600);
        surface.show();
        decoder->hold();
        // Every test starts on an 800x600 view showing photo 0 of a three-photo shoot.
        viewer().open(shoot(3), 0);
    }

    void key(QEvent::Type type, int key, bool repeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        QApplication::sendEvent(&surface, &event);
    }
    void press(int k, bool repeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { key(QEvent::KeyPress, k, repeat, modifiers); }
    void release(int k, bool repeat = false) { key(QEvent::KeyRelease, k, repeat); }
    // On a release no button is still held, so the buttons state is empty; presses and moves carry
    // the left button.
    void mouse(QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, surface.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &event);
    }
};

}  // namespace

TEST_F(PhotoLayerViewTest, OverlayAndMarksLabelFrames) {
    surface.setOverlay("1/3  IMG_0.CR3\nview: Fit   level: screen\ncache: 1 MB");
    const QFontMetricsF metrics(PhotoLayerView::overlayFont());
    const double line = metrics.lineSpacing();
    EXPECT_EQ(surface.overlayFrame().topLeft(), QPointF(12, 12));
    // The box pads its text by 4 pixels above and below and by 6 on each side, the same insets
    // TheOverlaysBoxHoldsItsTextInAnyWidth removes with adjusted(6, 4, -6, -4).
    EXPECT_NEAR(surface.overlayFrame().height(), 3 * line + 8, 2) << "three lines in the overlay's own font";
    EXPECT_NEAR(surface.overlayFrame().width(), metrics.horizontalAdvance("view: Fit   level: screen") + 12, 2)
        << "as wide as the longest line";
    surface.setOverlay(QString());
    EXPECT_TRUE(surface.overlayFrame().isEmpty());

    surface.showMarks(Marks::empty(), std::nullopt);
    EXPECT_TRUE(surface.marksFrame().isEmpty());
    surface.showMarks(Marks::empty(), QString("3 photos"));
    EXPECT_EQ(surface.shownMarksText(), "3 photos") << "no leading spaces without marks";
    surface.showMarks(Marks(2, std::nullopt, Flag::pick), QString("3 photos"));
    // Marks come first, then three spaces before the caption.
    EXPECT_EQ(surface.shownMarksText(), QString::fromUtf8("★★ ⚑   3 photos"));
    const QRectF frame = surface.marksFrame();
    // The 30-pixel bar starts 44 pixels above the bottom (top at 556) and is centred on the
    // 800-wide view.
    EXPECT_EQ(frame.height(), 30);
    EXPECT_EQ(frame.bottom(), 600 - 44 + 30);
    EXPECT_NEAR(frame.center().x(), 400, 1);
}

TEST_F(PhotoLayerViewTest, ThePhotoIsScaledOncePerImageOrSize) {
    cacheAt(photo(0), screen);
    viewer().showCurrent();
    ASSERT_TRUE(surface.current());
    EXPECT_EQ(surface.scalings(), 1);
    // A 3:2 photo fitted to 800 wide is 533.3 high, leaving (600 - 533.3) / 2 = 33.3 above and
    // below.
    EXPECT_NEAR(surface.photoFrame().height(), 533.3, 0.1);
    EXPECT_NEAR(surface.photoFrame().y(), 33.3, 0.1);
    EXPECT_EQ(surface.scaledPhoto().width(), 800);
    // Repaints and a redraw of the same image reuse the scaled copy; only the resize below scales
    // again.
    for (int i = 0; i < 3; ++i) surface.repaint();
    viewer().showCurrent();  // a redraw of the same image
    EXPECT_EQ(surface.scalings(), 1);
    surface.resize(1000, 600);
    EXPECT_EQ(surface.scalings(), 2);
    viewer().zoom(ZoomPercent::p25);  // actual mode with only the screen level: still fitted
    EXPECT_EQ(surface.mode(), ViewMode::fit);
    cacheAt(photo(0), PreviewLevel::full(), std::nullopt, 4000);
    viewer().showCurrent();
    EXPECT_EQ(surface.mode(), ViewMode::actual);
    // Actual mode needs a full-size image; at 25 % its 4000 pixels scale to 1000.
    EXPECT_EQ(surface.scaledPhoto().width(), 1000) << "a quarter of 4000 pixels";
    const int scalings = surface.scalings();
    viewer().zoom(ZoomPercent::p200);  // enlarged: drawn from the image, only its visible part
    // At 200 % the frame is 4000 * 2 = 8000 wide, drawn straight from the image, so no new scaled
    // copy is made.
    EXPECT_EQ(surface.scalings(), scalings);
    EXPECT_EQ(surface.photoFrame().width(), 8000);
}

TEST_F(PhotoLayerViewTest, TheLoupeStaysInsideTheViewAndOnlyOverThePhoto) {
    cacheAt(photo(0), screen);
    viewer().showCurrent();
    mouse(QEvent::MouseButtonPress, {795, 560});
    ASSERT_FALSE(surface.loupeFrame().isEmpty());
    // The 320x320 loupe centred on (795, 560) would spill past the right and bottom edges, so it
    // is shifted to end at (800, 600).
    EXPECT_EQ(surface.loupeFrame(), QRectF(480, 280, 320, 320));
    EXPECT_TRUE(viewer().isLoadingFull(photo(0))) << "a press in fit mode loads the full size";
    // The photo starts at y = 33.3, so y = 10 is outside it and the loupe hides while the button
    // stays down.
    mouse(QEvent::MouseMove, {400, 10});  // on the grey margin above the photo
    EXPECT_TRUE(surface.loupeFrame().isEmpty());
    mouse(QEvent::MouseMove, {400, 300});
    EXPECT_FALSE(surface.loupeFrame().isEmpty());
    mouse(QEvent::MouseButtonRelease, {400, 300});
    EXPECT_TRUE(surface.loupeFrame().isEmpty());
    EXPECT_FALSE(surface.showsLoupe());
}

TEST_F(PhotoLayerViewTest, KeysAndTheirRepeats) {
    int entered = 0;
    viewer().onEnter = [&] { ++entered; };
    press(Qt::Key_Return);
    // A repeated Return does not enter again.
    press(Qt::Key_Return, true);
    EXPECT_EQ(entered, 1);

    // Space held on X11: auto-repeat arrives as release and press pairs flagged as repeats.
    press(Qt::Key_Space);
    EXPECT_EQ(viewer().mode(), ViewMode::actual);
    EXPECT_EQ(viewer().zoomScale(), 2.0);
    for (int i = 0; i < 3; ++i) {
        // Repeats must not end the hold; only the final unflagged release returns to fit at scale
        // 1.
        release(Qt::Key_Space, true);
        press(Qt::Key_Space, true);
    }
    EXPECT_EQ(viewer().mode(), ViewMode::actual);
    release(Qt::Key_Space);
    EXPECT_EQ(viewer().mode(), ViewMode::fit);
    EXPECT_EQ(viewer().zoomScale(), 1.0);

    press(Qt::Key_Right);
    press(Qt::Key_Right, true);
    EXPECT_EQ(viewer().index(), 2) << "arrows step again on every repeat";
    press(Qt::Key_Up);
    EXPECT_EQ(viewer().index(), 1);

    // Shift+Z zooms to 2.0. After Escape, a plain Z leaves the scale at 1.0.
    press(Qt::Key_Z, false, Qt::ShiftModifier);
    EXPECT_EQ(viewer().zoomScale(), 2.0);
    press(Qt::Key_Z, true);  // a repeated z does nothing
    EXPECT_EQ(viewer().mode(), ViewMode::actual);
    press(Qt::Key_Escape);
    press(Qt::Key_Z);
    EXPECT_EQ(viewer().zoomScale(), 1.0);

    press(Qt::Key_I);
    EXPECT_TRUE(surface.overlayFrame().isEmpty()) << "i hides the overlay";
    press(Qt::Key_I);
    EXPECT_FALSE(surface.overlayFrame().isEmpty());
}

TEST_F(PhotoLayerViewTest, MarkingKeysGoToTheCullHookFirst) {
    std::vector<int> offered;
    viewer().setOnCullKey([&](const QKeyEvent& event) {
        offered.push_back(event.key());
        // The hook sees each key before the viewer and consumes only the key it returns true for:
        // 3 is taken, and Right passes on.
        return event.key() == Qt::Key_3;
    });
    press(Qt::Key_3);
    press(Qt::Key_Right);
    EXPECT_EQ(offered, (std::vector<int>{Qt::Key_3, Qt::Key_Right}));
    EXPECT_EQ(viewer().index(), 1) << "a key the hook leaves reaches the viewer";
}

TEST_F(PhotoLayerViewTest, DropsOfFilesOpenTheFirst) {
    std::vector<std::string> dropped;
    surface.onDrop = [&](const std::string& path) { dropped.push_back(path); };
    const auto drop = [&](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        // The drop reaches the view the drag entered.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &event);
        return enter.isAccepted() && event.isAccepted();
    };
    // One non-local URL rejects the whole drop, even though the first URL is a local file.
    EXPECT_FALSE(drop({QUrl::fromLocalFile("/shoot/a.CR3"), QUrl("https://example.com/b.jpg")}));
    EXPECT_FALSE(drop({}));
    // A folder as the first URL is accepted; only that first path reaches onDrop, without its
    // trailing slash.
    EXPECT_TRUE(drop({QUrl::fromLocalFile("/shoot/b/"), QUrl::fromLocalFile("/shoot/c.CR3")}));
    EXPECT_EQ(dropped, std::vector<std::string>{"/shoot/b"});
}

TEST_F(PhotoLayerViewTest, TheControllerHearsOfEveryChangeOfTheFitScale) {
    int told = 0;
    QObject::connect(&viewer(), &ViewerController::fitScaleChanged, [&] { ++told; });
    cacheAt(photo(0), screen, std::nullopt, 2880);
    viewer().showCurrent();  // the photo is laid out
    ASSERT_TRUE(surface.fitScale());
    // Laying out the photo sets the fit scale and emits the signal once.
    EXPECT_EQ(told, 1);
    const double before = *surface.fitScale();
    surface.resize(400, 300);  // the window shrinks
    EXPECT_EQ(told, 2);
    EXPECT_LT(*surface.fitScale(), before);
    // A redraw that leaves the fit scale unchanged emits nothing.
    viewer().showCurrent();  // the same photo drawn again: no news
    EXPECT_EQ(told, 2);
}

// The overlay's box holds all of its text, whatever the font's line spacing: in a view narrower
// than its longest line the line breaks between words and the box grows, inside the view.
TEST_F(PhotoLayerViewTest, TheOverlaysBoxHoldsItsTextInAnyWidth) {
    const QString text = QString::fromUtf8(
        "12/1250  A_LONG_NAMED_PHOTO_0001.CR3\nvista: Adatta   livello: anteprima schermo\n"
        "tasto → foto: 12.3 ms\npiena risoluzione da zero: 840 ms\ncache: 120 MB");
    const QFontMetricsF metrics(PhotoLayerView::overlayFont());
    // At 800 the lines fit as they are; at 300 the longer lines must wrap.
    for (const int width : {800, 300}) {
        SCOPED_TRACE(width);
        surface.resize(width, 600);
        surface.setOverlay(text);
        const QRectF box = surface.overlayFrame();
        // The box stays inside the view at both widths.
        EXPECT_TRUE(QRectF(surface.rect()).contains(box));
        // The text area is the box minus 6 pixels on each side and 4 above and below.
        const QRectF inside = box.adjusted(6, 4, -6, -4);
        const QRectF needed = metrics.boundingRect(inside, PhotoLayerView::overlayFlags, text);
        EXPECT_LE(needed.width(), inside.width() + 0.5);
        EXPECT_LE(needed.height(), inside.height() + 0.5);
        // Five lines of text need at least five line spacings, whether or not any of them wrap.
        EXPECT_GE(needed.height(), 5 * metrics.lineSpacing() - 0.5);
    }
    // The box follows the view's width when the window is resized.
    surface.resize(800, 600);
    // Back at 800 wide the box shrinks again instead of keeping the height of its wrapped lines.
    EXPECT_LT(surface.overlayFrame().height(), 7 * metrics.lineSpacing());
}
