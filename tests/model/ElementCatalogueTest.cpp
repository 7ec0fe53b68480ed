// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ElementCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace velmora {
namespace {

// Walks every index of FunctionTable and checks that the three lookups agree. KindFromIndex gives
// the entry's kind, and IndexFromKind maps that kind back to the same index. FindFunction must
// return the address of that very table entry, so a pointer to a copy would fail.
TEST(ElementCatalogue, KindAndIndexAreInversesOverTheWholeTable) {
    for (int i = 0; i < FunctionCount; ++i) {
        const FunctionInfo& f = FunctionTable[static_cast<std::size_t>(i)];
        EXPECT_EQ(KindFromIndex(i), f.kind) << f.mnemonic;
        EXPECT_EQ(IndexFromKind(f.kind), i) << f.mnemonic;
        EXPECT_EQ(FindFunction(f.kind), &f) << f.mnemonic;
    }
}

// The index's decimal digits are read as hex digits and 0x10 is added. Index 12 becomes 0x12 +
// 0x10 = 0x22, and index 30 becomes 0x40. Indexes 13 and 14 break the pattern and map to 0x71 and
// 0x72, so 0x23 and 0x24 belong to no entry.
TEST(ElementCatalogue, KindsAreTheIndexReadAsHexadecimalExceptEnd1AndEnd2) {
    struct Case {
        int index;
        int kind;
    };
    for (const Case c :
         {Case{0, 0x10}, Case{9, 0x19}, Case{12, 0x22}, Case{13, 0x71}, Case{14, 0x72},
          Case{15, 0x25}, Case{27, 0x37}, Case{30, 0x40}, Case{36, 0x46}}) {
        // Both directions are checked, so a mismatch in either the forward mapping or the reverse
        // lookup fails on its own.
        EXPECT_EQ(KindFromIndex(c.index), c.kind) << c.index;
        EXPECT_EQ(IndexFromKind(c.kind), c.index) << c.index;
    }
}

// These codes fall in the gaps of that numbering. Some lie below 0x10, and 0x1A and 0x2F use a hex
// digit that no decimal digit gives. 0x23 and 0x24 are the two skipped codes, 0x47 comes after the
// last case above, and 0x70 and 0x73 sit on either side of the two end codes.
TEST(ElementCatalogue, CodesOutsideTheTableAreNoInstruction) {
    for (int kind :
         {0x00, 0x01, 0x05, 0x0F, 0x1A, 0x23, 0x24, 0x2F, 0x47, 0x50, 0x70, 0x73, 0xFF}) {
        EXPECT_EQ(FindFunction(kind), nullptr) << std::hex << kind;
    }
}

// insert reports false for a mnemonic already in the set, so any duplicate fails and is printed.
TEST(ElementCatalogue, MnemonicsAreDistinct) {
    std::set<std::string_view> mnemonics;
    for (const FunctionInfo& f : FunctionTable) {
        EXPECT_TRUE(mnemonics.insert(f.mnemonic).second) << f.mnemonic;
    }
}

// A cell code packs the kind into the high byte, the row offset into the high nibble of the low
// byte and the column offset into the low nibble. For example, CODT (0x40) at row 5, column 7
// gives 0x4057. KindOf, RowOffsetOf and ColumnOffsetOf must take the code back apart into the same
// three values.
TEST(ElementCatalogue, CellCodesCarryKindRowAndColumn) {
    struct Case {
        int kind, rowOffset, columnOffset;
        ElementCode code;
    };
    for (const Case c : {Case{Kind::TMR, 0, 0, 0x1900}, Case{Kind::TMR, 1, 0, 0x1910},
                         Case{Kind::COD, 0, 3, 0x2603}, Case{Kind::CODT, 5, 7, 0x4057},
                         Case{Kind::END2, 0, 0, 0x7200}}) {
        const ElementCode code = CellCode(c.kind, c.rowOffset, c.columnOffset);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(KindOf(code), c.kind);
        EXPECT_EQ(RowOffsetOf(code), c.rowOffset);
        EXPECT_EQ(ColumnOffsetOf(code), c.columnOffset);
        EXPECT_TRUE(IsBoxCode(code));
    }
    // A plain coil code is not a box code.
    EXPECT_FALSE(IsBoxCode(Element::InvertedCoil));
}

// Every cell of a box answers with the geometry of the whole box; other codes leave the
// caller's values alone.
TEST(ElementCatalogue, BoxGeometryGoesByTheHighByteOnly) {
    struct Case {
        ElementCode code;
        int width, height, inputs; // -1: left as the caller set it
    };
    // The -1 sentinel shows whether the call wrote anything. Both functions return true for every
    // code here, even 0x2300 and 0xFF00, which name no kind, so the return value alone cannot tell
    // a box from anything else.
    for (const Case c : {
             Case{0x2103, 5, 2, 2},  // SUB parameter cell
             Case{0x1900, 2, 2, 1},  // TMR name cell
             Case{0x1911, 2, 2, 1},  // TMR lower row
             Case{0x1000, 2, 4, 4},  // CTR
             Case{0x7100, 1, 1, 1},  // END1
             Case{0x4032, 10, 0, 0}, // a CODT cell: a table row, not a box
             Case{0x4601, 3, 2, 2},  // AXCTL
             Case{0x0000, -1, -1, -1},
             Case{0x0100, -1, -1, -1},
             Case{0x0300, -1, -1, -1},
             Case{0x0500, -1, -1, -1},
             Case{0x2300, -1, -1, -1},
             Case{0x2400, -1, -1, -1},
             Case{0xFF00, -1, -1, -1},
         }) {
        // Reset on each pass, so a value left over from the previous case cannot pass as an
        // answer.
        int width = -1;
        int height = -1;
        int inputs = -1;
        EXPECT_TRUE(GetBoxSize(c.code, width, height));
        EXPECT_TRUE(GetBoxInputs(c.code, inputs));
        EXPECT_EQ(width, c.width) << std::hex << c.code;
        EXPECT_EQ(height, c.height) << std::hex << c.code;
        EXPECT_EQ(inputs, c.inputs) << std::hex << c.code;
    }
}

// OldLayoutClass gives 0, 1 or 2 here, and ExpandsOnLoad does not follow from the class alone:
// TMRB and CALLU both get class 2, yet only TMRB expands. A cell such as 0x1234 or 0x1901 is
// classed by its high byte just like the name cell.
TEST(ElementCatalogue, OldLayoutClassificationGoesByTheHighByte) {
    struct Case {
        ElementCode code;
        int oldClass;
        bool expands;
    };
    for (const Case c : {Case{0x4300, 2, false},    // CALLU: no old layout, single row anyway
                         Case{0x4100, 2, true},     // TMRB
                         Case{0x1234, 1, true},     // a COMP cell
                         Case{0x1901, 1, true},     // TMR
                         Case{0x3800, 1, true},     // COM
                         Case{0x1000, 0, false},    // CTR
                         Case{0x4000, 0, false},    // CODT
                         Case{0x0300, 0, false},    // a contact
                         Case{0x2300, 0, false}}) { // not a kind
        EXPECT_EQ(OldLayoutClass(c.code), c.oldClass) << std::hex << c.code;
        EXPECT_EQ(ExpandsOnLoad(c.code), c.expands) << std::hex << c.code;
    }
}

// The column offset picks the label, so SUB's cells at columns 3 and 4 give its third and fourth
// parameter labels. An offset beyond five falls back to the fifth label, which ROT leaves empty.
// Column 0, the name cell, never has a label. CODT ignores the column, so 0x4000 and 0x4037 read
// the same.
TEST(ElementCatalogue, ParameterLabelsFollowTheColumnOffset) {
    struct Case {
        ElementCode code;
        std::string_view label;
    };
    for (const Case c : {
             Case{0x1001, "计数器号"},
             Case{0x2103, "减数地址或常数"},
             Case{0x2104, "结果输出地址"},
             Case{0x1705, "结果输出地址"},   // DSCH's fifth parameter
             Case{0x2205, "表内号存储地址"}, // XMOV's fifth
             Case{0x1107, ""},               // beyond five: label 5, empty for ROT
             Case{0x4102, "定时器号"},
             Case{0x4601, "信号的组号"},
             Case{0x4000, "转换表数据"}, // every CODT cell, whatever its column
             Case{0x4037, "转换表数据"},
             Case{0x2100, ""}, // a name cell has no parameter
             Case{0x1601, ""}, // SPE has no parameters
             Case{0x0300, ""},
         }) {
        EXPECT_EQ(ParameterLabel(c.code), c.label) << std::hex << c.code;
    }
}

// Only cells in column 0 get condition names, and the row offset picks the name. CTR rows 0 to 3
// give CN0, UPDOWN, RST and ACT, while CTR row 1, column 1 gives nothing. TMR has a single
// condition, so its row 1 is empty.
TEST(ElementCatalogue, ConditionNamesFollowTheRowOffsetOfTheFirstColumn) {
    struct Case {
        ElementCode code;
        std::string_view name;
    };
    for (const Case c : {
             Case{CellCode(Kind::CTR, 0, 0), "CN0"}, Case{CellCode(Kind::CTR, 1, 0), "UPDOWN"},
             Case{CellCode(Kind::CTR, 2, 0), "RST"}, Case{CellCode(Kind::CTR, 3, 0), "ACT"},
             Case{CellCode(Kind::CTR, 1, 1), ""}, // only the first column carries names
             Case{CellCode(Kind::ROT, 4, 0), "ACT"}, Case{CellCode(Kind::SFT, 1, 0), "CONT"},
             Case{CellCode(Kind::AXCTL, 0, 0), "RST"}, Case{CellCode(Kind::TMR, 0, 0), "ACT"},
             Case{CellCode(Kind::TMR, 1, 0), ""}, // below the box's only condition
             Case{CellCode(Kind::SP, 0, 0), ""},  // takes no condition
             Case{CellCode(Kind::CODT, 0, 0), ""}, Case{Element::OpenContact, ""},
             Case{0x2300, ""}, // not a kind
         }) {
        EXPECT_EQ(ConditionName(c.code), c.name) << std::hex << c.code;
    }
}

// For each table entry that names at least one condition, the number of non-empty names must equal
// inputRows. ConditionName must also answer for every row from 0 to inputRows - 1. Entries with no
// names at all are skipped.
TEST(ElementCatalogue, EveryNamedBoxNamesEachOfItsConditionRows) {
    for (const FunctionInfo& info : FunctionTable) {
        const auto named = std::count_if(info.conditions.begin(), info.conditions.end(),
                                         [](std::string_view name) { return !name.empty(); });
        if (named == 0) {
            continue;
        }
        EXPECT_EQ(named, info.inputRows) << info.mnemonic;
        for (int r = 0; r < info.inputRows; ++r) {
            EXPECT_FALSE(ConditionName(CellCode(info.kind, r, 0)).empty())
                << info.mnemonic << " row " << r;
        }
    }
}

} // namespace
} // namespace velmora
