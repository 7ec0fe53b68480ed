// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/view/ViewFixture.h"
#include "platform/Gbk.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextItem>

#include <cmath>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// A page-sized paint device at 100 dpi that keeps the texts drawn on it, each with the left end
// of its base line, and nothing else.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QPoint at;
        std::string text;
    };

    QPaintEngine* paintEngine() const override { return &mEngine; }
    const std::vector<Text>& texts() const { return mEngine.texts; }
    // The first text drawn that reads exactly so; null when there is none.
    const Text* find(const std::string& text) const {
        for (const Text& t : mEngine.texts) {
            if (t.text == text) {
                return &t;
            }
        }
        return nullptr;
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 850;
        case PdmHeight:
            return 1120;
        case PdmWidthMM:
            return 216;
        case PdmHeightMM:
            return 284;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 100;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // A text of mixed scripts arrives in pieces, one after the other along its base line.
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            if (!texts.empty() && texts.back().at.y() == at.toPoint().y() &&
                std::abs(at.x() - lastEnd) < 1) {
                texts.back().text += item.text().toStdString();
            } else {
                texts.push_back({at.toPoint(), item.text().toStdString()});
            }
            lastEnd = at.x() + item.width();
        }
        Type type() const override { return User; }

        std::vector<Text> texts;
        qreal lastEnd = 0;
    };

    mutable Engine mEngine;
};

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
        printLadderPage(painter, document->program, page, heading, 1.0, 1.0);
        return image;
    }

    // The texts of one printed page at 100 dpi.
    std::unique_ptr<TextRecorder> PageTexts(int page) {
        auto recorder = std::make_unique<TextRecorder>();
        QPainter painter(recorder.get());
        printLadderPage(painter, document->program, page, heading, 1.0, 1.0);
        return recorder;
    }

    PrintHeading heading{QStringLiteral("spindle.plf"), QStringLiteral("2024-03-05 09:41"), 2};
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
    rows[28] = "X000.1 ; printed";
    document->program = *Ladder(rows);
    document->program.Row(28)[0].selected = 1;
    MakeView();
    const QImage second = Page(2);
    // Row 27 stands in the page's second row position; its bars at x + 32, 26 to 38 below.
    EXPECT_TRUE(Black(second, Grid::CellLeft(0) + 32, 42 + 40 + 30));
    EXPECT_TRUE(Ink(second, QRect(22, 62 + 40, 45, 14))) << "number 0027";
    EXPECT_FALSE(Ink(second, QRect(22, 62 + 40 * 5, 45, 14))) << "no row 30 past the end";
    // The selection is not printed; the comment stands beside its row.
    EXPECT_FALSE(Black(second, Grid::CellLeft(0) + 20, 42 + 40 * 3 + 20));
    EXPECT_TRUE(Ink(second, QRect(Grid::CommentX, 62 + 40 * 3, 200, 16)));
    EXPECT_FALSE(Ink(second, QRect(Grid::CommentX, 62 + 40 * 2, 200, 16)));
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

// What the screen marks as selected prints as if nothing were: the same page to the pixel.
TEST_F(ViewPrintTest, PrintingLeavesOutTheSelection) {
    Show({
        "X000.0 /X000.1 [CTR 5] # ... (R000.0)",
        "X000.2 . # # ... (/R000.1)",
        "X000.3 . # #",
        "X000.4 -- # #",
        "CODT 1 2 3 4 5 6 7 8",
    });
    const QImage plain = Page(1);
    for (int r = 0; r < document->program.rowCount; ++r) {
        for (int c = 0; c < ColumnsPerRow; ++c) {
            document->program.Row(r)[c].selected = 1;
        }
    }
    EXPECT_TRUE(Page(1) == plain);
}

// Each row's comment prints beside it, as the screen shows it: a data table's beside its last
// row only, on the page where that row is.
TEST_F(ViewPrintTest, CommentsPrintBesideTheirRows) {
    std::vector<std::string> rows(23, "X000.0 ... (Y000.0)");
    rows[22] += " ; last on page 1";
    for (const char* comment : {"t0", "t1", "t2", "t3"}) {
        rows.push_back(std::string("CODT 1 2 3 4 5 6 7 8 ; ") + comment);
    }
    document->program = *Ladder(rows);
    document->program.SetComment(0, Utf8ToGbk("主轴正转"));
    MakeView();
    // A comment's text starts at the comment column, its base line in its row's text line.
    const auto expectAt = [](const TextRecorder& page, const std::string& text, int pageRow) {
        const TextRecorder::Text* shown = page.find(text);
        ASSERT_NE(shown, nullptr) << text;
        EXPECT_EQ(shown->at.x(), Grid::CommentX) << text;
        EXPECT_GT(shown->at.y(), -Grid::RowTop(pageRow) + Grid::TextOffset) << text;
        EXPECT_LT(shown->at.y(), -Grid::RowTop(pageRow + 1)) << text;
    };
    const std::unique_ptr<TextRecorder> first = PageTexts(1);
    expectAt(*first, "主轴正转", 0);
    expectAt(*first, "last on page 1", 22);
    const std::unique_ptr<TextRecorder> second = PageTexts(2);
    expectAt(*second, "t3", 1);
    for (const TextRecorder* page : {first.get(), second.get()}) {
        for (const char* inside : {"t0", "t1", "t2"}) {
            EXPECT_EQ(page->find(inside), nullptr) << inside;
        }
    }
}

// Every page is headed by the file name, the date and its number of the whole, above the top
// rule and the rows; the page number at the foot stays as it is.
TEST_F(ViewPrintTest, EveryPageIsHeadedByFileDateAndPage) {
    Rows(30);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const std::unique_ptr<TextRecorder> texts = PageTexts(page);
        const std::string number = "第 " + std::to_string(page) + " 页 / 共 2 页";
        const TextRecorder::Text* name = texts->find("spindle.plf");
        const TextRecorder::Text* date = texts->find("2024-03-05 09:41");
        const TextRecorder::Text* of = texts->find(number);
        ASSERT_NE(name, nullptr);
        ASSERT_NE(date, nullptr);
        ASSERT_NE(of, nullptr);
        EXPECT_NE(texts->find("第 " + std::to_string(page) + " 页"), nullptr) << "the foot";
        // One line, left to right, above the top rule (y 42) and below the page's top edge.
        EXPECT_EQ(name->at.y(), date->at.y());
        EXPECT_EQ(name->at.y(), of->at.y());
        EXPECT_GT(name->at.y(), 12);
        EXPECT_LT(name->at.y(), 40);
        EXPECT_EQ(name->at.x(), PrintLayout::RuleLeft);
        EXPECT_LT(name->at.x() + 100, date->at.x());
        EXPECT_LT(date->at.x() + 150, of->at.x());
    }
    const QImage first = Page(1);
    EXPECT_TRUE(Ink(first, QRect(PrintLayout::RuleLeft, 16, 60, 20))) << "the file name";
    EXPECT_TRUE(Black(first, 50, 42)) << "the top rule under it";
}

// The pages fit the paper's printable area whatever its size, and are never enlarged.
TEST_F(ViewPrintTest, APageFitsThePaper) {
    Rows(25);
    for (int r = 0; r < 25; ++r) {
        document->program.SetComment(r, "12345678901234567890");
    }
    QTemporaryDir dir;
    for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter, QPageSize::A5}) {
        SCOPED_TRACE(QPageSize(paper).name().toStdString());
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("fit.pdf")));
        printer.setPageSize(QPageSize(paper));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const QSizeF scale = printScale(printer);
        EXPECT_LT(scale.width(), printer.logicalDpiX() / 100.0);
        // The page as the printer gets it, on an image wider and higher than the printable area.
        QImage image(printer.width() + 40, printer.height() + 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            printLadderPage(painter, document->program, 1, heading, scale.width(), scale.height());
        }
        EXPECT_TRUE(Ink(image, QRect(0, 0, printer.width(), printer.height())));
        EXPECT_FALSE(Ink(image, QRect(printer.width(), 0, 40, image.height())))
            << "past the right edge";
        EXPECT_FALSE(Ink(image, QRect(0, printer.height(), image.width(), 40)))
            << "past the bottom";
        EXPECT_TRUE(view->printTo(printer));
    }
    QPrinter large(QPrinter::ScreenResolution);
    large.setOutputFormat(QPrinter::PdfFormat);
    large.setPageSize(QPageSize(QPageSize::A3));
    EXPECT_DOUBLE_EQ(printScale(large).width(), large.logicalDpiX() / 100.0);
}

TEST_F(ViewPrintTest, ALadderWithoutRowsPrintsAnEmptyPage) {
    Rows(0);
    document->program.rowCount = 0;
    EXPECT_EQ(view->pageCount(), 1);
    EXPECT_FALSE(Ink(Page(1), QRect(0, 0, 850, 1120)));
}

} // namespace
} // namespace velmora::testing
