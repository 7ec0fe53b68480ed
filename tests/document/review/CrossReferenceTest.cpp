// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/CrossReference.h"
#include "document/SymbolComments.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::Ladder;

// A use as the tests write it: "row:column role [instruction label] level", rows and columns
// counted from 1.
std::string Describe(const AddressUse& use) {
    // Rows and columns are stored from 0 and printed from 1.
    std::string text = std::to_string(use.row + 1) + ":" + std::to_string(use.column + 1) + " " +
                       std::string(RoleName(use.role));
    // Only box uses carry an instruction and a parameter label.
    if (!use.instruction.empty()) {
        text.append(" ").append(use.instruction).append(" ").append(use.label);
    }
    return text + " " + LevelName(use.level);
}

std::map<std::string, std::vector<std::string>> Uses(const CrossReference& reference) {
    // The map sorts uses by address, so the entry order of the reference is checked separately
    // below.
    std::map<std::string, std::vector<std::string>> uses;
    for (const AddressEntry& entry : reference.addresses) {
        for (const AddressUse& use : entry.uses) {
            uses[entry.address].push_back(Describe(use));
        }
    }
    return uses;
}

TEST(CrossReference, EveryAddressWithItsUsesInEveryLevel) {
    // Rows before END1 are level 1, and rows between END1 and END2 are level 2. Rows from SP 3 to
    // SPE belong to subprogram 3.
    const auto ladder = Ladder({
        "X000.0 /R010.1 ... (Y000.0)",
        "R010.1 [ADD 1 D0010 0005 D0012] # ... (R010.2)",
        ". # # # #",
        ". . . . [END1] ...",
        "Y000.0 [SET R020.0] ... (/Y000.1)",
        ". . . . [END2] ...",
        ". . . . [SP 3] ...",
        "R020.0 [MOVB D0012 R030] ... (R031.0)",
        ". . . . [SPE] ...",
    });
    // No comment tables are passed, so entries carry no comments.
    const CrossReference reference = BuildCrossReference(*ladder, nullptr, nullptr);
    const std::map<std::string, std::vector<std::string>> expected = {
        {"X000.0", {"1:1 normally-open contact level 1"}},
        {"Y000.0", {"1:8 coil level 1", "5:1 normally-open contact level 2"}},
        {"Y000.1", {"5:8 inverted coil level 2"}},
        {"R010.1", {"1:2 normally-closed contact level 1", "2:1 normally-open contact level 1"}},
        {"R010.2", {"2:8 coil level 1"}},
        {"R020.0",
         {"5:3 SET target SET 置位地址 level 2", "8:1 normally-open contact subprogram 3"}},
        {"R030", {"8:4 box output MOVB 传送目的地址 subprogram 3"}},
        {"R031.0", {"8:8 coil subprogram 3"}},
        {"D0010", {"2:4 box input ADD 被加数地址 level 1"}},
        {"D0012",
         {"2:6 box output ADD 结果输出地址 level 1", "8:3 box input MOVB 传送源地址 subprogram 3"}},
    };
    EXPECT_EQ(Uses(reference), expected);

    // Inputs and outputs come first, then relays, then the word areas.
    std::vector<std::string> order;
    for (const AddressEntry& entry : reference.addresses) {
        order.push_back(entry.address);
    }
    // Entries are not in text order: X and Y come before R, and R before D.
    EXPECT_EQ(order, (std::vector<std::string>{"X000.0", "Y000.0", "Y000.1", "R010.1", "R010.2",
                                               "R020.0", "R030", "R031.0", "D0010", "D0012"}));
}

TEST(CrossReference, Findings) {
    // Two coils and two box outputs on one address each, a relay read and never written, and a
    // SET with its RST, which is no finding.
    const auto ladder = Ladder({
        "X000.0 ... (R001.0)",
        "X000.1 ... (/R001.0)",
        "R002.3 [SET R003.0] ... (R004.0)",
        "X000.2 [RST R003.0] ... (R004.1)",
        "X000.3 [MOVB R005 R006] ... (R004.2)",
        "X000.4 [MOVB R005 R006] ... (R004.3)",
        "R006.1 ... (R004.4)",
        "F001.0 ... (R004.5)",
    });
    SymbolCommentTable comments;
    SymbolCommentTable defaults;
    SymbolComment(comments, "R001.0") = "used";
    SymbolComment(comments, "R100.0") = "stale";
    SymbolComment(comments, "R101.0") = "from the defaults";
    // R101.0 has the same text in the defaults, so it is no finding. R100.0 appears only in the
    // ladder's table and is reported as unused.
    SymbolComment(defaults, "R101.0") = "from the defaults";
    const CrossReference reference = BuildCrossReference(*ladder, &comments, &defaults);

    std::vector<std::string> findings;
    for (const Finding& finding : reference.findings) {
        std::string rows;
        for (const int row : finding.rows) {
            rows.append(" ").append(std::to_string(row + 1));
        }
        switch (finding.kind) {
        case FindingKind::WrittenMoreThanOnce:
            findings.push_back(finding.address + " twice by " +
                               std::string(RoleName(finding.role)) + rows);
            break;
        case FindingKind::ReadNeverWritten:
            findings.push_back(finding.address + " never written" + rows);
            break;
        case FindingKind::UnusedComment:
            findings.push_back(finding.address + " unused comment " + finding.comment);
            break;
        }
    }
    // Findings come in groups: addresses written twice, then addresses read but never written,
    // then unused comments. Within each group they follow the order of the ladder.
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "R001.0 twice by coil 1 2",
                            "R006 twice by box output 5 6",
                            "R002.3 never written 3",
                            "R005 never written 5 6",
                            "R100.0 unused comment stale",
                        }));
    // R006.1 is written by the byte moves, F001.0 is an input.
    for (const AddressEntry& entry : reference.addresses) {
        if (entry.address == "R001.0") {
            EXPECT_EQ(entry.comment, "used");
        }
    }
}

TEST(CrossReference, TextAndCsv) {
    const auto ladder = Ladder({"X000.0 ... (Y000.0)", "Y000.0 ... (Y000.0)"});
    SymbolCommentTable comments;
    // The comma and the quotes exercise CSV quoting.
    SymbolComment(comments, "X000.0") = "start, \"main\"";
    const CrossReference reference = BuildCrossReference(*ladder, &comments, nullptr);
    // The text form puts the comment after the address and prints rows with four digits. Y000.0,
    // driven by coils in two rows, gives the one finding.
    EXPECT_EQ(CrossReferenceText(reference),
              "X000.0  start, \"main\"\n"
              "    row 0001 column 1  normally-open contact  level 1\n"
              "Y000.0\n"
              "    row 0001 column 8  coil  level 1\n"
              "    row 0002 column 1  normally-open contact  level 1\n"
              "    row 0002 column 8  coil  level 1\n"
              "\n"
              "Findings:\n"
              "  Y000.0: written by 2 coils, rows 0001, 0002\n");
    // CSV wraps a field holding a comma in quotes and doubles its quotes. Lines end in CRLF, and
    // uses of a contact or coil leave the instruction and parameter columns empty.
    EXPECT_EQ(CrossReferenceCsv(reference),
              "address,comment,row,column,role,instruction,parameter,level\r\n"
              "X000.0,\"start, \"\"main\"\"\",1,1,normally-open contact,,,level 1\r\n"
              "Y000.0,,1,8,coil,,,level 1\r\n"
              "Y000.0,,2,1,normally-open contact,,,level 1\r\n"
              "Y000.0,,2,8,coil,,,level 1\r\n");
}

} // namespace
} // namespace velmora
