// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/FunctionParameters.h"
#include "model/ElementCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// The top row of a box standing at column 0 whose format parameter holds format.
LadderRow BoxRow(const FunctionInfo& info, int format) {
    // Cell codes for columns 0 to width-1 are built from the box's kind with box row 0 and column
    // j. The loop is clipped at ColumnsPerRow, so a box wider than a row never writes past it.
    // Column 1's number carries the format, the same place the hint test stores it.
    LadderRow row;
    for (int j = 0; j < info.width && j < ColumnsPerRow; ++j) {
        row[j].code = CellCode(info.kind, 0, j);
    }
    row[1].number = static_cast<std::int16_t>(format);
    return row;
}

// Text counts as accepted when CheckFunctionParameter returns a result whose value is zero or
// more. The row and the cell's own code are passed as well, so the check can read the format held
// in column 1.
bool Accepts(const LadderRow& row, int column, std::string text) {
    return CheckFunctionParameter(row, row[column].code, column, text).value >= 0;
}

// Reports whether number lies inside any range with the same prefix and bit as like, including
// like itself. Neighbours are tested against every range, not only their own. With two same-prefix
// ranges 0–9 and 10–20, for example, 9 + 1 = 10 falls in the second range, so no refusal is
// expected for it.
bool InAnyRange(const std::vector<AcceptedRange>& ranges, const AcceptedRange& like, int number) {
    for (const AcceptedRange& r : ranges) {
        if (r.prefix == like.prefix && r.bit == like.bit && number >= r.lowest &&
            number <= r.highest) {
            return true;
        }
    }
    return false;
}

// Every parameter of every box, under both sides of the format: the ends of each stated range are
// accepted and the numbers just beyond them refused, so the hint cannot drift from the check.
TEST(ParameterRanges, StatedEndsAreAcceptedAndTheirNeighboursRefused) {
    for (const FunctionInfo& info : FunctionTable) {
        // Both formats are tried because some parameters accept different things on each side. In
        // the hint cases, ADD's third parameter takes constants 0–9999 under format 1 and
        // addresses under format 1001.
        for (const int format : {1, 1001}) {
            const LadderRow row = BoxRow(info, format);
            for (int column = 0; column < info.width && column < ColumnsPerRow; ++column) {
                const ElementCode code = row[column].code;
                const std::vector<AcceptedRange> ranges =
                    AcceptedParameterRanges(row, code, column);
                // A cell reports ranges exactly when it is a function parameter. The name cell and
                // any other non-parameter cell must give an empty list.
                EXPECT_EQ(ranges.empty(), !IsFunctionParameterCell(code))
                    << info.mnemonic << " column " << column;
                for (const AcceptedRange& r : ranges) {
                    const std::string where = std::string(info.mnemonic) + " column " +
                                              std::to_string(column) + " format " +
                                              std::to_string(format) + ": ";
                    EXPECT_TRUE(Accepts(row, column, r.Text(r.lowest)))
                        << where << r.Text(r.lowest);
                    EXPECT_TRUE(Accepts(row, column, r.Text(r.highest, 7)))
                        << where << r.Text(r.highest, 7);
                    if (!InAnyRange(ranges, r, r.highest + 1)) {
                        EXPECT_FALSE(Accepts(row, column, r.Text(r.highest + 1)))
                            << where << r.Text(r.highest + 1);
                    }
                    // The lowest > 0 guard keeps the test from probing -1 below a range that
                    // starts at zero.
                    if (r.lowest > 0 && !InAnyRange(ranges, r, r.lowest - 1)) {
                        EXPECT_FALSE(Accepts(row, column, r.Text(r.lowest - 1)))
                            << where << r.Text(r.lowest - 1);
                    }
                }
            }
        }
    }
}

TEST(ParameterRanges, HintNamesTheParameterAndWhatItAccepts) {
    struct Case {
        int kind;
        int parameter;
        int format;
        std::string hint;
    };
    const std::string anyAddress = "A000–A031, C000–C127, D000–D255, F000–F063\n"
                                   "G000–G063, K000–K063, R000–R511, T000–T127\n"
                                   "X000–X063, Y000–Y047, DC000–DC127, DT000–DT127";
    for (const Case& c : {
             // Each case gives a kind, the parameter's column, the format stored in row[1] and the
             // expected hint. A hint is a label, then a newline, then the accepted ranges split
             // over lines. An entry may have only a label, only ranges, or nothing at all.
             Case{Kind::CTR, 1, 0, "计数器号\n0–127"},
             Case{Kind::TMRB, 3, 0, "0–9999"}, // the preset has no label; four digits at most
             Case{Kind::AXCTL, 1, 0, "信号的组号\n5"},
             Case{Kind::ADD, 1, 0, "格式指定\n1–2, 1001–1002"},
             Case{Kind::ADD, 3, 1, "加数地址或常数\n0–9999"},
             Case{Kind::ADD, 3, 1001, "加数地址或常数\n" + anyAddress},
             Case{Kind::ADD, 3, 0, "加数地址或常数"}, // nothing is accepted before the format
             Case{Kind::ADD, 4, 0,
                  "结果输出地址\nA000–A031, C000–C127, D000–D255, G000–G062\n"
                  "K000–K063, R000–R509, T000–T127, Y000–Y047"},
             Case{Kind::DSCH, 2, 0, "数据表容量存储地址\nD000–D255"},
             Case{Kind::SET, 1, 0,
                  "置位地址\nA000.0–A031.7, G000.0–G062.7, K000.0–K063.7, R000.0–R509.7\n"
                  "Y000.0–Y047.7"},
             Case{Kind::SFT, 2, 0, "格式指定\n0–8, 1000–1008"},
             Case{Kind::MOVB, 1, 0,
                  "传送源地址\n0–255, C000–C127, D000–D255, F000–F063\n"
                  "G000–G063, K000–K063, R000–R511, T000–T127\n"
                  "X000–X063, Y000–Y047, DC000–DC127, DT000–DT127"},
             Case{Kind::CODT, 5, 0, "转换表数据\n0–65535"},
             Case{Kind::CTR, 0, 0, ""}, // the name cell
         }) {
        // Only the format is set in this row. The hint is worked out from the code and column
        // passed in, not from codes stored in the row's cells.
        LadderRow row;
        row[1].number = static_cast<std::int16_t>(c.format);
        EXPECT_EQ(ParameterHint(row, CellCode(c.kind, 0, c.parameter), c.parameter), c.hint)
            << std::hex << c.kind << std::dec << " parameter " << c.parameter;
    }
    // Box row 1 in CellCode marks a cell below the box's top row, and such a cell gets no hint.
    EXPECT_EQ(ParameterHint(LadderRow{}, CellCode(Kind::CTR, 1, 1), 1), "") << "not the top row";
}

} // namespace
} // namespace velmora
