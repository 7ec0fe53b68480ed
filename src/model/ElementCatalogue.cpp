// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/ElementCatalogue.h"
#include "platform/Text.h"

namespace velmora {

// Entries stand in index order, and entry i holds the kind KindFromIndex(i): CTR at 0 is 0x10, ADD
// at 10 is 0x20, END1 and END2 fill indices 13 and 14, AXCTL at 36 is 0x46. FindFunction relies on
// that order. Each entry gives, in order, the mnemonic, kind, width, height, input rows, old
// layout class, whether it expands on load, up to five parameter labels and up to five condition
// names; an empty string marks an unused slot.
const std::array<FunctionInfo, FunctionCount> FunctionTable = {{
    {"CTR",
     0x10,
     2,
     4,
     4,
     0,
     false,
     {CORE_TEXT("计数器号"), "", "", "", ""},
     {"CN0", "UPDOWN", "RST", "ACT", ""}},
    {"ROT",
     0x11,
     5,
     5,
     5,
     0,
     false,
     {CORE_TEXT("转台定位地址"), CORE_TEXT("当前位置地址"), CORE_TEXT("目标位置地址"),
      CORE_TEXT("结果输出地址"), ""},
     {"RN0", "DIR", "POS", "INC", "ACT"}},
    {"COMP",
     0x12,
     4,
     2,
     1,
     1,
     true,
     {CORE_TEXT("指定格式"), CORE_TEXT("输入数据地址"), CORE_TEXT("比较数据地址"), "", ""},
     {"ACT", "", "", "", ""}},
    {"MOVN",
     0x13,
     4,
     2,
     1,
     1,
     true,
     {CORE_TEXT("传送字节数"), CORE_TEXT("传送源地址"), CORE_TEXT("传送目的地址"), "", ""},
     {"ACT", "", "", "", ""}},
    {"CALL",
     0x14,
     2,
     1,
     1,
     0,
     false,
     {CORE_TEXT("子程序号"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"SP", 0x15, 2, 1, 1, 0, false, {CORE_TEXT("子程序号"), "", "", "", ""}, {"", "", "", "", ""}},
    {"SPE", 0x16, 1, 1, 1, 0, false, {"", "", "", "", ""}, {"", "", "", "", ""}},
    {"DSCH",
     0x17,
     6,
     3,
     3,
     0,
     false,
     {CORE_TEXT("格式指定"), CORE_TEXT("数据表容量存储地址"), CORE_TEXT("数据表头地址"),
      CORE_TEXT("检索地址"), CORE_TEXT("结果输出地址")},
     {"REV", "RST", "ACT", "", ""}},
    {"COIN",
     0x18,
     4,
     2,
     1,
     1,
     true,
     {CORE_TEXT("格式指定"), CORE_TEXT("输入值"), CORE_TEXT("比较值地址"), "", ""},
     {"ACT", "", "", "", ""}},
    {"TMR",
     0x19,
     2,
     2,
     1,
     1,
     true,
     {CORE_TEXT("定时器号"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"ADD",
     0x20,
     5,
     2,
     2,
     0,
     false,
     {CORE_TEXT("格式指定"), CORE_TEXT("被加数地址"), CORE_TEXT("加数地址或常数"),
      CORE_TEXT("结果输出地址"), ""},
     {"RST", "ACT", "", "", ""}},
    {"SUB",
     0x21,
     5,
     2,
     2,
     0,
     false,
     {CORE_TEXT("格式指定"), CORE_TEXT("被减数地址"), CORE_TEXT("减数地址或常数"),
      CORE_TEXT("结果输出地址"), ""},
     {"RST", "ACT", "", "", ""}},
    {"XMOV",
     0x22,
     6,
     3,
     3,
     0,
     false,
     {CORE_TEXT("格式指定"), CORE_TEXT("数据表容量存储地址"), CORE_TEXT("数据表头地址"),
      CORE_TEXT("输入输出数据地址"), CORE_TEXT("表内号存储地址")},
     {"RW", "RST", "ACT", "", ""}},
    {"END1", 0x71, 1, 1, 1, 0, false, {"", "", "", "", ""}, {"", "", "", "", ""}},
    {"END2", 0x72, 1, 1, 1, 0, false, {"", "", "", "", ""}, {"", "", "", "", ""}},
    {"DEC",
     0x25,
     5,
     2,
     1,
     1,
     true,
     {CORE_TEXT("格式指定"), CORE_TEXT("代码数据地址"), CORE_TEXT("译码数据地址"),
      CORE_TEXT("译码结果地址"), ""},
     {"ACT", "", "", "", ""}},
    {"COD",
     0x26,
     5,
     2,
     2,
     0,
     false,
     {CORE_TEXT("格式指定"), CORE_TEXT("转换表数据容量"), CORE_TEXT("转换输入数据地址"),
      CORE_TEXT("转换输出数据地址"), ""},
     {"RST", "ACT", "", "", ""}},
    {"DIFU",
     0x27,
     2,
     1,
     1,
     0,
     false,
     {CORE_TEXT("上升沿号"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"DIFD",
     0x28,
     2,
     1,
     1,
     0,
     false,
     {CORE_TEXT("下降沿号"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"EOR",
     0x29,
     5,
     2,
     1,
     1,
     true,
     {CORE_TEXT("格式指定"), CORE_TEXT("地址A"), CORE_TEXT("常数或地址B"), CORE_TEXT("地址C"), ""},
     {"ACT", "", "", "", ""}},
    {"ANDF",
     0x30,
     5,
     2,
     1,
     1,
     true,
     {CORE_TEXT("格式指定"), CORE_TEXT("地址A"), CORE_TEXT("常数或地址B"), CORE_TEXT("地址C"), ""},
     {"ACT", "", "", "", ""}},
    {"ORF",
     0x31,
     5,
     2,
     1,
     1,
     true,
     {CORE_TEXT("格式指定"), CORE_TEXT("地址A"), CORE_TEXT("常数或地址B"), CORE_TEXT("地址C"), ""},
     {"ACT", "", "", "", ""}},
    {"NOT",
     0x32,
     4,
     2,
     1,
     1,
     true,
     {CORE_TEXT("格式指定"), CORE_TEXT("地址A"), CORE_TEXT("地址B"), "", ""},
     {"ACT", "", "", "", ""}},
    {"JMPB",
     0x33,
     2,
     1,
     1,
     0,
     false,
     {CORE_TEXT("目的标号"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"LBL", 0x34, 2, 1, 1, 0, false, {CORE_TEXT("标号"), "", "", "", ""}, {"", "", "", "", ""}},
    {"RST",
     0x35,
     2,
     1,
     1,
     0,
     false,
     {CORE_TEXT("复位地址"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"SET",
     0x36,
     2,
     1,
     1,
     0,
     false,
     {CORE_TEXT("置位地址"), "", "", "", ""},
     {"ACT", "", "", "", ""}},
    {"SFT",
     0x37,
     3,
     4,
     4,
     0,
     false,
     {CORE_TEXT("移位数据地址"), CORE_TEXT("格式指定"), "", "", ""},
     {"DIR", "CONT", "RST", "ACT", ""}},
    {"COM", 0x38, 1, 1, 1, 1, true, {"", "", "", "", ""}, {"ACT", "", "", "", ""}},
    {"COME", 0x39, 1, 1, 1, 1, true, {"", "", "", "", ""}, {"", "", "", "", ""}},
    {"CODT",
     0x40,
     10,
     0,
     0,
     0,
     false,
     {CORE_TEXT("转换表数据"), CORE_TEXT("转换表数据"), CORE_TEXT("转换表数据"),
      CORE_TEXT("转换表数据"), CORE_TEXT("转换表数据")},
     {"", "", "", "", ""}},
    {"TMRB",
     0x41,
     4,
     2,
     1,
     2,
     true,
     {CORE_TEXT("定时器精度"), CORE_TEXT("定时器号"), "", "", ""},
     {"ACT", "", "", "", ""}},
    {"TMRC",
     0x42,
     3,
     2,
     1,
     2,
     true,
     {CORE_TEXT("定时器精度"), CORE_TEXT("定时器号"), CORE_TEXT("设定值"), "", ""},
     {"ACT", "", "", "", ""}},
    {"CALLU",
     0x43,
     2,
     1,
     1,
     2,
     false,
     {CORE_TEXT("子程序号"), "", "", "", ""},
     {"", "", "", "", ""}},
    {"MOVB",
     0x44,
     3,
     2,
     1,
     2,
     true,
     {CORE_TEXT("传送源地址"), CORE_TEXT("传送目的地址"), "", "", ""},
     {"ACT", "", "", "", ""}},
    {"MOVW",
     0x45,
     3,
     2,
     1,
     2,
     true,
     {CORE_TEXT("传送源地址"), CORE_TEXT("传送目的地址"), "", "", ""},
     {"ACT", "", "", "", ""}},
    {"AXCTL",
     0x46,
     3,
     2,
     2,
     0,
     false,
     {CORE_TEXT("信号的组号"), CORE_TEXT("轴控制数据地区"), "", "", ""},
     {"RST", "ACT", "", "", ""}},
}};

// Reads the index's decimal digits as the kind's hex digits and adds 0x10: index 12 gives 1 * 16 +
// 2 + 0x10 = 0x22 (XMOV).
int KindFromIndex(int index) {
    const int kind = (index / 10) * 16 + (index % 10) + 0x10;
    // Indices 13 and 14 would give 0x23 and 0x24, which no instruction uses; those indices hold
    // END1 (0x71) and END2 (0x72) instead.
    if (kind == 0x23) {
        return Kind::END1;
    }
    if (kind == 0x24) {
        return Kind::END2;
    }
    return kind;
}

// Inverse of KindFromIndex: kind 0x25 gives t = 0x15 = 21 and index 1 * 10 + 5 = 15, DEC's slot.
// END1 and END2 are taken first because their digits would give 61 and 62, outside the table.
int IndexFromKind(int kind) {
    if (kind == Kind::END1) {
        return 13;
    }
    if (kind == Kind::END2) {
        return 14;
    }
    // A low hex digit above 9 lands on another kind's index (0x1A gives 10, ADD's), and a kind
    // below 0x10 gives a negative result; FindFunction rejects both.
    const int t = kind - 0x10;
    return (t / 16) * 10 + (t % 16);
}

// Kinds 0x23 and 0x24 are turned away first: their digits lead to indices 13 and 14, which hold
// END1 and END2.
const FunctionInfo* FindFunction(int kind) {
    if (kind == 0x23 || kind == 0x24) {
        return nullptr;
    }
    const int index = IndexFromKind(kind);
    // Range and digit checks: kind 0x50 gives index 40, past the 37 entries; kind 0x1A has a low
    // digit of 10.
    if (index < 0 || index >= FunctionCount || kind < 0x10 || (kind & 0x0F) > 9) {
        return nullptr;
    }
    const FunctionInfo& info = FunctionTable[static_cast<std::size_t>(index)];
    // The entry's own kind must match, so an index reached by any other kind gives nullptr.
    return info.kind == kind ? &info : nullptr;
}

// Only the high byte counts, so every cell of one box reports the same size: CTR cell 0x1032 gives
// width 2 and height 4.
bool GetBoxSize(ElementCode code, int& width, int& height) {
    if (const FunctionInfo* info = FindFunction(KindOf(code))) {
        width = info->width;
        height = info->height;
    }
    return true;
}

// Same lookup as GetBoxSize; the cells of COMP, for example, report one input row.
bool GetBoxInputs(ElementCode code, int& inputs) {
    if (const FunctionInfo* info = FindFunction(KindOf(code))) {
        inputs = info->inputRows;
    }
    return true;
}

// A kind not in the table reports class 0, as the entries with class 0 do.
int OldLayoutClass(ElementCode code) {
    const FunctionInfo* info = FindFunction(KindOf(code));
    return info ? info->oldLayoutClass : 0;
}

bool ExpandsOnLoad(ElementCode code) {
    const FunctionInfo* info = FindFunction(KindOf(code));
    return info && info->expandsOnLoad;
}

// CODT cells all carry the same label whatever their offset. For other boxes, column offset 0 is
// the condition column and gets no label; offsets 1 to 4 pick labels[offset - 1].
std::string_view ParameterLabel(ElementCode code) {
    const FunctionInfo* info = FindFunction(KindOf(code));
    if (!info) {
        return {};
    }
    if (info->kind == Kind::CODT) {
        return CORE_TEXT("转换表数据");
    }
    const int offset = ColumnOffsetOf(code);
    if (offset < 1) {
        return {};
    }
    // Offsets of 5 and more share the last label: a DSCH cell at column offset 5 shows labels[4].
    // An empty slot in the table yields an empty label.
    return info->labels[static_cast<std::size_t>(offset >= 5 ? 4 : offset - 1)];
}

// Only cells at column offset 0 with a row offset below the box's input rows name a condition: the
// CTR cell at row offset 2 gives "RST", while COMP, with one input row, names nothing at row
// offset 1. The size check also bounds the four-bit row offset, which can reach 15, to the five
// slots.
std::string_view ConditionName(ElementCode code) {
    const FunctionInfo* info = FindFunction(KindOf(code));
    const int row = RowOffsetOf(code);
    if (!info || ColumnOffsetOf(code) != 0 || row >= info->inputRows ||
        row >= static_cast<int>(info->conditions.size())) {
        return {};
    }
    return info->conditions[static_cast<std::size_t>(row)];
}

} // namespace velmora
