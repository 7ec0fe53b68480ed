#include "document/doc/DocFixture.h"

namespace velmora::testing {
namespace {

TEST_F(DocTest, ConvertShowsTheListingWithoutRowNumbers) {
    Use(ConvertibleLadder());
    panes.AppendOutputLine("old");
    ASSERT_TRUE(doc->OnConvert());
    EXPECT_TRUE(doc->converted);
    EXPECT_EQ(Output(), "Converting...\r\nConvert succeed!\r\n");
    EXPECT_TRUE(panes.InstructionList().visible);
    EXPECT_EQ(panes.InstructionList().text, "RD        X000.0\r\n"
                                            "AND.NOT   X000.1\r\n"
                                            "WRT       Y000.0\r\n"
                                            "END1\r\n"
                                            "END2\r\n"
                                            "\r\n");
}

TEST_F(DocTest, AFailedConvertReportsTheLastErrorAndKeepsTheEarlierListing) {
    Use(ConvertibleLadder());
    ASSERT_TRUE(doc->OnConvert());
    const std::string listing = panes.InstructionList().text;

    Use(Ladder({
        "X000.0 X000.1 ... (Y000.0)",
        "X000.2 --",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    }));
    EXPECT_FALSE(doc->OnConvert());
    EXPECT_FALSE(doc->converted);
    ASSERT_TRUE(doc->compiler.LastError());
    EXPECT_EQ(Output(), "Converting...\r\n" + doc->compiler.ReportLine() + "\r\n");
    EXPECT_EQ(panes.InstructionList().text, listing);
}

TEST_F(DocTest, ConvertStartsFromACleanErrorList) {
    Use(Ladder({"X000.0 ... (Y000.0)"})); // no END1 and END2
    EXPECT_FALSE(doc->OnConvert());
    ASSERT_EQ(doc->compiler.Diagnostics().size(), 1u);
    Use(ConvertibleLadder());
    EXPECT_TRUE(doc->OnConvert());
    EXPECT_TRUE(doc->compiler.Diagnostics().empty());
    EXPECT_FALSE(doc->compiler.LastError());
}

} // namespace
} // namespace velmora::testing
