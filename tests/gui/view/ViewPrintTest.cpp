#include "gui/view/ViewFixture.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

class ViewPrintTest : public ViewTest {
protected:
    void Rows(int n) {
        std::vector<std::string> rows(static_cast<std::size_t>(n), "X000.0 ... (Y000.0)");
        document->program = *Ladder(rows);
        MakeView();
    }

    // Prints to a PDF file and counts its pages.
    int PrintedPages() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ladder.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        EXPECT_TRUE(view->printTo(printer));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no PDF written";
            return -1;
        }
        const QString pdf = QString::fromLatin1(file.readAll());
        return static_cast<int>(
            pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
    }

    // The PDF the view prints, without the parts that change from one print to the next: its
    // dates and its identifiers.
    QByteArray PrintedDocument() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ladder.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setCreator(QStringLiteral("test"));
        EXPECT_TRUE(view->printTo(printer));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString pdf = QString::fromLatin1(file.readAll());
        pdf.replace(QRegularExpression(QStringLiteral("D:[0-9+'Z-]+")), QString());
        pdf.replace(QRegularExpression(QStringLiteral("[0-9]{4}-[0-9T:.+-]+")), QString());
        pdf.replace(QRegularExpression(QStringLiteral("uuid:[0-9a-f-]+")), QString());
        pdf.replace(QRegularExpression(QStringLiteral("/ID \\[<[0-9a-fA-F]+> <[0-9a-fA-F]+>\\]")),
                    QString());
        return pdf.toLatin1();
    }

    // One printed page at 100 dpi, so that logical units are pixels.
    QImage Page(int page) {
        QImage image(850, 1120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        printLadderPage(painter, document->program, page, 1.0, 1.0);
        return image;
    }
};

TEST_F(ViewPrintTest, TwentyFiveRowsAPage) {
    struct Case {
        int rows;
        int pages;
    };
    for (const Case c : {Case{1, 1}, Case{25, 1}, Case{26, 2}, Case{30, 2}, Case{2600, 104}}) {
        Rows(c.rows);
        EXPECT_EQ(view->pageCount(), c.pages) << c.rows;
        if (c.rows <= 30) {
            EXPECT_EQ(PrintedPages(), c.pages) << c.rows;
        }
    }
}

TEST_F(ViewPrintTest, BoxesPrintTheNamesOfTheirConditionRows) {
    document->program =
        *Ladder({"X000.0 [CTR 5] # ... (R000.0)", "X000.1 # #", "X000.2 # #", "X000.3 # #"});
    const QImage page = Page(1);
    for (int row = 0; row < 4; ++row) {
        const QRect inside(Grid::CellLeft(1) + 3, -Grid::RowTop(row) + 28, 40, 9);
        EXPECT_TRUE(Ink(page, inside)) << row;
    }
}

TEST_F(ViewPrintTest, TheTopRuleIsOnTheFirstPageOnly) {
    Rows(30);
    const QImage first = Page(1);
    const QImage second = Page(2);
    EXPECT_TRUE(Black(first, 50, 42));
    EXPECT_TRUE(Black(first, 660, 42));
    EXPECT_FALSE(Black(second, 50, 42));
    for (const QImage* page : {&first, &second}) {
        EXPECT_TRUE(Black(*page, Grid::LeftRail, 43));
        EXPECT_TRUE(Black(*page, Grid::LeftRail, 1082));
        EXPECT_TRUE(Black(*page, Grid::RightRail, 1082));
        EXPECT_FALSE(Black(*page, Grid::RightRail, 1086));
        EXPECT_TRUE(Ink(*page, QRect(345, 1091, 60, 14))) << "page number";
    }
}

TEST_F(ViewPrintTest, RowsArePlacedByTheirPositionOnThePage) {
    std::vector<std::string> rows(30, "");
    rows[26] = "X000.0";
    rows[28] = "X000.1 ; not printed";
    document->program = *Ladder(rows);
    document->program.Row(28)[0].selected = 1;
    MakeView();
    const QImage second = Page(2);
    // Row 27 stands in the page's second row position; its bars at x + 32, 26 to 38 below.
    EXPECT_TRUE(Black(second, Grid::CellLeft(0) + 32, 42 + 40 + 30));
    EXPECT_TRUE(Ink(second, QRect(22, 62 + 40, 45, 14))) << "number 0027";
    EXPECT_FALSE(Ink(second, QRect(22, 62 + 40 * 5, 45, 14))) << "no row 30 past the end";
    // Selected cells print inverted; comments are not printed.
    EXPECT_TRUE(Black(second, Grid::CellLeft(0) + 20, 42 + 40 * 3 + 20));
    EXPECT_FALSE(Ink(second, QRect(Grid::CommentX, 42, 200, 300)));
    // The first page shows rows 1 to 25 only.
    EXPECT_FALSE(Black(Page(1), Grid::CellLeft(0) + 32, 42 + 40 + 30));
}

// The window's zoom is the screen's alone: the printed pages are the same at any zoom.
TEST_F(ViewPrintTest, PrintingIgnoresTheZoom) {
    Rows(30);
    const QByteArray unzoomed = PrintedDocument();
    view->setZoom(200);
    EXPECT_EQ(PrintedDocument(), unzoomed);
    view->setZoom(50);
    EXPECT_EQ(PrintedDocument(), unzoomed);
}

TEST_F(ViewPrintTest, ALadderWithoutRowsPrintsAnEmptyPage) {
    Rows(0);
    document->program.rowCount = 0;
    EXPECT_EQ(view->pageCount(), 1);
    EXPECT_FALSE(Ink(Page(1), QRect(0, 0, 850, 1120)));
}

} // namespace
} // namespace velmora::testing
