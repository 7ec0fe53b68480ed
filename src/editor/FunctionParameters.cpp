// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/FunctionParameters.h"

#include "compiler/Numbers.h"
#include "editor/OperandAddress.h"
#include "model/ElementCatalogue.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace velmora {

namespace {

// Refusals share the return value with accepted values, which are never negative. Malformed is
// text of the wrong shape; OutOfRange is well-shaped text outside the limits.
constexpr int Malformed = -2;
constexpr int OutOfRange = -1;
// The stored width of constants and plain byte addresses: "X1" is kept as "X001" and "12" as
// "0012".
constexpr int ShortText = 4;
constexpr int LongText = 5; // data-table values and the DC and DT forms
// A format of this value or more puts the parameter it decides on its high side, where it is read
// as a byte address; lower formats make it a constant.
constexpr int FormatSides = 1000;
// A COD size of 10 values therefore needs 2 table rows.
constexpr int TableValuesPerRow = 8;
constexpr int HighestShift = 8;
constexpr int HighestDataFormByte = 127; // the DC and DT forms
constexpr int ByteDigits = 3;

constexpr std::string_view AddressAreas = "ACDFGKRTXY";
// The code carries a move's source as an address only when its letter lies between B and Y; an
// A address would move the constant 0.
constexpr std::string_view SourceAreas = "CDFGKRTXY";
constexpr std::string_view WritableAreas = "AGKRY";
constexpr std::string_view DestinationAreas = "ACDGKRTY";
constexpr std::string_view DataForms[] = {"DC", "DT"};

enum class Form {
    Address,        // a byte address of any area
    DataAddress,    // "D" and a digit, then a byte address
    Destination,    // a byte address that can be written
    BitAddress,     // a writable bit, as for contacts
    Constant,       // digits only
    ConstantOrByte, // a constant when it begins with a digit, else a byte address
    Format,         // 1, 2, 1001 or 1002, deciding the form of a later parameter
    Dependent,      // a constant or a byte address, as parameter 1's format says
    ShiftFormat,    // SFT's 0-8 or 1000-1008
};

// lowest and highest bound only the Constant, ConstantOrByte and Format forms.
struct Rule {
    Form form = Form::Address;
    int lowest = 0;
    int highest = 0;
    int dependentOffset = 0; // Format: how far right the parameter it decides stands
};

constexpr Rule Constant(int lowest, int highest) { return {Form::Constant, lowest, highest, 0}; }

// parameter is the column offset within the box, 1 for the first parameter column. Any kind and
// parameter not named here takes a byte address of any area.
Rule RuleFor(int kind, int parameter) {
    const Rule address{};
    const Rule dataAddress{Form::DataAddress};
    const Rule destination{Form::Destination};
    switch (kind) {
    case Kind::CTR:
    case Kind::TMR:
        return parameter == 1 ? Constant(0, 127) : address;
    case Kind::TMRB:
        switch (parameter) {
        case 1:
            return Constant(0, 5);
        case 2:
            return Constant(0, 127);
        case 3:
            return Constant(0, 65535);
        default:
            return address;
        }
    case Kind::TMRC:
        return parameter == 1 ? Constant(0, 5) : parameter == 2 ? Constant(0, 127) : address;
    case Kind::CALL:
    case Kind::SP:
    case Kind::JMPB:
    case Kind::LBL:
    case Kind::CALLU:
        return parameter == 1 ? Constant(0, 99) : address;
    case Kind::DIFU:
    case Kind::DIFD:
        return parameter == 1 ? Constant(0, 255) : address;
    case Kind::ADD:
    case Kind::SUB:
    case Kind::EOR:
    case Kind::ANDF:
    case Kind::ORF:
        switch (parameter) {
        case 1:
            // For these boxes parameter 1 decides parameter 3, two columns to its right.
            return {Form::Format, 1, 1002, 2};
        case 3:
            return {Form::Dependent};
        case 4:
            return destination;
        default:
            return address;
        }
    case Kind::COMP:
    case Kind::COIN:
        // For COMP and COIN parameter 1 decides parameter 2, the next column.
        return parameter == 1   ? Rule{Form::Format, 1, 1002, 1}
               : parameter == 2 ? Rule{Form::Dependent}
                                : address;
    case Kind::ROT:
        return parameter == 4 ? destination : parameter <= 3 ? dataAddress : address;
    case Kind::DSCH:
    case Kind::XMOV:
        return parameter == 1 ? Constant(1, 2) : parameter <= 5 ? dataAddress : address;
    case Kind::AXCTL:
        return parameter == 1 ? Constant(5, 5) : parameter == 2 ? dataAddress : address;
    case Kind::MOVN:
        return parameter == 1   ? Constant(1, 256)
               : parameter == 2 ? Rule{Form::ConstantOrByte, 0, 65535}
               : parameter == 3 ? destination
                                : address;
    case Kind::MOVW:
        return parameter == 1   ? Rule{Form::ConstantOrByte, 0, 65535}
               : parameter == 2 ? destination
                                : address;
    case Kind::MOVB:
        return parameter == 1   ? Rule{Form::ConstantOrByte, 0, 255}
               : parameter == 2 ? destination
                                : address;
    case Kind::DEC:
        return parameter == 1   ? Constant(1, 2)
               : parameter == 3 ? Constant(0, 65528)
               : parameter == 4 ? destination
                                : address;
    case Kind::COD:
        return parameter == 1   ? Constant(1, 2)
               : parameter == 2 ? Constant(1, 80)
               : parameter == 4 ? destination
                                : address;
    case Kind::NOT:
        return parameter == 1 ? Constant(1, 2) : parameter == 3 ? destination : address;
    case Kind::SFT:
        return parameter == 1 ? destination : parameter == 2 ? Rule{Form::ShiftFormat} : address;
    case Kind::RST:
    case Kind::SET:
        return parameter == 1 ? Rule{Form::BitAddress} : address;
    default:
        return address;
    }
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsWritable(char ch) { return WritableAreas.find(ch) != std::string_view::npos; }
bool IsData(char ch) { return ch == 'C' || ch == 'D' || ch == 'T'; }
bool IsAddressLetter(char ch) { return AddressAreas.find(ch) != std::string_view::npos; }

// The last byte of an area, or -1 for a letter that names none.
int HighestByte(char area) {
    switch (area) {
    case 'A':
        return 31;
    case 'C':
    case 'T':
        return 127;
    case 'D':
        return 255;
    case 'F':
    case 'G':
    case 'K':
    case 'X':
        return 63;
    case 'Y':
        return 47;
    case 'R':
        return 511;
    default:
        return -1;
    }
}

// The system keeps the last bytes of R and G to itself.
int HighestDestinationByte(char area) {
    switch (area) {
    case 'R':
        return 509;
    case 'G':
        return 62;
    default:
        return HighestByte(area);
    }
}

// The largest constant that fits in a text of the given length.
int HighestConstant(int highest, std::size_t longest) {
    int fits = 0;
    for (std::size_t i = 0; i < longest; ++i) {
        fits = fits * 10 + 9;
    }
    return std::min(highest, fits);
}

// Digits only, or the refusal the first other character earns.
std::optional<int> DigitsRefusal(std::string_view digits) {
    for (char ch : digits) {
        if (ch == '.') {
            return Malformed;
        }
        if (!IsDigit(ch)) {
            return OutOfRange;
        }
    }
    return std::nullopt;
}

// Zeros after the first `prefix` characters until the text is `longest` long.
void PadWithZeros(std::string& text, std::size_t prefix, std::size_t longest) {
    if (text.size() < longest) {
        text.insert(prefix, longest - text.size(), '0');
    }
}

// text is padded only on success. Too long a text is refused even when its value fits, so "00007"
// with a width of 4 is OutOfRange.
int ReadConstant(std::string& text, int lowest, int highest, std::size_t longest) {
    if (const std::optional<int> refusal = DigitsRefusal(text)) {
        return *refusal;
    }
    const int value = Atoi(text);
    if (value < lowest || value > highest || text.size() > longest) {
        return OutOfRange;
    }
    PadWithZeros(text, 0, longest);
    return value;
}

// text must not be empty. A second letter C or T is only taken after D; it widens the text to 5
// with bytes up to 127. So "DC5" becomes "DC005", and "XC5" is Malformed.
int ReadByteAddress(std::string& text, bool destination) {
    int highest = HighestByte(text[0]);
    if (highest < 0) {
        return OutOfRange;
    }
    std::size_t prefix = 1;
    std::size_t longest = ShortText;
    if (text.size() > 1 && (text[1] == 'C' || text[1] == 'T')) {
        if (text[0] != 'D') {
            return Malformed;
        }
        prefix = 2;
        longest = LongText;
        highest = HighestDataFormByte;
    }
    const std::string_view digits = std::string_view(text).substr(prefix);
    if (const std::optional<int> refusal = DigitsRefusal(digits)) {
        return *refusal;
    }
    const int value = Atoi(digits);
    if (value > highest) {
        return OutOfRange;
    }
    // A destination never takes the DC or DT forms nor the bytes the system keeps, so "R510" is
    // refused though R itself reaches 511.
    if (destination && (value > HighestDestinationByte(text[0]) || prefix == 2)) {
        return OutOfRange;
    }
    // The length is checked after the value, so "X0012" is OutOfRange though byte 12 exists.
    if (text.size() > longest) {
        return OutOfRange;
    }
    PadWithZeros(text, prefix, longest);
    return value;
}

// The bit text is left as typed; ParseBitAddress yields the byte, and a negative result counts as
// Malformed.
int ReadBitParameter(std::string& text) {
    if (!IsWritable(text[0])) {
        return Malformed;
    }
    const int byte = ParseBitAddress(text);
    if (byte < 0) {
        return Malformed;
    }
    if (byte > HighestDestinationByte(text[0])) {
        return OutOfRange;
    }
    return byte;
}

bool OnHighSide(int format) { return format >= FormatSides; }

// The format number that decides a dependent parameter's form: parameter 1 of the same box.
int FormatOf(const LadderRow& row, int column, int parameter) {
    // Parameter 1 stands parameter - 1 columns to the left: parameter 3 in column 5 takes its
    // format from column 3. A column off the row gives -1.
    const int formatColumn = column - (parameter - 1);
    return formatColumn >= 0 && formatColumn < ColumnsPerRow ? row[formatColumn].number : -1;
}

bool IsTableCell(ElementCode code) { return IsBoxCode(code) && KindOf(code) == Kind::CODT; }

// One range per area letter, shown with 3 digits; destination ranges stop before the system bytes.
void AddAreas(std::vector<AcceptedRange>& ranges, std::string_view areas, bool destination,
              bool bit) {
    for (char area : areas) {
        ranges.push_back({std::string(1, area), 0,
                          destination ? HighestDestinationByte(area) : HighestByte(area),
                          ByteDigits, bit});
    }
}

// Also adds the DC and DT forms, with bytes 0 to 127.
void AddAnyAddress(std::vector<AcceptedRange>& ranges, std::string_view areas = AddressAreas) {
    AddAreas(ranges, areas, false, false);
    for (std::string_view form : DataForms) {
        ranges.push_back({std::string(form), 0, HighestDataFormByte, ByteDigits, false});
    }
}

// Constants have no prefix and no padding in the hint, and their top is capped by what fits in the
// given width.
void AddConstant(std::vector<AcceptedRange>& ranges, int lowest, int highest,
                 std::size_t longest = ShortText) {
    ranges.push_back({"", lowest, HighestConstant(highest, longest), 0, false});
}

} // namespace

// On success text may be rewritten into its padded stored form. check.value is the parameter's
// value, or Malformed or OutOfRange. Empty text returns the check as built, without reading any
// rule.
ParameterCheck CheckFunctionParameter(const LadderRow& row, ElementCode code, int column,
                                      std::string& text) {
    ParameterCheck check;
    if (text.empty()) {
        return check;
    }
    const bool leadingDigit = IsDigit(text[0]);
    // leading is the number at the front, taken only when the text starts with a digit.
    const int leading = leadingDigit ? Atoi(text) : 0;
    const int kind = KindOf(code);
    if (kind == Kind::CODT) {
        // Every data-table cell, whatever its column, takes a constant up to 65535 in 5
        // characters.
        check.value = ReadConstant(text, 0, 65535, LongText);
        return check;
    }
    const int parameter = ColumnOffsetOf(code);
    const Rule rule = RuleFor(kind, parameter);
    switch (rule.form) {
    case Form::Address:
        check.value = ReadByteAddress(text, false);
        break;
    case Form::DataAddress:
        // The text must be D followed by a digit, so the DC and DT forms are refused here.
        if (text[0] != 'D' || text.size() < 2 || !IsDigit(text[1])) {
            check.value = Malformed;
        } else {
            check.value = ReadByteAddress(text, false);
        }
        break;
    case Form::Destination:
        // C, D and T pass this letter check; ReadByteAddress then refuses their DC and DT forms as
        // destinations.
        if (!IsWritable(text[0]) && !IsData(text[0])) {
            check.value = Malformed;
        } else {
            check.value = ReadByteAddress(text, true);
        }
        break;
    case Form::BitAddress:
        check.value = ReadBitParameter(text);
        break;
    case Form::Constant:
        check.value = ReadConstant(text, rule.lowest, rule.highest, ShortText);
        break;
    case Form::ConstantOrByte:
        if (leadingDigit) {
            check.value = ReadConstant(text, rule.lowest, rule.highest, ShortText);
        } else {
            // A letter outside SourceAreas, A included, is OutOfRange.
            check.value = SourceAreas.find(text[0]) == std::string_view::npos
                              ? OutOfRange
                              : ReadByteAddress(text, false);
        }
        break;
    case Form::Format: {
        // Numbers from 3 to 1000 are Malformed before any range check, so "5" is Malformed. "1003"
        // passes here but fails ReadConstant's limit of 1002 as OutOfRange, and "0" is OutOfRange
        // below the lowest of 1.
        if (leadingDigit && leading >= 3 && leading <= FormatSides) {
            check.value = Malformed;
            break;
        }
        // The format still held by the cell, read before the new text replaces it.
        const int oldFormat = Atoi(row[column].OperandText());
        check.value = ReadConstant(text, rule.lowest, rule.highest, ShortText);
        const int dependent = column + rule.dependentOffset;
        // Changing sides, such as 2 to 1001, asks to clear the dependent parameter when the value
        // is accepted and its column lies in the row, since its old text was read in the other
        // form. A change from 1 to 2 keeps it.
        if (check.value >= 0 && OnHighSide(oldFormat) != OnHighSide(check.value) &&
            dependent < ColumnsPerRow) {
            check.clearColumn = dependent;
        }
        break;
    }
    case Form::Dependent: {
        const int format = FormatOf(row, column, parameter);
        // Below 1 covers a format column off the row, where FormatOf gives -1, as well as a format
        // not yet set.
        if (format < 1) {
            check.value = Malformed;
        } else if (format < FormatSides) {
            check.value = ReadConstant(text, 0, 65535, ShortText);
        } else {
            check.value = ReadByteAddress(text, false);
        }
        break;
    }
    case Form::ShiftFormat:
        // Address letters and numbers from 9 to 999 are OutOfRange. The rest must lie in 0 to 1008
        // and fit 4 characters, so "1005" is accepted.
        if (IsAddressLetter(text[0]) ||
            (leadingDigit && leading > HighestShift && leading < FormatSides)) {
            check.value = OutOfRange;
        } else {
            check.value = ReadConstant(text, 0, FormatSides + HighestShift, ShortText);
        }
        break;
    }
    // COD's parameter 2 is its table size. At 8 values a row, 10 values take (10 + 7) / 8 = 2 rows
    // and 80 take 10.
    if (check.value >= 0 && kind == Kind::COD && parameter == 2) {
        check.tableRows = (check.value + TableValuesPerRow - 1) / TableValuesPerRow;
    }
    return check;
}

// Table cells, or box cells on the box's first row right of its head column.
bool IsFunctionParameterCell(ElementCode code) {
    return IsTableCell(code) ||
           (IsBoxCode(code) && ColumnOffsetOf(code) >= 1 && RowOffsetOf(code) == 0);
}

// number is padded to digits, then prefixed, then given ".bitNumber" when the range holds bits.
// Prefix "R", 3 digits, number 5 and bit 3 give "R005.3".
std::string AcceptedRange::Text(int number, int bitNumber) const {
    std::string text = std::to_string(number);
    if (text.size() < static_cast<std::size_t>(digits)) {
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    }
    text.insert(0, prefix);
    if (bit) {
        text += '.';
        text += std::to_string(bitNumber);
    }
    return text;
}

std::string AcceptedRange::Span() const {
    // A range of one value shows only that value, so AXCTL's first parameter shows "5".
    if (highest == lowest && !bit) {
        return Text(lowest);
    }
    // The upper end of a bit range shows bit 7, its last bit.
    return Text(lowest) + "–" + Text(highest, 7);
}

// Describes, for hints, the texts CheckFunctionParameter accepts for the same cell; the list is
// empty for a cell that takes no parameter.
std::vector<AcceptedRange> AcceptedParameterRanges(const LadderRow& row, ElementCode code,
                                                   int column) {
    std::vector<AcceptedRange> ranges;
    if (!IsFunctionParameterCell(code)) {
        return ranges;
    }
    if (IsTableCell(code)) {
        AddConstant(ranges, 0, 65535, LongText);
        return ranges;
    }
    const int parameter = ColumnOffsetOf(code);
    const Rule rule = RuleFor(KindOf(code), parameter);
    switch (rule.form) {
    case Form::Address:
        AddAnyAddress(ranges);
        break;
    case Form::DataAddress:
        AddAreas(ranges, "D", false, false);
        break;
    case Form::Destination:
        AddAreas(ranges, DestinationAreas, true, false);
        break;
    case Form::BitAddress:
        AddAreas(ranges, WritableAreas, true, true);
        break;
    case Form::Constant:
        AddConstant(ranges, rule.lowest, rule.highest);
        break;
    case Form::ConstantOrByte:
        AddConstant(ranges, rule.lowest, rule.highest);
        AddAnyAddress(ranges, SourceAreas);
        break;
    case Form::Format:
        // A format shows as two ranges, one per side, such as 1–2 and 1001–1002.
        AddConstant(ranges, rule.lowest, rule.highest - FormatSides);
        AddConstant(ranges, rule.lowest + FormatSides, rule.highest);
        break;
    case Form::Dependent: {
        // A format below 1 leaves no ranges, so the hint shows only the label.
        const int format = FormatOf(row, column, parameter);
        if (format >= FormatSides) {
            AddAnyAddress(ranges);
        } else if (format >= 1) {
            AddConstant(ranges, 0, 65535);
        }
        break;
    }
    case Form::ShiftFormat:
        AddConstant(ranges, 0, HighestShift);
        AddConstant(ranges, FormatSides, FormatSides + HighestShift);
        break;
    }
    return ranges;
}

// The label comes first, then the ranges four to a line; each line starts with a line break unless
// the hint is still empty.
std::string ParameterHint(const LadderRow& row, ElementCode code, int column) {
    if (!IsFunctionParameterCell(code)) {
        return {};
    }
    std::string hint(ParameterLabel(code));
    const std::vector<AcceptedRange> ranges = AcceptedParameterRanges(row, code, column);
    if (ranges.empty()) {
        return hint;
    }
    // A few ranges a line keep the long address lists from running off the screen.
    constexpr std::size_t RangesPerLine = 4;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const AcceptedRange& range = ranges[i];
        if (i % RangesPerLine == 0) {
            hint += hint.empty() ? "" : "\n";
        } else {
            hint += ", ";
        }
        hint += range.Span();
    }
    return hint;
}

} // namespace velmora
