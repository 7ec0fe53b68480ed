// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The conversion error codes. Their numbers are what the user reads in the output pane and what
// the controller's documentation lists, so they never change; the Reserved entries have no text
// of their own.
enum class ErrorCode : std::uint16_t {
    AddressNotSet = 1001,
    UnknownFunction = 1002,
    ComMisused = 1003,
    LadderTooLarge = 1004,
    EndMisused = 1005,
    IllegalOutput = 1006,
    ControllerFault = 1007,
    FunctionNotConnected = 1008,
    HorizontalLineOpen = 1009,
    NetworkLost = 1010,
    AddressDataInvalid = 1011,
    SymbolOrRangeInvalid = 1012,
    IllegalCharacter = 1013,
    DuplicateCounter = 1014,
    JumpLabelMisused = 1015,
    IncompleteNetwork = 1016,
    UnsupportedNetwork = 1017,
    DanglingNode = 1018,
    DuplicateTimer = 1019,
    MissingParameter = 1020,
    ScanTimeout = 1021,
    FunctionNameMissing = 1022,
    NeedlessElement = 1023,
    BranchNotJoined = 1024,
    FunctionOutputMisused = 1025,
    NetworkTooTall = 1026,
    DuplicateOutput = 1027,
    Reserved1028 = 1028,
    Reserved1029 = 1029,
    IllegalVerticalLine = 1030,
    DataAreaFull = 1031,
    FirstLevelTooLarge = 1032,
    TooManyShifts = 1033,
    DifMisused = 1034,
    Reserved1035 = 1035,
    Reserved1036 = 1036,
    Reserved1037 = 1037,
    Reserved1038 = 1038,
    NotExecutable = 1039,
    SubprogramMisused = 1040,
    LineParallelToNetwork = 1041,
};

constexpr ErrorCode FirstErrorCode = ErrorCode::AddressNotSet;
constexpr ErrorCode LastErrorCode = ErrorCode::LineParallelToNetwork;

// Who found the error: the conversion, or the editor checking an element as it is entered.
enum class ErrorSource : std::uint8_t { Compiler, Editor };

// A place in the ladder. A negative column means the whole row; a negative row, no row at all.
struct SourceLocation {
    std::int32_t row = -1;
    std::int32_t column = -1;
    bool operator==(const SourceLocation&) const = default;
};

struct Diagnostic {
    ErrorSource source = ErrorSource::Compiler;
    ErrorCode code = ErrorCode::AddressNotSet;
    std::int32_t row = -1; // 0-based ladder row; -1 where a stage has no row
    std::int32_t column = -1;
    bool operator==(const Diagnostic&) const = default;
};

// The code's table text, which starts with the code itself ("1009 网络水平线未连上"); empty for
// a number outside the table.
std::string_view ErrorText(ErrorCode code);

// The output-pane line of a diagnostic, UTF-8: "梯图第%04d行  错误代号 " and the code's text.
std::string ReportLine(const Diagnostic& diagnostic);

// Every instruction-list line carries the 1-based ladder row it came from after its text, as
// "  %4d". These are the one place that writes and reads that suffix.
namespace RowSuffix {
// Appends the suffix of the 0-based row to line.
void Append(std::string& line, int row);
// "  %4d": two blanks, then the number right-aligned in four columns.
inline constexpr std::size_t Length = 6;
// The line's text alone, as the instruction-list pane and listings show it.
inline std::string_view Strip(std::string_view line) {
    return line.substr(0, line.size() > Length ? line.size() - Length : 0);
}
// The line without its row number; the blanks that padded the number stay, as the
// instruction-list file has always carried them.
inline std::string_view StripNumber(std::string_view line) {
    const std::size_t lastBlank = line.rfind(' ');
    return lastBlank == std::string_view::npos ? line : line.substr(0, lastBlank);
}
} // namespace RowSuffix

} // namespace velmora
