// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/Diagnostics.h"

#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace velmora {

namespace {

// Indexed by code - 1001. The texts that are the code and blanks only are kept as they are.
constexpr std::array<std::string_view, 41> ErrorMessageTable = {
    CORE_TEXT("1001 继电器或者线圈的地址未设定"),
    CORE_TEXT("1002 输入代码的功能指令不存在"),
    CORE_TEXT("1003 功能指令COM/COME未正确使用"),
    CORE_TEXT("1004 用户梯形图超出最大允许行数或者步数"),
    CORE_TEXT("1005 功能指令END1或END2未正确使用"),
    CORE_TEXT("1006 网络中存在非法的输出"),
    CORE_TEXT("1007 硬件故障或者系统中断错误导致PLC无法通信"),
    CORE_TEXT("1008 功能指令未正确连接"),
    CORE_TEXT("1009 网络水平线未连上"),
    CORE_TEXT("1010 在编辑梯形图时断电导致在编辑的网络丢失"),
    CORE_TEXT("1011 地址数据未正确输入"),
    CORE_TEXT("1012 输入符号未定义或者输入地址超出范围"),
    CORE_TEXT("1013 指定了非法字符"),
    CORE_TEXT("1014 CTR地址重复"),
    CORE_TEXT("1015 功能指令JMP/LBL未正确处理或者超出容量"),
    CORE_TEXT("1016 网络结构不完整"),
    CORE_TEXT("1017 出现当前不支持的网络结构"),
    CORE_TEXT("1018 网络出现悬空节点"),
    CORE_TEXT("1019 TMR地址重复"),
    CORE_TEXT("1020 功能指令中缺少参数"),
    CORE_TEXT("1021 PLC执行超时,系统自动停止PLC"),
    CORE_TEXT("1022 请输入功能指令名"),
    CORE_TEXT("1023 存在有不必要的继电器或线圈"),
    CORE_TEXT("1024 并联支路未接回或只有连接线"),
    CORE_TEXT("1025 功能指令未正确输出"),
    CORE_TEXT("1026 网络连接行数超出支持范围"),
    CORE_TEXT("1027 同一输出地址被重复使用"),
    "1028      ",
    "1029      ",
    CORE_TEXT("1030 网络中有不正确的垂直线"),
    CORE_TEXT("1031 用户数据区已满,请减少COD指令数据表容量"),
    CORE_TEXT("1032 梯形图的第一级太大,不能及时执行完毕"),
    CORE_TEXT("1033 SFT指令超出最大允许使用数"),
    CORE_TEXT("1034 功能指令DIFU/DIFD未正确使用"),
    "1035      ",
    "1036      ",
    "1037      ",
    "1038      ",
    CORE_TEXT("1039 指令或网络不在可执行范围内"),
    CORE_TEXT("1040 功能指令CALL/SP/SPE未正确使用"),
    CORE_TEXT("1041 水平导通线与节点网络并联."),
};

} // namespace

// The code is checked against the first and last table code before indexing; with codes 1001 to
// 1041 the 41 entries line up, so 1009 reads index 8.
std::string_view ErrorText(ErrorCode code) {
    const auto number = static_cast<int>(code);
    if (number < static_cast<int>(FirstErrorCode) || number > static_cast<int>(LastErrorCode)) {
        return {};
    }
    return ErrorMessageTable[static_cast<std::size_t>(number - static_cast<int>(FirstErrorCode))];
}

std::string ReportLine(const Diagnostic& diagnostic) {
    char row[16];
    // The row is printed 1-based and zero-padded to four digits: 0-based row 6 reads "0007". A
    // longer number is truncated by snprintf at the buffer size rather than written past it.
    std::snprintf(row, sizeof row, "%04d", diagnostic.row + 1);
    return FillText(TextPattern::DiagnosticLine, {row, ErrorText(diagnostic.code)});
}

namespace RowSuffix {

// Builds the suffix with to_chars and blanks instead of a formatted print. Two blanks, then
// padding to four digits: 0-based row 6 gives five blanks and "7", six characters in all; a number
// of five or more digits gets only the two blanks.
void Append(std::string& line, int row) {
    // Formatted by hand: this runs for every line of every conversion and the formatted print
    // dominated it.
    char digits[16];
    // Sixteen characters hold any int in decimal, so the result of to_chars is not checked for an
    // error.
    const auto written = std::to_chars(digits, digits + sizeof digits, row + 1);
    const auto length = static_cast<std::size_t>(written.ptr - digits);
    line.append(2 + (length < 4 ? 4 - length : 0), ' ');
    line.append(digits, length);
}

} // namespace RowSuffix

} // namespace velmora
