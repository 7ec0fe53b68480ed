// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/view/ViewFixture.h"

#include "model/ElementCatalogue.h"
#include "shell/CommandTable.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// The view at 100 dpi, so that a zoom of z percent shows a logical unit as z/100 pixels.
class ViewZoomTest : public ViewTest {
protected:
    void ShowWindow(const std::vector<std::string>& rows) {
        document->program = *Ladder(rows);
        MakeView();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    QWidget* Port() { return view->viewport(); }

    // The viewport pixel of a logical point, worked out from the zoom and the scroll bars.
    QPoint Pixel(double x, double y) const {
        const double scale = view->zoom() / 100.0;
        return {static_cast<int>(std::lround(x * scale)) - view->horizontalScrollBar()->value(),
                static_cast<int>(std::lround(-y * scale)) - view->verticalScrollBar()->value()};
    }
    QPoint CellCentre(int column, int row) const {
        return Pixel(Grid::CellLeft(column) + 35, Grid::RowTop(row) - 20);
    }

    // The whole window painted, wide enough for the coil column at 200 %.
    QImage RenderWide() {
        QImage image(1400, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        view->paint(painter, image.rect());
        return image;
    }

    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, Port()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Port(), &event);
    }
};

std::vector<std::string> BoxAndRows(int rows) {
    std::vector<std::string> picture = {"X000.0 [CTR 5] # ... (R000.0)", "X000.1 # #", "X000.2 # #",
                                        "X000.3 # #"};
    picture.resize(static_cast<std::size_t>(rows), "X001.0 ... (Y001.0)");
    return picture;
}

// Clicks, drags, double clicks and hints land on the cell under the mouse at every zoom, also in
// a scrolled window, and a few pixels either side of a cell's edge decide between its neighbours.
TEST_F(ViewZoomTest, TheMouseFindsTheCellUnderItAtEveryZoom) {
    ShowWindow(BoxAndRows(60));
    std::vector<int> placed;
    view->editingHooks().placeElement = [&placed](ElementCode kind) { placed.push_back(kind); };
    for (const int zoom : {50, 150, 200}) {
        SCOPED_TRACE(zoom);
        view->setZoom(zoom);
        ASSERT_EQ(view->zoom(), zoom);
        for (const LogicalPoint scroll : {LogicalPoint{0, 0}, LogicalPoint{40, -120}}) {
            view->scrollToPosition(scroll);
            const int top = view->scrollPosition().y;

            QTest::mouseClick(Port(), Qt::LeftButton, {}, CellCentre(3, 6));
            EXPECT_EQ(document->selection.cursor, (GridPoint{3, 6}));
            const QPoint edge = Pixel(Grid::CellLeft(4), Grid::RowTop(7) - 20);
            QTest::mouseClick(Port(), Qt::LeftButton, {}, edge + QPoint(2, 0));
            EXPECT_EQ(document->selection.cursor, (GridPoint{4, 7}));
            QTest::mouseClick(Port(), Qt::LeftButton, {}, edge - QPoint(2, 0));
            EXPECT_EQ(document->selection.cursor, (GridPoint{3, 7}));

            QTest::mousePress(Port(), Qt::LeftButton, {}, CellCentre(2, 5));
            QTest::mouseMove(Port(), CellCentre(4, 8));
            QTest::mouseRelease(Port(), Qt::LeftButton, {}, CellCentre(4, 8));
            EXPECT_EQ(document->selection.anchor, (GridPoint{2, 5}));
            EXPECT_EQ(document->selection.cursor, (GridPoint{4, 8}));

            placed.clear();
            QTest::mouseClick(Port(), Qt::LeftButton, {}, CellCentre(0, 5));
            QTest::mouseDClick(Port(), Qt::LeftButton, {}, CellCentre(0, 5));
            EXPECT_EQ(placed, (std::vector<int>{Element::OpenContact}));
            EXPECT_EQ(view->scrollPosition().y, top) << "nothing scrolled";
        }
        view->scrollToPosition({0, 0});
        EXPECT_EQ(view->toolTipAt(CellCentre(2, 0)), QStringLiteral("计数器号\n0–127"));
        EXPECT_EQ(view->toolTipAt(CellCentre(2, 1)), QString());
    }
}

// The cell pictures are drawn as lines at the zoomed size, not as a stretched image: wires and
// bars stay pure black on white at every zoom, the pen a whole number of pixels wide, and the
// texts grow with the zoom.
TEST_F(ViewZoomTest, PicturesStaySharpAndTextsGrowWithTheZoom) {
    ShowWindow({"X000.0 /X000.1 -- ... (Y000.0)", ". . . . . . . (/Y000.1)"});
    struct Case {
        int zoom;
        int pen; // pixels
    };
    int textHeightAt100 = 0;
    for (const Case c : {Case{100, 1}, Case{50, 1}, Case{150, 2}, Case{200, 2}}) {
        const int zoom = c.zoom;
        SCOPED_TRACE(zoom);
        view->setZoom(zoom, QPoint(0, 0));
        const QImage image = RenderWide();
        // Below the operand texts: the wires, bars and coils of both rows.
        for (int row = 0; row < 2; ++row) {
            const QRect pictures(Pixel(Grid::LeftRail + 2, Grid::RowTop(row) - 22),
                                 Pixel(Grid::RightRail - 2, Grid::RowTop(row) - 39));
            for (int y = pictures.top(); y <= pictures.bottom(); ++y) {
                for (int x = pictures.left(); x <= pictures.right(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255))
                        << "grey at " << x << "," << y;
                }
            }
        }
        // The open contact's left bar, across from where the wire ends to the gap's middle.
        const QPoint from = Pixel(Grid::CellLeft(0) + 26, Grid::RowTop(0) - 30);
        const QPoint gap = Pixel(Grid::CellLeft(0) + 35, Grid::RowTop(0) - 30);
        int width = 0;
        for (int x = from.x(); x <= gap.x(); ++x) {
            width += Black(image, x, from.y()) ? 1 : 0;
        }
        EXPECT_EQ(width, c.pen);
        EXPECT_FALSE(Black(image, gap.x(), gap.y())) << "the gap between the bars";

        // The row number's ink, top to bottom.
        const QRect number(Pixel(Grid::RowNumberX - 2, Grid::RowTop(0) - 15),
                           Pixel(Grid::LeftRail - 4, Grid::RowTop(0) - 40));
        int first = -1;
        int last = -1;
        for (int y = number.top(); y <= number.bottom(); ++y) {
            if (Ink(image, QRect(number.left(), y, number.width(), 1))) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        ASSERT_GE(first, 0);
        const int height = last - first + 1;
        if (zoom == 100) {
            textHeightAt100 = height;
        } else {
            EXPECT_NEAR(height, textHeightAt100 * zoom / 100.0, 1.5);
        }
    }
}

// Ctrl and the wheel zoom a step a notch about the point under the mouse; finer wheels add up to
// a notch; the wheel alone still scrolls.
TEST_F(ViewZoomTest, CtrlAndTheWheelZoomAboutTheMouse) {
    ShowWindow(BoxAndRows(200));
    std::vector<int> zooms;
    QObject::connect(view.get(), &LadderView::zoomChanged,
                     [&zooms](int percent) { zooms.push_back(percent); });
    view->scrollToPosition({0, -2000});
    const QPoint mouse(300, 200);
    const LogicalPoint under = view->deviceToLogical(mouse);

    Wheel(mouse, 120, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 125);
    Wheel(mouse, 60, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 125);
    Wheel(mouse, 60, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 150);
    const LogicalPoint now = view->deviceToLogical(mouse);
    EXPECT_NEAR(now.x, under.x, 1);
    EXPECT_NEAR(now.y, under.y, 1);

    Wheel(mouse, -120 * 20, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), LadderView::MinZoom);
    Wheel(mouse, 120 * 20, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), LadderView::MaxZoom);
    Wheel(mouse, 120, Qt::ControlModifier);
    EXPECT_EQ(zooms, (std::vector<int>{125, 150, 50, 200})) << "no signal without a change";

    const int scrolled = view->verticalScrollBar()->value();
    Wheel(mouse, -120, Qt::NoModifier);
    EXPECT_GT(view->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(view->zoom(), LadderView::MaxZoom);
}

// The zoom commands keep the window's left edge, and the cursor's row at its height while it is
// in view; otherwise the row in the window's middle.
TEST_F(ViewZoomTest, ZoomCommandsKeepTheLeftEdgeAndTheCursorRow) {
    ShowWindow(BoxAndRows(200));
    view->scrollToPosition({0, -2000});
    const QPoint cell = CellCentre(5, 60);
    QTest::mouseClick(Port(), Qt::LeftButton, {}, cell);
    ASSERT_EQ(document->selection.cursor, (GridPoint{5, 60}));
    const QPoint at = view->logicalToDevice(CellArea(5, 60)).center();

    for (const int command : {Cmd::ZoomIn, Cmd::ZoomIn, Cmd::ZoomOut, Cmd::ZoomActual}) {
        ASSERT_TRUE(view->runCommand(command));
        EXPECT_EQ(view->horizontalScrollBar()->value(), 0) << view->zoom();
        EXPECT_NEAR(view->logicalToDevice(CellArea(5, 60)).center().y(), at.y(), 1) << view->zoom();
    }

    view->scrollToPosition({0, -5000}); // the cursor out of sight
    const LogicalPoint middle = view->deviceToLogical(QPoint(0, Port()->height() / 2));
    ASSERT_TRUE(view->runCommand(Cmd::ZoomIn));
    EXPECT_NEAR(view->deviceToLogical(QPoint(0, Port()->height() / 2)).y, middle.y, 1);
}

// Zoomed in, the window holds fewer rows than a page: walking down with the cursor keys scrolls
// before the cursor would leave it.
TEST_F(ViewZoomTest, TheCursorKeysKeepTheCursorInTheZoomedWindow) {
    ShowWindow(BoxAndRows(100));
    view->setZoom(200, QPoint(0, 0));
    QTest::keyClick(view.get(), Qt::Key_Down); // places the cursor
    for (int i = 1; i <= 40; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Down);
        const GridPoint cursor = document->selection.cursor;
        ASSERT_EQ(cursor.row, i);
        const QRect cell = view->logicalToDevice(CellArea(cursor.column, cursor.row));
        ASSERT_TRUE(Port()->rect().contains(cell)) << "row " << i;
    }
}

// Fit width makes the row numbers, the grid and a full row comment fill the window, within the
// zoom's limits, and shows the left edge.
TEST_F(ViewZoomTest, FitWidthFillsTheWindowWithTheRowsAndTheirComments) {
    std::vector<std::string> rows = BoxAndRows(8);
    rows[5] += " ; 12345678901234567890";
    ShowWindow(rows);
    struct Case {
        int width;
        int zoom; // 0: within the limits, filled
    };
    for (const Case c : {Case{1300, 0}, Case{700, 0}, Case{300, 50}, Case{3000, 200}}) {
        SCOPED_TRACE(c.width);
        view->resize(c.width, 500);
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->fitWidth();
        EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
        if (c.zoom != 0) {
            EXPECT_EQ(view->zoom(), c.zoom);
            continue;
        }
        EXPECT_GT(view->zoom(), LadderView::MinZoom);
        EXPECT_LT(view->zoom(), LadderView::MaxZoom);
        QImage image(Port()->size(), QImage::Format_RGB32);
        Port()->render(&image);
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (Ink(image, QRect(x, 0, 1, image.height()))) {
                right = x;
            }
        }
        // The comment ends within the margin the row numbers keep on the left, give or take
        // the font's rounding to whole pixels.
        const double scale = view->zoom() / 100.0;
        EXPECT_LT(right, image.width());
        EXPECT_GT(right, image.width() - (Grid::RowNumberX + 20) * scale) << view->zoom();
    }
}

// An open in-place comment editor moves and grows with the ladder.
TEST_F(ViewZoomTest, TheCommentEditorFollowsTheZoom) {
    ShowWindow({"X000.0 ... (Y000.0) ; start", "X000.1 ... (Y000.1) ; stop"});
    view->beginCommentEdit(1);
    ASSERT_TRUE(view->commentEditing());
    const QRect before = view->commentEditor()->geometry();
    view->setZoom(200, QPoint(0, 0));
    const QRect after = view->commentEditor()->geometry();
    EXPECT_NEAR(after.left(), 2 * before.left(), 2);
    EXPECT_NEAR(after.top(), 2 * before.top(), 2);
    // The field is as wide as 20 characters of its font plus a frame, which does not scale.
    EXPECT_NEAR(after.width(), 2 * before.width(), before.width() / 20);
    EXPECT_EQ(view->commentEditor()->font().pixelSize(), 28);
    EXPECT_EQ(view->commentEditor()->text(), QStringLiteral("stop"));
}

TEST_F(ViewZoomTest, ScrollSizesFollowTheZoom) {
    ShowWindow(BoxAndRows(100));
    view->setZoom(200);
    const QScrollBar* v = view->verticalScrollBar();
    EXPECT_EQ(v->maximum(), 2 * (40 * 100 + 50) - Port()->height());
    EXPECT_EQ(v->pageStep(), 1200);
    EXPECT_EQ(v->singleStep(), 20);
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), std::max(0, 2 * 1220 - Port()->width()));
    EXPECT_EQ(view->windowSize(),
              (LogicalSize{static_cast<int>(std::lround(Port()->width() / 2.0)),
                           static_cast<int>(std::lround(Port()->height() / 2.0))}));
}

} // namespace
} // namespace velmora::testing
