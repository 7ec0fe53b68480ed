// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/view/ViewFixture.h"

#include "document/SymbolComments.h"
#include "platform/Gbk.h"
#include "shell/view/LadderExport.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

class LadderExportTest : public ViewTest {
protected:
    // Every test writes into folder, so SetUp fails at once when the folder could not be made.
    void SetUp() override {
        ViewTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }
    // n rows, each its own contact and coil: row r uses X(r).0 and Y(r).1, wrapping at 100.
    void Rows(int n) {
        std::vector<std::string> rows;
        for (int r = 0; r < n; ++r) {
            // The row index modulo 100 is padded to three digits. Row 42 gives "X042.0 ...
            // (Y042.1)", and row 142 would give X042.0 again.
            rows.push_back(QStringLiteral("X%1.0 ... (Y%1.1)")
                               .arg(r % 100, 3, 10, QLatin1Char('0'))
                               .toStdString());
        }
        document->program = *Ladder(rows);
        // The view is made only after the program is set, so it sees these rows.
        MakeView();
    }
    QString Path(const QString& name) const { return folder.filePath(name); }
    // By default every row is asked for at 150 dpi, and nullopt means success. The heading's file
    // name is the ladder.plf that the SVG test looks for in the page text.
    std::optional<FileProblem> Export(const QString& name, PrintedRows rows = {}, int dpi = 150) {
        PictureExport request;
        request.path = Path(name);
        request.rows = rows;
        request.dpi = dpi;
        request.heading.fileName = QStringLiteral("ladder.plf");
        return exportPictures(document->program, request);
    }
    static int PdfPages(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            return -1;
        }
        // Latin-1 maps each byte to one character, so binary streams cannot break the text that
        // the pattern searches.
        const QString pdf = QString::fromLatin1(file.readAll());
        // Counts page objects. The lookahead keeps "/Type /Pages", the page tree, from being
        // counted. An unreadable file gives -1, which matches no expected count.
        return static_cast<int>(
            pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"))));
    }
    // The pages the print preview shows for the view.
    int PreviewPages() {
        QPrinter printer;
        QPrintPreviewWidget preview(&printer);
        // The preview asks for its pages through paintRequested, and updatePreview makes it do so
        // now, before pageCount is read.
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                         [this](QPrinter* target) { view->printTo(*target); });
        preview.updatePreview();
        return preview.pageCount();
    }
    // The text of an SVG file, which must be well-formed XML: a line for each text drawn, whose
    // pieces of different scripts the file holds one after the other.
    static QString SvgText(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        QString text;
        bool svg = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("svg")) {
                svg = true;
            }
            // Each group start begins a new line and every non-blank run of characters is
            // appended, so text split by script arrives as pieces in order.
            if (xml.isStartElement() && xml.name() == QLatin1String("g")) {
                text += QLatin1Char('\n');
            }
            if (xml.isCharacters() && !xml.isWhitespace()) {
                text += xml.text().toString();
            }
        }
        // A parse error or a missing svg element fails the test.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(svg);
        return text;
    }

    // Removed together with its files when the fixture ends.
    QTemporaryDir folder;
};

TEST_F(LadderExportTest, APdfHoldsThePagesThePrintPreviewShows) {
    Rows(60);
    for (const bool names : {false, true}) {
        SCOPED_TRACE(names);
        view->setSymbolNames(names);
        const int pages = PreviewPages();
        // Sixty rows take three pages, and four once names make the rows taller. The PDF must hold
        // as many pages as the preview shows.
        EXPECT_EQ(pages, names ? 4 : 3);
        ASSERT_EQ(Export(QStringLiteral("ladder.pdf"), view->printedRows()), std::nullopt);
        EXPECT_EQ(PdfPages(Path(QStringLiteral("ladder.pdf"))), pages);
    }
    // The rows asked for: 26 to 30 fit on one page.
    ASSERT_EQ(Export(QStringLiteral("rows.pdf"), {25, 29}), std::nullopt);
    EXPECT_EQ(PdfPages(Path(QStringLiteral("rows.pdf"))), 1);
}

TEST_F(LadderExportTest, PngPagesAreThePageSizeAtTheResolutionOneFileEach) {
    Rows(60);
    ASSERT_EQ(Export(QStringLiteral("ladder.png"), {}, 72), std::nullopt);
    // At 72 dpi the page is 8.3 × 72 = 597.6, rounded to 598, by 11.1 × 72 = 799.2, rounded to 799
    // pixels. 2835 dots per metre is 72 / 0.0254 rounded.
    const QSize size = picturePageSize(72);
    EXPECT_EQ(size, QSize(598, 799)) << "8.3 × 11.1 inches";
    // With more than one page, the given name itself is not written. Each page gets -001, -002 and
    // so on before the extension, and 60 rows leave no fourth page.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ladder.png"))));
    for (const char* name : {"ladder-001.png", "ladder-002.png", "ladder-003.png"}) {
        const QImage page(Path(QString::fromLatin1(name)));
        EXPECT_EQ(page.size(), size) << name;
        EXPECT_EQ(page.dotsPerMeterX(), 2835) << name;
    }
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ladder-004.png"))));

    // A single page keeps the name it was given.
    ASSERT_EQ(Export(QStringLiteral("one.PNG"), {0, 9}, 300), std::nullopt);
    EXPECT_EQ(QImage(Path(QStringLiteral("one.PNG"))).size(), picturePageSize(300));
}

TEST_F(LadderExportTest, SvgPagesAreXmlWithTheOperandsTheRowsAndTheHeading) {
    Rows(40);
    // The symbol comment table is the third field of the rows request; with it, the SVG shows
    // X030.0's comment.
    SymbolComment(*document->symbolComments, "X030.0") = Utf8ToGbk("夹紧");
    ASSERT_EQ(Export(QStringLiteral("ladder.svg"), {29, 31, document->symbolComments.get()}),
              std::nullopt);
    const QString text = SvgText(Path(QStringLiteral("ladder.svg")));
    // Rows 29 to 31 show their operands and the one-based numbers 0030 to 0032, and the heading
    // shows the file name given in Export.
    for (const char* expected :
         {"X029.0", "Y031.1", "0030", "0032", "ladder.plf", "第 1 页 / 共 1 页", "夹紧"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("X028.0"))) << "row 29 is not asked for";
    EXPECT_FALSE(text.contains(QStringLiteral("0033")));

    ASSERT_EQ(Export(QStringLiteral("all.svg")), std::nullopt);
    // Exporting all 40 rows as SVG gives several files, and X026.0, row 26, lands on the second.
    EXPECT_TRUE(SvgText(Path(QStringLiteral("all-002.svg"))).contains(QStringLiteral("X026.0")));
}

TEST_F(LadderExportTest, AFailedWriteLeavesEveryOldPage) {
    Rows(60);
    QFile old(Path(QStringLiteral("ladder-001.png")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The second page's name is taken by a folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("ladder-002.png")));
    const auto problem = Export(QStringLiteral("ladder.png"));
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->action, FileProblem::Action::Write);
    // The problem names the file that could not be written, the second page's.
    EXPECT_EQ(QString::fromStdString(problem->path), Path(QStringLiteral("ladder-002.png")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The first page still holds its old bytes even though the export got as far as the second,
    // and no third page was written.
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("ladder-003.png"))));
}

TEST_F(LadderExportTest, PagesWithoutAFormatOrARowToShow) {
    Rows(3);
    const auto problem = Export(QStringLiteral("ladder.jpg"));
    ASSERT_TRUE(problem.has_value());
    // Only .pdf, .svg and .png are accepted, so .jpg gets this reason.
    EXPECT_EQ(problem->reason, "the name must end in .pdf, .svg or .png");
    // pictureFiles strips only the last extension, keeping "b.c", and numbers each page. A PDF
    // keeps a single name however many pages it has.
    EXPECT_EQ(pictureFiles(QStringLiteral("/a/b.c.png"), PictureFormat::Png, 2),
              (QStringList{"/a/b.c-001.png", "/a/b.c-002.png"}));
    EXPECT_EQ(pictureFiles(QStringLiteral("b.pdf"), PictureFormat::Pdf, 7), QStringList{"b.pdf"});
}

} // namespace
} // namespace velmora::testing
