// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/doc/DocFixture.h"

namespace velmora::testing {
namespace {

// Each listed line shows its step instead of its row number and leads to its cell.
TEST_F(DocTest, ConvertShowsTheListingWithStepsAndLinksInsteadOfRowNumbers) {
    // The convert command clears the output pane first, so the line written here must not survive
    // into the expected output.
    Use(ConvertibleLadder());
    panes.AppendOutputLine("old");
    ASSERT_TRUE(doc->OnConvert());
    EXPECT_TRUE(doc->IsConverted());
    EXPECT_EQ(Output(), "Converting...\r\nConvert succeed!\r\n");
    EXPECT_TRUE(panes.InstructionList().visible);
    // The numbers are step numbers, not row numbers, so they need not run on by one: END1 is step
    // 0003 and END2 is step 0005. The listing ends with an empty line.
    EXPECT_EQ(panes.InstructionList().text, "0000  RD        X000.0\r\n"
                                            "0001  AND.NOT   X000.1\r\n"
                                            "0002  WRT       Y000.0\r\n"
                                            "0003  END1\r\n"
                                            "0005  END2\r\n"
                                            "\r\n");
    using Link = OutputPanes::LineLink;
    // Each link gives the row and column of the line's cell, then the step printed at the line's
    // start. For example, WRT Y000.0 leads to row 0, column 7, step 2. The trailing empty line
    // carries a default link.
    const std::vector<Link> links = {{0, 0, 0}, {0, 1, 1}, {0, 7, 2}, {1, 4, 3}, {2, 4, 5}, {}};
    for (std::size_t line = 0; line < links.size(); ++line) {
        // The streamed index names which line failed when several differ.
        EXPECT_EQ(panes.InstructionList().Link(line), links[line]) << "line " << line;
    }
}

TEST_F(DocTest, AFailedConvertReportsTheLastErrorAndKeepsTheEarlierListing) {
    Use(ConvertibleLadder());
    ASSERT_TRUE(doc->OnConvert());
    // The successful listing is kept so it can be compared after the failing conversion.
    const std::string listing = panes.InstructionList().text;

    Use(Ladder({
        "X000.0 X000.1 ... (Y000.0)",
        "X000.2 --",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    }));
    // The second row of this ladder is where the conversion stops; the next test checks that its
    // error lies in row 1.
    EXPECT_FALSE(doc->OnConvert());
    EXPECT_FALSE(doc->IsConverted());
    // This is an assertion, not an expectation, so the dereferences below never run without an
    // error.
    ASSERT_TRUE(doc->compiler.LastError());
    // The error line is taken from the compiler's own report, so this test does not depend on its
    // wording.
    EXPECT_EQ(Output(), "Converting...\r\n" + doc->compiler.ReportLine() + "\r\n");
    EXPECT_EQ(panes.InstructionList().text, listing);
    EXPECT_EQ(panes.Output().Link(0).row, -1);
    EXPECT_EQ(panes.Output().Link(1).row, doc->compiler.LastError()->row);
    EXPECT_EQ(panes.Output().Link(1).column, doc->compiler.LastError()->column);
}

// A failed conversion names the error's cell to whoever keeps the editing position, unless the
// error names no row; the writing commands convert the same way.
TEST_F(DocTest, AFailedConversionNamesTheCellOfItsError) {
    std::vector<std::pair<int, int>> named;
    // Every call is recorded in order, so a repeated or missing call shows up in the comparison.
    doc->onConversionError = [&named](int row, int column) { named.emplace_back(row, column); };
    Use(ConvertibleLadder());
    EXPECT_TRUE(doc->OnConvert());
    EXPECT_TRUE(named.empty());

    Use(Ladder({
        "X000.0 X000.1 ... (Y000.0)",
        "X000.2 --",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    }));
    EXPECT_FALSE(doc->OnConvert());
    ASSERT_TRUE(doc->compiler.LastError());
    const std::pair<int, int> cell{doc->compiler.LastError()->row,
                                   doc->compiler.LastError()->column};
    EXPECT_EQ(cell.first, 1);
    // The callback ran exactly once, with the compiler's error cell.
    EXPECT_EQ(named, (std::vector<std::pair<int, int>>{cell}));

    named.clear();
    // The ladder is still unconverted, so the binary command converts it again, fails at the same
    // cell and names that cell once more.
    Choose(folder.File("code.dat"));
    EXPECT_FALSE(doc->OnSaveBinaryFile());
    EXPECT_EQ(named, (std::vector<std::pair<int, int>>{cell}));

    named.clear();
    doc->program.Clear(); // no rows: error 1005 at row -1
    EXPECT_FALSE(doc->OnConvert());
    ASSERT_TRUE(doc->compiler.LastError());
    EXPECT_EQ(doc->compiler.LastError()->row, -1);
    // An error whose row is -1 reaches no callback.
    EXPECT_TRUE(named.empty());
}

// The document keeps the listing of its last successful conversion for when it is in front
// again, whatever the pane shows meanwhile.
TEST_F(DocTest, TheDocumentKeepsItsLastListing) {
    EXPECT_EQ(doc->Listing(), nullptr);
    Use(ConvertibleLadder());
    ASSERT_TRUE(doc->OnConvert());
    ASSERT_NE(doc->Listing(), nullptr);
    // The listing is copied, because later conversions may replace what the pointer shows.
    const std::vector<OutputPanes::ListedLine> listing = *doc->Listing();
    // There are five entries, one per instruction. The pane's trailing empty line has no entry
    // here.
    ASSERT_EQ(listing.size(), 5u);
    // Entries hold the instruction text without its step number, and the same link as in the pane.
    EXPECT_EQ(listing[1].text, "AND.NOT   X000.1");
    EXPECT_EQ(listing[1].link, (OutputPanes::LineLink{0, 1, 1}));

    panes.CloseInstructionPane();
    doc->LadderChanged();
    ASSERT_NE(doc->Listing(), nullptr);
    EXPECT_EQ(doc->Listing()->size(), listing.size()) << "an edit leaves it";
    Use(Ladder({"X000.0 ... (Y000.0)"}));
    EXPECT_FALSE(doc->OnConvert());
    ASSERT_NE(doc->Listing(), nullptr);
    EXPECT_EQ(doc->Listing()->size(), listing.size()) << "a failed conversion leaves it";
    // The failed conversion does not refill the closed pane, although the document still holds the
    // earlier listing.
    EXPECT_EQ(panes.InstructionList().text, "");

    Use(Ladder({"X000.2 ... (Y000.2)", ". . . . [END1] ...", ". . . . [END2] ..."}));
    ASSERT_TRUE(doc->OnConvert());
    // A later success replaces the stored listing with the new one.
    EXPECT_EQ(doc->Listing()->front().text, "RD        X000.2");
}

TEST_F(DocTest, ConvertStartsFromACleanErrorList) {
    Use(Ladder({"X000.0 ... (Y000.0)"})); // no END1 and END2
    EXPECT_FALSE(doc->OnConvert());
    // A ladder without END1 and END2 gives exactly one diagnostic.
    ASSERT_EQ(doc->compiler.Diagnostics().size(), 1u);
    Use(ConvertibleLadder());
    EXPECT_TRUE(doc->OnConvert());
    // The next conversion drops the earlier diagnostics before it runs, so a success leaves none.
    EXPECT_TRUE(doc->compiler.Diagnostics().empty());
    EXPECT_FALSE(doc->compiler.LastError());
}

} // namespace
} // namespace velmora::testing
