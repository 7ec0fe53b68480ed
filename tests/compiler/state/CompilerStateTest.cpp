// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "compiler/Numbers.h"
#include "model/ElementCatalogue.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace velmora {
namespace {

// Call i records code 1001 + i % 41 at row i; the count stops at MaxErrors, so the entry at index
// MaxErrors - 1 has row 99 and code 1001 + 17 = 1018, and the member ReportLine must match the
// free ReportLine applied to that last kept entry.
TEST(CompilerState, RecordErrorKeepsTheFirstHundred) {
    auto compiler = std::make_unique<CompilerPipeline>();
    for (int i = 0; i < 101; ++i) {
        compiler->RecordError(static_cast<ErrorCode>(1001 + i % 41), i);
    }
    EXPECT_EQ(compiler->errorCount, LadderCompiler::MaxErrors);
    const Diagnostic& last = compiler->errors[LadderCompiler::MaxErrors - 1];
    EXPECT_EQ(last.row, 99);
    EXPECT_EQ(last.code, static_cast<ErrorCode>(1001 + 99 % 41));
    EXPECT_EQ(last.source, ErrorSource::Compiler);
    EXPECT_EQ(compiler->ReportLine(), ReportLine(last));
}

// The row is shown one-based as four zero-padded digits (0 gives 0001, 2599 gives 2600, -1 gives
// 0000), followed by two spaces, the code and its text; codes 1028 and 1038 show only their number
// and six spaces.
TEST(CompilerState, ReportLineShowsTheRowOneBasedAndTheTextOfTheCode) {
    struct Case {
        int row;
        ErrorCode code;
        std::string line;
    };
    for (const Case& c : {
             Case{0, static_cast<ErrorCode>(1001),
                  "梯图第0001行  错误代号 1001 继电器或者线圈的地址未设定"},
             Case{11, static_cast<ErrorCode>(1009), "梯图第0012行  错误代号 1009 网络水平线未连上"},
             Case{-1, static_cast<ErrorCode>(1005),
                  "梯图第0000行  错误代号 1005 功能指令END1或END2未正确使用"},
             Case{2599, static_cast<ErrorCode>(1041),
                  "梯图第2600行  错误代号 1041 水平导通线与节点网络并联."},
             Case{4, ErrorCode::BranchNotJoined,
                  "梯图第0005行  错误代号 1024 并联支路未接回或只有连接线"},
             Case{4, static_cast<ErrorCode>(1028), "梯图第0005行  错误代号 1028      "},
             Case{4, static_cast<ErrorCode>(1038), "梯图第0005行  错误代号 1038      "},
         }) {
        auto compiler = std::make_unique<CompilerPipeline>();
        // An earlier error is always recorded first, so each case shows that ReportLine formats
        // the most recent error and not the first.
        compiler->RecordError(ErrorCode::IllegalCharacter, 7);
        compiler->RecordError(c.code, c.row);
        EXPECT_EQ(compiler->ReportLine(), c.line);
    }
}

TEST(CompilerState, EveryCodeHasATextThatStartsWithTheCode) {
    // Every code from 1001 to 1041 has a text that opens with its four digits and a space.
    for (int code = 1001; code <= 1041; ++code) {
        const std::string_view text = ErrorText(static_cast<ErrorCode>(code));
        ASSERT_GE(text.size(), 5u) << code;
        EXPECT_EQ(text.substr(0, 5), std::to_string(code) + " ");
    }
    EXPECT_EQ(ErrorText(ErrorCode::BranchNotJoined), "1024 并联支路未接回或只有连接线");
    // These codes carry no words: the text is the number followed by six spaces.
    for (int code : {1028, 1029, 1035, 1036, 1037, 1038}) {
        EXPECT_EQ(ErrorText(static_cast<ErrorCode>(code)), std::to_string(code) + "      ");
    }
    // Codes just outside 1001..1041 give an empty text.
    EXPECT_EQ(ErrorText(static_cast<ErrorCode>(1000)), "");
    EXPECT_EQ(ErrorText(static_cast<ErrorCode>(1042)), "");
}

TEST(CompilerState, ReportLineIsEmptyWithoutErrors) {
    const auto compiler = std::make_unique<CompilerPipeline>();
    EXPECT_EQ(compiler->ReportLine(), "");
}

// GetRow returns a reference into the program, which is why addresses are compared; any index
// below 0, INT_MIN included, gives row 0, and any index past the last row, INT_MAX included, gives
// the last row.
TEST(CompilerState, GetRowClampsToTheLadder) {
    const auto program = testing::Ladder({"X000.0", "X000.1", "X000.2"});
    auto compiler = std::make_unique<CompilerPipeline>();
    compiler->program = program.get();
    struct Case {
        int index;
        int row;
    };
    for (const Case c : {Case{-5, 0}, Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2},
                         Case{program->rowCount + 3, 2}, Case{INT_MAX, 2}, Case{INT_MIN, 0}}) {
        EXPECT_EQ(&compiler->GetRow(c.index), &program->Row(c.row)) << c.index;
    }
}

TEST(CompilerState, ConstructionAndResetPrepareTheAssembler) {
    auto compiler = std::make_unique<CompilerPipeline>();
    // A new pipeline has no program, no lines and no errors, and its data address starts at
    // 0x8A00.
    EXPECT_EQ(compiler->program, nullptr);
    EXPECT_TRUE(compiler->lines.empty());
    EXPECT_EQ(compiler->nextDataAddress, 0x8A00);
    EXPECT_EQ(compiler->errorCount, 0);

    // Each field set here must be cleared by Reset; the DIFU claim is checked afterwards through
    // DIFD, the kind it shares numbers with.
    compiler->stepCount = 12;
    compiler->recordCount = 3;
    compiler->codeBuffer[2].opcode = 9;
    compiler->comOpen = true;
    compiler->end2Step = 40;
    compiler->nextDataAddress = 0x8A10;
    compiler->dataTable[5] = 7;
    compiler->dataWordCount = 6;
    compiler->codtRemaining = 3;
    compiler->codtElementSize = 2;
    compiler->dataHighHalf = 1;
    compiler->calls[0].number = 4;
    compiler->callCount = 1;
    compiler->subprogramCount = 2;
    compiler->currentSubprogram = 2;
    compiler->speCount = 1;
    compiler->jumpCount = 1;
    compiler->labelCount = 1;
    compiler->labels[0].step = 8;
    compiler->numbers.Claim(Kind::DIFU, 3);
    // Reset leaves the error list, the instruction list and the other number registries.
    compiler->RecordError(ErrorCode::IllegalOutput, 2);
    compiler->lines.push_back("RD        X000.0     1");
    compiler->numbers.Claim(Kind::CTR, 5);
    compiler->numbers.Claim(Kind::TMR, 6);
    compiler->numbers.Claim(Kind::SP, 7);

    // Reset returns counters, buffers, tables, call and label state to their starting values, puts
    // nextDataAddress back to 0x8A00 and drops the DIFU/DIFD claims.
    compiler->Reset();
    EXPECT_EQ(compiler->stepCount, 0);
    EXPECT_EQ(compiler->recordCount, 0);
    EXPECT_EQ(compiler->codeBuffer[2], CodeRecord{});
    EXPECT_FALSE(compiler->comOpen);
    EXPECT_EQ(compiler->end2Step, 0);
    EXPECT_EQ(compiler->nextDataAddress, 0x8A00);
    EXPECT_EQ(compiler->dataTable[5], 0);
    EXPECT_EQ(compiler->dataWordCount, 0);
    EXPECT_EQ(compiler->codtRemaining, 0u);
    EXPECT_EQ(compiler->codtElementSize, 0);
    EXPECT_EQ(compiler->dataHighHalf, 0);
    EXPECT_EQ(compiler->calls[0].number, 0);
    EXPECT_EQ(compiler->callCount, 0);
    EXPECT_EQ(compiler->subprogramCount, 0);
    EXPECT_EQ(compiler->currentSubprogram, 0);
    EXPECT_EQ(compiler->speCount, 0);
    EXPECT_EQ(compiler->jumpCount, 0);
    EXPECT_EQ(compiler->labelCount, 0);
    EXPECT_EQ(compiler->labels[0].step, 0);
    EXPECT_FALSE(compiler->numbers.IsUsed(Kind::DIFD, 3));

    // What Reset leaves in place: the recorded error, the listed line, and the CTR, TMR (seen here
    // as TMRC) and SP claims.
    EXPECT_EQ(compiler->errorCount, 1);
    EXPECT_EQ(compiler->lines.size(), 1u);
    EXPECT_TRUE(compiler->numbers.IsUsed(Kind::CTR, 5));
    EXPECT_TRUE(compiler->numbers.IsUsed(Kind::TMRC, 6)) << "TMR and TMRC share their numbers";
    EXPECT_TRUE(compiler->numbers.IsUsed(Kind::SP, 7));
}

// Every number the compiler reads from a text is taken as C's atoi would take it.
TEST(Numbers, AtoiReadsLikeTheCLibrary) {
    struct Case {
        std::string_view text;
        int value;
    };
    // Leading whitespace is skipped, one optional sign is read, and digits stop at the first other
    // character; values beyond int saturate to INT_MAX or INT_MIN, and anything with no digit
    // right after the sign, such as "+-3", "- 3" or ".5", gives 0.
    for (const Case c : {
             Case{"", 0},
             Case{"12", 12},
             Case{"012.3", 12},
             Case{"  7x", 7},
             Case{"\t\n-5", -5},
             Case{"+9", 9},
             Case{"-", 0},
             Case{"+-3", 0},
             Case{"- 3", 0},
             Case{".5", 0},
             Case{"X12", 0},
             Case{"2147483647", INT_MAX},
             Case{"-2147483648", INT_MIN},
             Case{"99999999999999999999", INT_MAX},
             Case{"-99999999999999999999", INT_MIN},
         }) {
        EXPECT_EQ(Atoi(c.text), c.value) << c.text;
    }
    // A view into a longer text ends where the view ends.
    const std::string_view text = "12345";
    // The view holds only "12"; Atoi must stop there and not read on into "345", so it never
    // relies on a terminating null.
    EXPECT_EQ(Atoi(text.substr(0, 2)), 12);
}

} // namespace
} // namespace velmora
