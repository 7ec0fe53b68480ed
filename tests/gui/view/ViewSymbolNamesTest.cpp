// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/view/ViewFixture.h"

#include "document/SymbolComments.h"
#include "platform/Gbk.h"

#include <QScrollBar>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// A name too long for one cell's band, so the tests can check that it is cut at its cell's edge on
// screen and given whole in the tooltip.
constexpr const char* LongName = "主轴正转启动按钮（操作面板左侧）";

class ViewSymbolNamesTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Row 2 holds X000.2, which gets no name, so its band must stay empty even with names on.
        Show({"X000.0 ... (Y000.0)", "", "X000.2 ... (Y000.1)"});
        Name("X000.0", LongName);
        Name("Y000.0", "运行");
    }
    void Name(const char* address, const char* text) {
        // Comments are stored as GBK bytes; the tooltip test compares the view's text with the
        // UTF-8 original.
        SymbolComment(*document->symbolComments, address) = Utf8ToGbk(text);
    }
    // The band under a cell where its name goes, in pixels of the unscrolled view at 100 dpi.
    static QRect NameBand(int column, int row) {
        // The band starts one cell height below the row's top at the taller pitch; the one-pixel
        // inset keeps the cell's own lines and its neighbours out of the ink check.
        const int top = -Grid::RowTop(row, SymbolNames::RowPitch) + Grid::RowHeight;
        return {Grid::CellLeft(column) + 1, top + 1, Grid::CellWidth - 2,
                SymbolNames::BandHeight - 2};
    }
    // Where a row's number is drawn at the given pitch.
    static QRect RowNumber(int row, int pitch) {
        // The pitch is a parameter so one row's number can be looked for at both spacings.
        return {Grid::RowNumberX, -Grid::RowTop(row, pitch) + Grid::TextOffset, 40, 12};
    }
    static QPoint InCell(int column, int row, int pitch) {
        return {Grid::CellLeft(column) + 35, -Grid::RowTop(row, pitch) + 20};
    }
};

TEST_F(ViewSymbolNamesTest, NamesAreDrawnUnderNamedContactsAndCoilsOnlyWhileOn) {
    const QImage off = Render();
    for (const int column : {0, 7}) {
        EXPECT_FALSE(Ink(off, NameBand(column, 0))) << column;
    }
    // Row 2's number where it sits at the plain pitch, for comparison once the names push it down.
    EXPECT_TRUE(Ink(off, RowNumber(2, Grid::RowHeight)));

    view->setSymbolNames(true);
    const QImage on = Render();
    EXPECT_TRUE(Ink(on, NameBand(0, 0))) << "the contact's name";
    EXPECT_TRUE(Ink(on, NameBand(7, 0))) << "the coil's name";
    EXPECT_FALSE(Ink(on, NameBand(1, 0))) << "the long name stays within its cell";
    EXPECT_FALSE(Ink(on, NameBand(0, 2))) << "no comment, no name";
    // The rows are further apart: row 3's number has moved down.
    EXPECT_FALSE(Ink(on, RowNumber(2, Grid::RowHeight)));
    EXPECT_TRUE(Ink(on, RowNumber(2, SymbolNames::RowPitch)));

    view->setSymbolNames(false);
    // Turning names off again gives back the first picture, pixel for pixel.
    EXPECT_EQ(Render(), off);
}

TEST_F(ViewSymbolNamesTest, TheRowsAreTallerOnlyWhileNamesAreShown) {
    document->program = *Ladder(std::vector<std::string>(200, "X000.0 ... (Y000.0)"));
    MakeView();
    // Scroll maximum plus viewport height is the full height of the ladder in pixels.
    const int extent = view->verticalScrollBar()->maximum() + view->viewport()->height();
    view->setSymbolNames(true);
    EXPECT_EQ(view->rowPitch(), SymbolNames::RowPitch);
    const int taller = view->verticalScrollBar()->maximum() + view->viewport()->height();
    // Each of the 200 rows grows by one band; the tolerance allows for rounding.
    EXPECT_NEAR(taller - extent, 200 * SymbolNames::BandHeight, 2);
    EXPECT_EQ(view->pageCount(), PrintLayout::pageCount(200, SymbolNames::RowPitch));
    EXPECT_GT(view->pageCount(), PrintLayout::pageCount(200));
    view->setSymbolNames(false);
    EXPECT_EQ(view->rowPitch(), Grid::RowHeight);
    EXPECT_EQ(view->verticalScrollBar()->maximum() + view->viewport()->height(), extent);
    EXPECT_EQ(view->pageCount(), PrintLayout::pageCount(200));
}

TEST_F(ViewSymbolNamesTest, TheTooltipHoldsTheWholeNameWhileNamesAreShown) {
    // A named contact gives no tooltip while names are hidden.
    EXPECT_EQ(view->toolTipAt(InCell(0, 0, Grid::RowHeight)), QString());
    view->setSymbolNames(true);
    EXPECT_EQ(view->toolTipAt(InCell(0, 0, SymbolNames::RowPitch)), QString::fromUtf8(LongName));
    EXPECT_EQ(view->toolTipAt(InCell(0, 2, SymbolNames::RowPitch)), QString());
}

TEST_F(ViewSymbolNamesTest, PrintedPagesShowTheNamesAndHoldFewerRows) {
    const auto page = [this](const PrintedRows& rows) {
        QImage image(PrintLayout::PageWidth, PrintLayout::PageHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // PrintedRows without names prints no bands; setting names to the symbol comments turns
        // them on.
        printLadderPage(painter, document->program, 1, {}, 1.0, 1.0, rows);
        return image;
    };
    PrintedRows rows;
    EXPECT_FALSE(Ink(page(rows), NameBand(0, 0)));
    rows.names = document->symbolComments.get();
    EXPECT_TRUE(Ink(page(rows), NameBand(0, 0)));
    // The taller pitch leaves room for 18 rows on a page.
    EXPECT_EQ(PrintLayout::rowsPerPage(SymbolNames::RowPitch), 18);
}

} // namespace
} // namespace velmora::testing
