// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/SymbolComments.h"

#include "compiler/Numbers.h"
#include "model/EditorSelection.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "platform/AtomicFile.h"
#include "platform/DialogData.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "platform/ProgramDirectory.h"
#include "platform/Ui.h"

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// A letter's byte addresses fill the table indexes from base to base + bytes - 1. The bases follow
// on without gaps (X 0–63, Y 64–111, A 112–143, F 144–207, G 208–271, K 272–335, R 336–847), so
// together they fill exactly 848 indexes.
struct AddressRange {
    char letter;
    int bytes;
    int base;
};

// AddressIndex and CommentAddress both scan this list in order. Y012 maps to 64 + 12 = 76, and 76
// maps back to Y012.
constexpr std::array<AddressRange, 7> AddressRanges = {{
    {'X', 64, 0},
    {'Y', 48, 64},
    {'A', 32, 112},
    {'F', 64, 144},
    {'G', 64, 208},
    {'K', 64, 272},
    {'R', 512, 336},
}};

// The ranges the export writes, in its order.
struct ExportRange {
    char letter;
    int firstByte;
    int lastByte;
};

// For each letter, bytes firstByte to lastByte inclusive are exported, in the order listed. F and
// G are never exported, and neither are K bytes below 6.
constexpr std::array<ExportRange, 5> ExportRanges = {{
    {'X', 0, 6},
    {'Y', 0, 5},
    {'K', 6, 63},
    {'A', 0, 31},
    {'R', 0, 511},
}};

// A read takes at most this many characters; a longer line is cut and ends the import.
constexpr std::size_t MaxLineLength = 127;

// An export line: the letter, byte × 10 + bit in four digits and five blanks before the text.
constexpr std::size_t ExportTextColumn = 10;
// An export line must fit in one read, or importing it back would cut the comment.
static_assert(ExportTextColumn + NoteData::CommentSize <= MaxLineLength);

// An import line: the letter, three byte digits, the slot digit and a blank before the text.
constexpr std::size_t ImportTextColumn = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The table position of a bit address text; -1 when it is none.
int FindSlotPosition(std::string_view text, int& slot) {
    // Positions 1–3 hold the byte and position 5 the bit, so X012.3 gives byte 12 and bit 3.
    if (text.size() < 6 || !IsDigit(text[1]) || !IsDigit(text[2]) || !IsDigit(text[3])) {
        return -1;
    }
    const int byte = (text[1] - '0') * 100 + (text[2] - '0') * 10 + (text[3] - '0');
    const int index = AddressIndex(text[0], byte);
    if (index < 0 || text[5] < '0' || text[5] > '7') {
        return -1;
    }
    // Bit 3 goes to slot 4, because slot 0 belongs to the byte itself. This lookup therefore
    // yields slots 1 to 8 only.
    slot = text[5] - '0' + 1;
    return index;
}

// The table position of a bit address text, or throws.
int SlotPosition(std::string_view text, int& slot) {
    const int index = FindSlotPosition(text, slot);
    if (index < 0) {
        throw SymbolCommentError();
    }
    return index;
}

// Applies one line; false when the line ends the import.
bool ImportLine(SymbolCommentTable& table, std::string_view line) {
    // A line shorter than three characters, or one starting with "end", stops the whole import and
    // not just this line.
    if (line.size() < 3 || line.substr(0, 3) == "end") {
        return false;
    }
    char letter = line[0];
    // Only the letter is case-folded, so "x0124" fills the same slot as "X0124".
    if (letter >= 'a' && letter <= 'z') {
        letter = static_cast<char>(letter - 'a' + 'A');
    }
    if (letter == 'I') {
        return true;
    }
    bool known = false;
    for (const AddressRange& range : AddressRanges) {
        known = known || range.letter == letter;
    }
    // A letter outside the table's seven ends the import.
    if (!known) {
        return false;
    }
    // Columns 1–3 give the byte. A byte past the letter's range skips this line, but reading goes
    // on.
    const int index = AddressIndex(letter, Atoi(line.substr(1, 3)));
    if (index < 0) {
        return true;
    }
    // Column 4 picks the slot: "X0124 text" stores "text" in slot 4 of X012, which is bit 3. A
    // missing or non-digit column 4 means slot 0, and a 9 ends the import.
    const int digit = line.size() > 4 && IsDigit(line[4]) ? line[4] - '0' : 0;
    if (digit > 8) {
        return false;
    }
    // Column 5 is skipped as the separator. A line of six characters or fewer stores an empty text
    // and so clears the slot; this is how the bare address lines of WriteLadderComments override a
    // default.
    table.Slot(index, digit) = std::string(line.size() > 6 ? line.substr(6) : std::string_view{});
    return true;
}

bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Whether a line looks like one the export writes: "X0123     text".
bool IsExportLine(std::string_view line) {
    // Ten characters are enough, so a line whose comment after the five blanks is empty still
    // counts as an export line.
    return line.size() >= ExportTextColumn && IsLetter(line[0]) && IsDigit(line[1]) &&
           IsDigit(line[2]) && IsDigit(line[3]) && IsDigit(line[4]) && line.substr(5, 5) == "     ";
}

// Applies one export line; false when the line ends the import.
bool ImportExportLine(SymbolCommentTable& table, std::string_view line) {
    if (line.substr(0, 3) == "end" || !IsExportLine(line)) {
        return false;
    }
    bool known = false;
    for (const AddressRange& range : AddressRanges) {
        known = known || range.letter == line[0];
    }
    // The four digits are byte × 10 + bit: "X0123" is 123, which gives byte 12 and bit 3, stored
    // in slot 4. A last digit of 8 or 9, or an unknown letter, ends the import.
    const int number = Atoi(line.substr(1, 4));
    const int bit = number % 10;
    if (!known || bit > 7) {
        return false;
    }
    // A byte outside the letter's range, such as X070, skips the line without ending the import.
    const int index = AddressIndex(line[0], number / 10);
    if (index >= 0) {
        table.Slot(index, bit + 1) = std::string(line.substr(ExportTextColumn));
    }
    return true;
}

// Feeds lines to ImportLine, or to ImportExportLine for a file in the export's layout, until one
// ends the import or the input runs out. nextLine(line, overlong) yields the next line without
// its line break and returns false at the end of input.
template <class NextLine> void ImportLines(SymbolCommentTable& table, NextLine nextLine) {
    std::string line;
    bool overlong = false;
    auto next = [&] {
        if (!nextLine(line, overlong)) {
            return false;
        }
        // Stripping a trailing CR lets CRLF files read the same as LF ones.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Once the reader sets the flag, it stays set. The flag is also set here when a line runs
        // past 127 bytes. The cut line is still applied, and then the import ends.
        if (line.size() > MaxLineLength) {
            overlong = true;
        }
        if (overlong) {
            // GbkCutLength keeps double-byte characters whole, so the cut line may be shorter than
            // 127 bytes.
            line.resize(GbkCutLength(line, MaxLineLength));
        }
        // Text stops at a NUL, as it would for any string function reading the line.
        line.resize(std::min(line.size(), line.find('\0')));
        return true;
    };
    // Empty input imports nothing.
    if (!next()) {
        return;
    }
    // A "%" line on its own ends the import, as the template files rely on; only an export's
    // first comment line after it turns the file into one to read.
    bool exported = false;
    // An overlong first line is never taken as the marker. It is applied as an ordinary line and
    // then ends the import.
    if (line == "%" && !overlong) {
        // After "%", the export layout is used only when the very next line is a well-formed
        // export line; otherwise nothing at all is imported.
        if (!next() || !IsExportLine(line)) {
            return;
        }
        exported = true;
    }
    do {
        const bool more = exported ? ImportExportLine(table, line) : ImportLine(table, line);
        // An overlong line is applied first, and only then does it stop the import.
        if (!more || overlong) {
            return;
        }
    } while (next());
}

} // namespace

SymbolCommentTable::SymbolCommentTable()
    : texts(static_cast<std::size_t>(AddressCount * SlotCount)) {}

std::string& SymbolCommentTable::Slot(int addressIndex, int slot) {
    // at() throws std::out_of_range when the combined index is negative or past the table's end.
    return texts.at(static_cast<std::size_t>(addressIndex * SlotCount + slot));
}

const std::string& SymbolCommentTable::Slot(int addressIndex, int slot) const {
    return texts.at(static_cast<std::size_t>(addressIndex * SlotCount + slot));
}

int AddressIndex(char letter, int byte) {
    for (const AddressRange& range : AddressRanges) {
        if (range.letter == letter) {
            // A letter that is in the table but has a byte outside 0 to bytes - 1 gives -1 without
            // trying any other letter.
            return byte >= 0 && byte < range.bytes ? range.base + byte : -1;
        }
    }
    return -1;
}

std::string CommentAddress(int addressIndex, int slot) {
    for (const AddressRange& range : AddressRanges) {
        // Index 76 lies in Y's range 64–111 and is byte 12, so the text is "Y012". Slot 4 then
        // adds ".3".
        if (addressIndex >= range.base && addressIndex < range.base + range.bytes) {
            const int byte = addressIndex - range.base;
            std::string text(1, range.letter);
            text += static_cast<char>('0' + byte / 100);
            text += static_cast<char>('0' + byte / 10 % 10);
            text += static_cast<char>('0' + byte % 10);
            if (slot > 0) {
                text += '.';
                text += static_cast<char>('0' + slot - 1);
            }
            return text;
        }
    }
    // An index below 0, or one from 848 upward, matches no range.
    return {};
}

SymbolCommentError::SymbolCommentError() : std::runtime_error("Error Note!") {}

std::string& SymbolComment(SymbolCommentTable& table, std::string_view addressText) {
    int slot = 0;
    // Throws SymbolCommentError both for text that is not a bit address and for a letter or byte
    // outside the table.
    const int index = SlotPosition(addressText, slot);
    return table.Slot(index, slot);
}

const std::string& SymbolComment(const SymbolCommentTable& table, std::string_view addressText) {
    int slot = 0;
    const int index = SlotPosition(addressText, slot);
    return table.Slot(index, slot);
}

const std::string* FindSymbolComment(const SymbolCommentTable& table,
                                     std::string_view addressText) {
    int slot = 0;
    const int index = FindSlotPosition(addressText, slot);
    return index < 0 ? nullptr : &table.Slot(index, slot);
}

std::string& SymbolComment(SymbolCommentTable& table, const LadderProgram& program,
                           const EditorSelection& selection) {
    // When either cursor coordinate is negative, the lookup falls back to the cell at column 0,
    // row 0, which must then pass the same checks.
    const bool noCursor = selection.cursor.column < 0 || selection.cursor.row < 0;
    const int column = noCursor ? 0 : selection.cursor.column;
    const int row = noCursor ? 0 : selection.cursor.row;
    // Row and column are bounded before Row() is called.
    if (row >= program.rowCount || column >= ColumnsPerRow) {
        throw SymbolCommentError();
    }
    const LadderCell& cell = program.Row(row)[column];
    // Only codes from ClosedContact up to the first box code are accepted. The operand text must
    // then parse as a table bit address, or the call below throws.
    if (cell.code < Element::ClosedContact || cell.code >= Element::FirstBoxCode) {
        throw SymbolCommentError();
    }
    return SymbolComment(table, cell.OperandText());
}

bool SetSymbolComment(SymbolCommentTable& table, const LadderProgram& program,
                      const EditorSelection& selection, std::string_view text, OutputPanes& panes,
                      Ui& ui) {
    try {
        // The assignment runs only after the lookup succeeds, so a failed lookup leaves every slot
        // as it was.
        SymbolComment(table, program, selection) = std::string(text);
    } catch (const SymbolCommentError& error) {
        ui.MessageBox(error.what());
        return false;
    }
    // The pane shows the text converted from GBK to UTF-8, while the table keeps the GBK bytes.
    panes.SetOutputText(GbkToUtf8(text));
    return true;
}

std::optional<FileProblem> ImportSymbolComments(SymbolCommentTable& table,
                                                const std::string& path) {
    std::string file = path;
    if (file.empty()) {
        file = FindProgramFile(ProgramDirectory(), DefaultCommentFileName);
        // FindProgramFile gives an empty string when neither location holds the file. That case is
        // reported as a read problem that names the default file.
        if (file.empty()) {
            return FileProblem{FileProblem::Action::Read, std::string(DefaultCommentFileName),
                               "found neither beside the program nor in " +
                                   std::string(InstalledDataFolder) + " from it"};
        }
    }
    std::string text;
    // At most MaxCommentFileBytes are read. A read failure returns before the table is touched.
    if (auto problem = ReadRegularFile(file, text, MaxCommentFileBytes)) {
        return problem;
    }
    ParseSymbolComments(table, text);
    return std::nullopt;
}

void ParseSymbolComments(SymbolCommentTable& table, std::string_view text) {
    std::size_t position = 0;
    ImportLines(table, [&](std::string& line, bool& overlong) {
        // Lines are split on LF only. A final LF produces no extra empty line, because position
        // then equals text.size().
        if (position >= text.size()) {
            return false;
        }
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        line.assign(text.substr(position, end - position));
        // Lines from memory are never marked overlong here; ImportLines sets the flag itself when
        // a line runs past 127 bytes.
        overlong = false;
        position = end + 1;
        return true;
    });
}

std::string ExportSymbolComments(const SymbolCommentTable& table) {
    // The "%" first line, followed by export lines, is what makes ImportLines read this text in
    // the export's layout.
    std::string text = "%\r\n";
    for (const ExportRange& range : ExportRanges) {
        for (int byte = range.firstByte; byte <= range.lastByte; ++byte) {
            const int index = AddressIndex(range.letter, byte);
            for (int bit = 0; bit < 8; ++bit) {
                // c_str() makes the view stop at the first NUL, so a slot that starts with a NUL
                // counts as empty and is skipped. Slot 0 is never exported.
                const std::string_view comment(table.Slot(index, bit + 1).c_str());
                if (comment.empty()) {
                    continue;
                }
                // The comment of X012.3 goes out as the line "X0123     text".
                text += range.letter;
                text += static_cast<char>('0' + byte / 100);
                text += static_cast<char>('0' + byte / 10 % 10);
                text += static_cast<char>('0' + byte % 10);
                text += static_cast<char>('0' + bit);
                text += "     ";
                text += comment;
                text += "\r\n";
            }
        }
    }
    text += "end\r\n";
    return text;
}

std::string LadderCommentFileName(std::string_view ladderPath) {
    // Only '/' is treated as a directory separator, and the name after it is compared with the
    // default file's stem.
    const std::size_t slash = ladderPath.rfind('/');
    const std::string_view name =
        slash == std::string_view::npos ? ladderPath : ladderPath.substr(slash + 1);
    const std::string_view stem =
        DefaultCommentFileName.substr(0, DefaultCommentFileName.size() - 4);
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The whole name is compared with the stem, ignoring ASCII case. "dir/pbitch01" gets
    // "dir/pbitch01_.MEA", while "dir/pbitch01.lad" differs from the stem and gets
    // "dir/pbitch01.lad.MEA".
    const bool clashes = std::ranges::equal(name, stem, {}, upper, upper);
    return std::string(ladderPath) + (clashes ? "_.MEA" : ".MEA");
}

std::string WriteLadderComments(const SymbolCommentTable& table,
                                const SymbolCommentTable& defaults) {
    std::string text;
    for (const AddressRange& range : AddressRanges) {
        for (int byte = 0; byte < range.bytes; ++byte) {
            const int index = range.base + byte;
            // Every slot is written, slot 0 included, in the table's own order, so the import
            // fills the same slots back.
            for (int slot = 0; slot < SymbolCommentTable::SlotCount; ++slot) {
                std::string_view comment = table.Slot(index, slot);
                // A text stops at its first NUL or LF, so a comment can never spill into a second
                // import line.
                comment = comment.substr(0, comment.find_first_of(std::string_view("\0\n", 2)));
                comment =
                    comment.substr(0, GbkCutLength(comment, MaxLineLength - ImportTextColumn));
                // A slot that is left out reads back as whatever the default file gives it. An
                // empty line is needed only where defaults holds text.
                if (comment.empty() && defaults.Slot(index, slot).empty()) {
                    continue;
                }
                // Slot 4 of X012 goes out as "X0124 text"; an emptied slot as the bare "X0124".
                text += range.letter;
                text += static_cast<char>('0' + byte / 100);
                text += static_cast<char>('0' + byte / 10 % 10);
                text += static_cast<char>('0' + byte % 10);
                // Unlike the export, the fifth character here is the slot itself (0–8) rather than
                // byte × 10 + bit.
                text += static_cast<char>('0' + slot);
                if (!comment.empty()) {
                    text += ' ';
                    text += comment;
                }
                text += "\r\n";
            }
        }
    }
    return text;
}

} // namespace velmora
