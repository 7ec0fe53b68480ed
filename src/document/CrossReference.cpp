// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/CrossReference.h"

#include "compiler/Numbers.h"
#include "document/SymbolComments.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>

namespace velmora {

namespace {

// What an instruction does with each of its parameters, by label (column offset − 1).
enum class Access { None, Read, Write, Table, Set, Reset };

// An instruction kind and what it does with each parameter, indexed by the parameter cell's column
// offset minus 1 (offset 1 is index 0).
struct ParameterAccess {
    int kind;
    std::array<Access, 5> access;
};

// One-letter aliases keep the table rows below readable; Set and Reset are written out since each
// appears only once.
constexpr Access N = Access::None, R = Access::Read, W = Access::Write, T = Access::Table;

// Instructions missing here take numbers, formats and constants only.
constexpr std::array<ParameterAccess, 19> ParameterAccesses = {{
    {Kind::ROT, {R, R, R, W, N}},
    {Kind::COMP, {N, R, R, N, N}},
    {Kind::MOVN, {N, R, W, N, N}},
    {Kind::DSCH, {N, R, T, R, W}},
    {Kind::COIN, {N, R, R, N, N}},
    {Kind::ADD, {N, R, R, W, N}},
    {Kind::SUB, {N, R, R, W, N}},
    {Kind::XMOV, {N, R, T, T, R}},
    {Kind::DEC, {N, R, N, W, N}},
    {Kind::COD, {N, N, R, W, N}},
    {Kind::EOR, {N, R, R, W, N}},
    {Kind::ANDF, {N, R, R, W, N}},
    {Kind::ORF, {N, R, R, W, N}},
    {Kind::NOT, {N, R, W, N, N}},
    {Kind::RST, {Access::Reset, N, N, N, N}},
    {Kind::SET, {Access::Set, N, N, N, N}},
    {Kind::SFT, {W, N, N, N, N}},
    {Kind::MOVB, {R, W, N, N, N}},
    {Kind::AXCTL, {N, T, N, N, N}},
}};
// MOVW as MOVB.
constexpr ParameterAccess MovwAccess{Kind::MOVW, {R, W, N, N, N}};

// Looks up the cell's kind in the table and returns the access of its column offset. For example,
// an ADD cell at offset 4 gives index 3, which is Write. Offsets outside 1..5, and kinds not in
// the table, give None. MOVW is checked first because it is not in the table.
Access AccessOf(ElementCode code) {
    const int kind = KindOf(code);
    const int offset = ColumnOffsetOf(code);
    if (offset < 1 || offset > 5) {
        return Access::None;
    }
    // The offset is known to be 1..5 here, so the index is 0..4 and stays inside every access
    // array.
    const auto index = static_cast<std::size_t>(offset - 1);
    if (kind == Kind::MOVW) {
        return MovwAccess.access[index];
    }
    for (const ParameterAccess& entry : ParameterAccesses) {
        if (entry.kind == kind) {
            return entry.access[index];
        }
    }
    return Access::None;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An address text split into its area letters, its number and its bit (-1 for none).
struct AddressParts {
    std::string_view area;
    int number = 0;
    int bit = -1;
};

// Accepts one or two uppercase letters, then at least one digit, then optionally a dot and a
// single bit digit. "X000.2" gives area X, number 0 and bit 2. "DC12" gives area DC and number 12.
// "R010.10", "x1" and "ABC1" all give nullopt. area is a view into text, so it is valid only while
// text lives.
std::optional<AddressParts> SplitAddress(std::string_view text) {
    std::size_t letters = 0;
    while (letters < text.size() && IsUpper(text[letters])) {
        ++letters;
    }
    // Rejects text with no letters, with more than two letters, or with nothing after the letters.
    if (letters == 0 || letters > 2 || letters == text.size()) {
        return std::nullopt;
    }
    std::size_t digits = letters;
    while (digits < text.size() && IsDigit(text[digits])) {
        ++digits;
    }
    if (digits == letters) {
        return std::nullopt;
    }
    // The bit stays -1 unless the ".d" suffix follows.
    AddressParts parts{text.substr(0, letters), Atoi(text.substr(letters, digits - letters)), -1};
    if (digits == text.size()) {
        return parts;
    }
    // Only exactly one character may follow the dot; anything longer or non-numeric makes the
    // whole text not an address.
    if (digits + 2 == text.size() && text[digits] == '.' && IsDigit(text[digits + 1])) {
        parts.bit = text[digits + 1] - '0';
        return parts;
    }
    return std::nullopt;
}

// Callers skip Access::None before calling, so the fall-through to BoxRead is never used for a
// listed cell.
UseRole RoleOf(Access access) {
    switch (access) {
    case Access::Read:
        return UseRole::BoxRead;
    case Access::Write:
        return UseRole::BoxWrite;
    case Access::Table:
        return UseRole::DataTable;
    case Access::Set:
        return UseRole::Set;
    case Access::Reset:
        return UseRole::Reset;
    case Access::None:
        break;
    }
    return UseRole::BoxRead;
}

// DataTable counts as a read here and as a write in Writes. A table use therefore both satisfies
// "written" and appears among the reading rows.
bool Reads(UseRole role) {
    return role == UseRole::OpenContact || role == UseRole::ClosedContact ||
           role == UseRole::BoxRead || role == UseRole::DataTable;
}

// Coil, InvertedCoil, Set, Reset and BoxWrite are writes because they are not reads; DataTable is
// the one role that is both.
bool Writes(UseRole role) { return !Reads(role) || role == UseRole::DataTable; }

// Writers counted on their own for WrittenMoreThanOnce; inverted coils count as coils.
std::optional<UseRole> WriterClass(UseRole role) {
    switch (role) {
    case UseRole::Coil:
    case UseRole::InvertedCoil:
        return UseRole::Coil;
    case UseRole::Set:
    case UseRole::Reset:
    case UseRole::BoxWrite:
        return role;
    default:
        return std::nullopt;
    }
}

// Only one-letter areas have comment slots, so DC and DT addresses get an empty comment. Slot
// bit+1 puts the byte itself in slot 0 and bit n in slot n+1. A negative AddressIndex, or a bit
// above 7, gives an empty comment.
std::string CommentOf(const SymbolCommentTable& table, const std::string& address) {
    const auto parts = SplitAddress(address);
    if (!parts || parts->area.size() != 1) {
        return {};
    }
    const int index = AddressIndex(parts->area[0], parts->number);
    if (index < 0 || parts->bit > 7) {
        return {};
    }
    return table.Slot(index, parts->bit + 1);
}

// Rows print 1-based and zero-padded to four digits: row 0 gives "0001". Row 9999 gives "10000",
// which still fits in the buffer.
std::string Row(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", row + 1);
    return text;
}

// A field is quoted only when it holds a comma, a quote, CR or LF; inner quotes are doubled, so
// a"b becomes "a""b".
std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

} // namespace

// A parsable address sorts before any unparsable one, and two unparsable texts compare as plain
// strings.
bool AddressLess(std::string_view a, std::string_view b) {
    const auto left = SplitAddress(a);
    const auto right = SplitAddress(b);
    if (!left || !right) {
        return left ? true : right ? false : a < b;
    }
    // Areas missing from the list all rank 12, the list's size, and compare by their letters among
    // themselves.
    if (left->area != right->area) {
        // Inputs and outputs first, as the controller's address map lists them.
        constexpr std::array<std::string_view, 12> Areas = {"X", "Y", "F", "G", "R",  "A",
                                                            "K", "T", "C", "D", "DC", "DT"};
        const auto rank = [&Areas](std::string_view area) {
            return std::find(Areas.begin(), Areas.end(), area) - Areas.begin();
        };
        const auto leftRank = rank(left->area);
        const auto rightRank = rank(right->area);
        return leftRank != rightRank ? leftRank < rightRank : left->area < right->area;
    }
    if (left->number != right->number) {
        return left->number < right->number;
    }
    // A byte has bit -1, so "R010" sorts just before "R010.0".
    if (left->bit != right->bit) {
        return left->bit < right->bit;
    }
    // The final text comparison orders texts with equal parts, such as "R10" and "R010", keeping
    // the order strict.
    return a < b;
}

CrossReference BuildCrossReference(const LadderProgram& program, const SymbolCommentTable* comments,
                                   const SymbolCommentTable* defaults) {
    std::map<std::string, std::vector<AddressUse>> uses;
    // level is what the current row's cells are tagged with, and next is what the following rows
    // start with. An SP switches both at once, taking its number from the next cell. END1 and END2
    // change only next, so the END row's own cells keep the earlier level.
    ProgramLevel level;
    for (int r = 0; r < program.rowCount; ++r) {
        const LadderRow& row = program.Row(r);
        ProgramLevel next = level;
        for (int c = 0; c < ColumnsPerRow; ++c) {
            const LadderCell& cell = row[c];
            const std::string_view text = cell.OperandText();
            // The column bound keeps row[c + 1] inside the row when SP sits in the last column.
            if (cell.code == CellCode(Kind::SP, 0, 0) && c + 1 < ColumnsPerRow) {
                level = {ProgramLevel::Part::Subprogram, Atoi(row[c + 1].OperandText())};
                next = level;
            } else if (cell.code == CellCode(Kind::END1, 0, 0)) {
                next = {ProgramLevel::Part::Level2, -1};
            } else if (cell.code == CellCode(Kind::END2, 0, 0)) {
                next = {ProgramLevel::Part::Subprogram, -1};
            }
            // The role is a placeholder; every path that reaches the push below sets it.
            AddressUse use{r, c, UseRole::OpenContact, {}, {}, level};
            switch (cell.code) {
            case Element::OpenContact:
                use.role = UseRole::OpenContact;
                break;
            case Element::ClosedContact:
                use.role = UseRole::ClosedContact;
                break;
            case Element::Coil:
                use.role = UseRole::Coil;
                break;
            case Element::InvertedCoil:
                use.role = UseRole::InvertedCoil;
                break;
            default: {
                // Only a box's top-row cells with a listed access name parameters. Lower box rows,
                // lines, empty cells and unlisted parameters skip to the next column; this
                // continue applies to the for loop, not the switch.
                const Access access = IsBoxCode(cell.code) && RowOffsetOf(cell.code) == 0
                                          ? AccessOf(cell.code)
                                          : Access::None;
                if (access == Access::None) {
                    continue;
                }
                use.role = RoleOf(access);
                // When no FunctionInfo is found, instruction stays empty, and the text listing
                // then prints neither mnemonic nor label.
                if (const FunctionInfo* info = FindFunction(KindOf(cell.code))) {
                    use.instruction = info->mnemonic;
                }
                use.label = ParameterLabel(cell.code);
                break;
            }
            }
            if (!SplitAddress(text)) {
                continue; // a constant, or nothing
            }
            // Each address's uses arrive in row-then-column order because the scan runs in that
            // order.
            uses[std::string(text)].push_back(use);
        }
        level = next;
    }

    CrossReference reference;
    for (auto& [address, list] : uses) {
        AddressEntry entry{address, comments ? CommentOf(*comments, address) : std::string(),
                           std::move(list)};
        reference.addresses.push_back(std::move(entry));
    }
    // The map gives plain string order, which puts "A" before "X"; this sort replaces it with
    // AddressLess order.
    std::sort(reference.addresses.begin(), reference.addresses.end(),
              [](const AddressEntry& a, const AddressEntry& b) {
                  return AddressLess(a.address, b.address);
              });

    // Outputs written in more than one place.
    for (const AddressEntry& entry : reference.addresses) {
        // Each writer class is counted separately. Coils at rows 3 and 7 of Y000.1 give one
        // finding with rows {3, 7}, printed as "written by 2 coils, rows 0004, 0008".
        for (const UseRole writer :
             {UseRole::Coil, UseRole::Set, UseRole::Reset, UseRole::BoxWrite}) {
            Finding finding{FindingKind::WrittenMoreThanOnce, entry.address, writer, {}, {}};
            for (const AddressUse& use : entry.uses) {
                if (WriterClass(use.role) == writer) {
                    finding.rows.push_back(use.row);
                }
            }
            if (finding.rows.size() > 1) {
                reference.findings.push_back(std::move(finding));
            }
        }
    }

    // What is written and used of each byte: a write to a byte covers its bits, a write to a
    // bit the byte it is in.
    struct ByteUse {
        // A byte can be reached through its own address and through each bit address. The fields
        // gather both, with bit n as bit n of the two masks.
        bool byteWritten = false;
        bool anyWritten = false;
        unsigned bitsWritten = 0;
        bool byteUsed = false; // the byte itself named
        unsigned bitsUsed = 0;
    };
    // Keys view area text inside reference.addresses. That vector must not grow or be reordered
    // after this point, or the views would dangle.
    std::map<std::pair<std::string_view, int>, ByteUse> bytes;
    for (const AddressEntry& entry : reference.addresses) {
        const auto parts = SplitAddress(entry.address);
        if (!parts) {
            continue;
        }
        ByteUse& use = bytes[{parts->area, parts->number}];
        const unsigned bit = parts->bit >= 0 ? 1u << parts->bit : 0u;
        const bool written = std::any_of(entry.uses.begin(), entry.uses.end(),
                                         [](const AddressUse& each) { return Writes(each.role); });
        // anyWritten covers writes to the byte and to any of its bits; it is what decides whether
        // a read of the whole byte counts as written.
        use.anyWritten = use.anyWritten || written;
        if (parts->bit >= 0) {
            use.bitsUsed |= bit;
            use.bitsWritten |= written ? bit : 0u;
        } else {
            use.byteUsed = true;
            use.byteWritten = use.byteWritten || written;
        }
    }

    // Addresses read but never written.
    for (const AddressEntry& entry : reference.addresses) {
        const auto parts = SplitAddress(entry.address);
        // X and F are inputs set from outside the ladder, so they are never reported as unwritten.
        if (!parts || parts->area == "X" || parts->area == "F") {
            continue;
        }
        // Every parsable entry was inserted above, so operator[] finds an existing record here.
        const ByteUse& use = bytes[{parts->area, parts->number}];
        // Reading R010 counts as written if any bit of it is written. Reading R010.3 counts as
        // written only if the whole byte or bit 3 is written.
        const bool written = parts->bit < 0
                                 ? use.anyWritten
                                 : use.byteWritten || (use.bitsWritten >> parts->bit) & 1u;
        if (written) {
            continue;
        }
        Finding finding{FindingKind::ReadNeverWritten, entry.address, UseRole::OpenContact, {}, {}};
        for (const AddressUse& each : entry.uses) {
            if (Reads(each.role)) {
                finding.rows.push_back(each.row);
            }
        }
        reference.findings.push_back(std::move(finding));
    }

    // The ladder's own comments for addresses it never uses.
    if (comments) {
        // Every non-empty slot is visited. A slot whose text equals the defaults' text is treated
        // as a default, not as the ladder's own comment.
        for (int index = 0; index < SymbolCommentTable::AddressCount; ++index) {
            for (int slot = 0; slot < SymbolCommentTable::SlotCount; ++slot) {
                const std::string& text = comments->Slot(index, slot);
                if (text.empty() || (defaults && defaults->Slot(index, slot) == text)) {
                    continue;
                }
                const std::string address = CommentAddress(index, slot);
                const auto parts = SplitAddress(address);
                if (!parts) {
                    continue;
                }
                const auto found = bytes.find({parts->area, parts->number});
                // A byte comment counts as used if the byte or any of its bits is named. A bit
                // comment needs that exact bit: naming only R010 leaves a comment on R010.3
                // reported.
                const bool used =
                    found != bytes.end() &&
                    (parts->bit < 0 ? found->second.byteUsed || found->second.bitsUsed != 0
                                    : ((found->second.bitsUsed >> parts->bit) & 1u) != 0);
                if (!used) {
                    reference.findings.push_back(
                        {FindingKind::UnusedComment, address, UseRole::OpenContact, {}, text});
                }
            }
        }
    }
    return reference;
}

// The findings text adds "s" to these names, giving "coils" or "SET targets".
std::string_view RoleName(UseRole role) {
    switch (role) {
    case UseRole::OpenContact:
        return "normally-open contact";
    case UseRole::ClosedContact:
        return "normally-closed contact";
    case UseRole::Coil:
        return "coil";
    case UseRole::InvertedCoil:
        return "inverted coil";
    case UseRole::Set:
        return "SET target";
    case UseRole::Reset:
        return "RST target";
    case UseRole::BoxRead:
        return "box input";
    case UseRole::BoxWrite:
        return "box output";
    case UseRole::DataTable:
        return "data table";
    }
    return {};
}

std::string LevelName(const ProgramLevel& level) {
    switch (level.part) {
    case ProgramLevel::Part::Level1:
        return "level 1";
    case ProgramLevel::Part::Level2:
        return "level 2";
    case ProgramLevel::Part::Subprogram:
        break;
    }
    // A subprogram seen before any SP has number -1 and prints without a number.
    return level.subprogram < 0 ? "subprogram" : "subprogram " + std::to_string(level.subprogram);
}

// Comments are converted from GBK to UTF-8. Columns print 1-based, and each use line ends with its
// level, such as "row 0004 column 2  box input ADD ...  level 1".
std::string CrossReferenceText(const CrossReference& reference) {
    std::string text;
    for (const AddressEntry& entry : reference.addresses) {
        text += entry.address;
        if (!entry.comment.empty()) {
            text += "  " + GbkToUtf8(entry.comment);
        }
        text += '\n';
        for (const AddressUse& use : entry.uses) {
            text += "    row " + Row(use.row) + " column " + std::to_string(use.column + 1) + "  " +
                    std::string(RoleName(use.role));
            if (!use.instruction.empty()) {
                text += ' ';
                text += use.instruction;
                if (!use.label.empty()) {
                    text += ' ';
                    text += use.label;
                }
            }
            text += "  " + LevelName(use.level) + "\n";
        }
    }
    // The findings heading appears only when there is at least one finding.
    if (reference.findings.empty()) {
        return text;
    }
    text += "\nFindings:\n";
    for (const Finding& finding : reference.findings) {
        std::string rows;
        for (const int row : finding.rows) {
            rows += (rows.empty() ? "" : ", ") + Row(row);
        }
        switch (finding.kind) {
        case FindingKind::WrittenMoreThanOnce:
            text += "  " + finding.address + ": written by " + std::to_string(finding.rows.size()) +
                    " " + std::string(RoleName(finding.role)) + "s, rows " + rows + "\n";
            break;
        case FindingKind::ReadNeverWritten:
            text += "  " + finding.address + ": read but never written, rows " + rows + "\n";
            break;
        case FindingKind::UnusedComment:
            text += "  " + finding.address + ": symbol comment \"" + GbkToUtf8(finding.comment) +
                    "\" for an address the ladder never uses\n";
            break;
        }
    }
    return text;
}

// Lines end in CRLF and row numbers are plain 1-based integers, unpadded unlike the text listing.
// The comment field is converted and quoted once per address and repeated on each of its use
// lines.
std::string CrossReferenceCsv(const CrossReference& reference) {
    std::string text = "address,comment,row,column,role,instruction,parameter,level\r\n";
    for (const AddressEntry& entry : reference.addresses) {
        const std::string comment = CsvField(GbkToUtf8(entry.comment));
        for (const AddressUse& use : entry.uses) {
            text += CsvField(entry.address) + "," + comment + "," + std::to_string(use.row + 1) +
                    "," + std::to_string(use.column + 1) + "," + std::string(RoleName(use.role)) +
                    "," + CsvField(use.instruction) + "," + CsvField(use.label) + "," +
                    LevelName(use.level) + "\r\n";
        }
    }
    return text;
}

} // namespace velmora
