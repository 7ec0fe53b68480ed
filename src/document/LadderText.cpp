// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/LadderText.h"

#include "compiler/Numbers.h"
#include "model/ElementCatalogue.h"
#include "model/LadderInfo.h"
#include "model/LadderProgram.h"
#include "platform/Gbk.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace velmora {

namespace {

// Pieces of text in one string. (Chains of operator+ on a literal set off a false -Wrestrict
// in GCC 12 at -O3.)
std::string Cat(std::initializer_list<std::string_view> parts) {
    // Adds up every part's size first, so the one reserve leaves the appends below with no
    // reallocation.
    std::size_t size = 0;
    for (const std::string_view part : parts) {
        size += part.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view part : parts) {
        text += part;
    }
    return text;
}

// The width each cell's token is padded to, so that the columns of plain cells line up.
constexpr std::size_t TokenWidth = 8;

// The number a cell holds when it was made from its operand text: the value after the area
// letters, or of a constant; -1 without text.
int ExpectedNumber(std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    // A leading digit or minus sign marks a constant whose whole text is the value, so "-5" gives
    // -5. The int16 cast wraps the value the same way as the 16-bit cell number it is compared
    // with.
    if ((text[0] >= '0' && text[0] <= '9') || text[0] == '-') {
        return static_cast<std::int16_t>(Atoi(text));
    }
    std::size_t letters = 1;
    // Only the "DC" and "DT" prefixes take two letters; any other operand drops one. So "DT12"
    // gives 12, "D3" gives 3 and "X5" gives 5.
    if (text.size() > 1 && text[0] == 'D' && (text[1] == 'C' || text[1] == 'T')) {
        letters = 2;
    }
    return static_cast<std::int16_t>(Atoi(text.substr(letters)));
}

// Whether a text stands in a token as it is: printable ASCII without the notation's own signs.
bool Plain(std::string_view text) {
    // Accepts only bytes above the space and below DEL, and none of the notation's delimiters.
    // This rejects spaces and every non-ASCII byte, so GBK operands never pass.
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) {
        return c > ' ' && c < 0x7F &&
               std::string_view("[](){}#;+/\\").find(c) == std::string_view::npos;
    });
    // Empty text and the bare signs the dump writes for empty cells, lines, empty slots and table
    // rows are refused. A plain operand therefore never reads as one of those signs.
    return printable && !text.empty() && text != "." && text != "_" && text != "--" &&
           text != "..." && text != "CODT";
}

// Bytes as text: printable ASCII stays, anything else (and the backslash) as \xHH.
std::string Escaped(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a literal "\x" in an operand cannot look like an
        // escape. For example, byte 0xB0 becomes "\xB0" and "\" becomes "\x5C".
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            text += c;
        } else {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            text += hex;
        }
    }
    return text;
}

// GBK text for display: UTF-8, with control characters escaped.
std::string Shown(std::string_view gbk) {
    std::string clean;
    for (const char c : gbk) {
        const auto byte = static_cast<unsigned char>(c);
        // Unlike Escaped, bytes from 0x7F up pass through, because they are GBK text that
        // GbkToUtf8 converts. Only control bytes and the backslash are escaped before the
        // conversion.
        if (byte < 0x20 || c == '\\') {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            clean += hex;
        } else {
            clean += c;
        }
    }
    return GbkToUtf8(clean);
}

// The token is "{", the code as four hex digits, ":" and the escaped operand when there is one,
// and "@number" only when the number differs from what ExpectedNumber derives. Code 0x0102 with
// "X3" and number 3 gives "{0102:X3}", and with number 7 gives "{0102:X3@7}". Without text, number
// -1 is omitted but 0 gives "@0".
std::string RawToken(const LadderCell& cell) {
    char code[16];
    std::snprintf(code, sizeof code, "%04X", cell.code);
    std::string token = Cat({"{", code});
    const std::string_view text = cell.OperandText();
    if (!text.empty()) {
        token += Cat({":", Escaped(text)});
    }
    if (cell.number != ExpectedNumber(text)) {
        token += Cat({"@", std::to_string(cell.number)});
    }
    return token + "}";
}

// What each cell of a row is written as, before padding; empty where a box or table token of
// the row covers it.
class RowWriter {
public:
    // covered keeps one flag per cell, row by row. tableRow gives each row its index within a run
    // of consecutive CODT rows: a normal row followed by three table rows gets -1, 0, 1, 2. A
    // negative rowCount leaves both vectors empty.
    explicit RowWriter(const LadderProgram& ladder) : program(ladder) {
        covered.assign(static_cast<std::size_t>(std::max<int>(program.rowCount, 0)) * ColumnsPerRow,
                       false);
        tableRow.assign(static_cast<std::size_t>(std::max<int>(program.rowCount, 0)), -1);
        for (int r = 0, run = 0; r < program.rowCount; ++r) {
            run = KindOf(program.Row(r)[0].code) == Kind::CODT ? run + 1 : 0;
            tableRow[static_cast<std::size_t>(r)] = run - 1;
        }
    }

    // A box marks its lower rows as covered only when its top row is written. Rows must therefore
    // be written top to bottom for those cells to show "#", which is the order DumpRows uses.
    std::string Row(int r) {
        const LadderRow& row = program.Row(r);
        if (const auto table = TableRow(r)) {
            return *table;
        }
        std::string line;
        for (int c = 0; c < ColumnsPerRow; ++c) {
            std::string token = Cell(r, c);
            // A trailing '+' stands for any nonzero verticalLine; its exact value shows only in
            // the fact that it is nonzero.
            if (row[c].verticalLine != 0) {
                token += '+';
            }
            // Every column but the last is padded to at least TokenWidth + 1 characters and always
            // gets one trailing space. So "X1" gets seven spaces to reach width 9, and a
            // 10-character token still gets one separating space.
            if (c + 1 < ColumnsPerRow) {
                token.resize(std::max(token.size() + 1, TokenWidth + 1), ' ');
            }
            line += token;
        }
        const std::string_view comment = program.CommentText(r);
        // The row comment follows " ; " and is converted for display. It is not escaped into a
        // round-trippable form.
        if (!comment.empty()) {
            line += Cat({" ; ", Shown(comment)});
        }
        return line;
    }

private:
    std::vector<char>::reference Covered(int r, int c) {
        return covered[static_cast<std::size_t>(r) * ColumnsPerRow + static_cast<std::size_t>(c)];
    }

    // A data-table row written whole, when every cell is what its place in the table makes it.
    std::optional<std::string> TableRow(int r) {
        // A row that qualifies becomes "CODT" followed by each column's operand, with "_" for an
        // empty one. Any deviation, such as a wrong code for its place, a vertical line, an
        // unexpected number or a non-plain operand, sends the row back to per-cell tokens.
        const int inTable = tableRow[static_cast<std::size_t>(r)];
        if (inTable < 0) {
            return std::nullopt;
        }
        const LadderRow& row = program.Row(r);
        std::string line = "CODT";
        for (int c = 0; c < ColumnsPerRow; ++c) {
            const LadderCell& cell = row[c];
            const std::string_view text = cell.OperandText();
            if (cell.code != CellCode(Kind::CODT, inTable, c) || cell.verticalLine != 0 ||
                cell.number != ExpectedNumber(text) || (!text.empty() && !Plain(text))) {
                return std::nullopt;
            }
            line += Cat({" ", text.empty() ? std::string_view("_") : text});
        }
        const std::string_view comment = program.CommentText(r);
        if (!comment.empty()) {
            line += Cat({" ; ", Shown(comment)});
        }
        return line;
    }

    // The box token of a name cell whose whole box is in place, marking the cells it covers.
    std::optional<std::string> Box(int r, int c) {
        // The name cell must carry the box's top-left code and hold exactly the function's
        // mnemonic. Data tables are left to TableRow.
        const LadderCell& name = program.Row(r)[c];
        const FunctionInfo* info = FindFunction(KindOf(name.code));
        if (!info || name.code != CellCode(info->kind, 0, 0) ||
            name.OperandText() != info->mnemonic || info->kind == Kind::CODT) {
            return std::nullopt;
        }
        int width = 0;
        int height = 0;
        GetBoxSize(name.code, width, height);
        // A box that would run past the last row or the right edge is not written as a box; its
        // name cell falls back to RawToken.
        if (r + height > program.rowCount || c + width > ColumnsPerRow) {
            return std::nullopt;
        }
        std::string token = Cat({"[", info->mnemonic});
        // Top-row cells right of the name supply the operands, with "_" for empty ones; a width-3
        // box gives "[name a b]". Every lower cell must be empty of text. A wrong code, or a cell
        // already covered by an earlier box, rejects the box.
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                const LadderCell& cell = program.Row(r + i)[c + j];
                const std::string_view text = cell.OperandText();
                if (cell.code != CellCode(info->kind, i, j) || Covered(r + i, c + j)) {
                    return std::nullopt;
                }
                if (i == 0 && j >= 1) {
                    if ((!text.empty() && !Plain(text)) || cell.number != ExpectedNumber(text)) {
                        return std::nullopt;
                    }
                    token += Cat({" ", text.empty() ? std::string_view("_") : text});
                } else if ((i != 0 || j != 0) && !text.empty()) {
                    return std::nullopt;
                }
            }
        }
        // Cells are marked only after the whole box has been checked, so a rejected box leaves no
        // cell covered.
        for (int i = 0; i < height; ++i) {
            for (int j = 0; j < width; ++j) {
                Covered(r + i, c + j) = true;
            }
        }
        return token + "]";
    }

    std::string Cell(int r, int c) {
        const LadderCell& cell = program.Row(r)[c];
        const std::string_view text = cell.OperandText();
        // Covered cells still get a token, so every column keeps its place in the padded line.
        if (Covered(r, c)) {
            return "#";
        }
        // The basic elements take their familiar forms: "X1" for an open contact, "/X1" for a
        // closed one, "(Y1)" for a coil and "(/Y1)" for an inverted coil. Empty or non-plain text
        // falls back to RawToken.
        switch (cell.code) {
        case Element::Empty:
            return text.empty() ? "." : RawToken(cell);
        case Element::Line:
            return text.empty() ? "--" : RawToken(cell);
        case Element::OpenContact:
            return Plain(text) ? std::string(text) : RawToken(cell);
        case Element::ClosedContact:
            return Plain(text) ? Cat({"/", text}) : RawToken(cell);
        case Element::Coil:
            return Plain(text) ? Cat({"(", text, ")"}) : RawToken(cell);
        case Element::InvertedCoil:
            return Plain(text) ? Cat({"(/", text, ")"}) : RawToken(cell);
        default:
            break;
        }
        // Any other code is tried as a box name. A lower box cell that no box covered ends up as a
        // raw token.
        if (const auto box = Box(r, c)) {
            return *box;
        }
        return RawToken(cell);
    }

    // The writer holds a reference to the ladder and does not copy it, so the ladder must outlive
    // the writer.
    const LadderProgram& program;
    std::vector<char> covered;
    std::vector<int> tableRow; // place in its data table, -1 outside one
};

// Labels are one-based and four digits wide: row 0 is "0001", and from 9999 up the label simply
// widens.
std::string RowNumber(int row) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", row + 1);
    return text;
}

// Each field is "name: value\n". The diff leaves out the date, so two files that differ only in
// their save stamp compare equal.
std::string InfoText(const LadderInfo& info, bool withDate) {
    const auto field = [](const char* name, const auto& bytes) {
        return std::string(name) + ": " + Shown(FieldText(bytes.data(), bytes.size())) + "\n";
    };
    std::string text = field("version", info.version) + field("machine", info.machine) +
                       field("modifier", info.modifier);
    if (withDate) {
        text += field("date", info.date);
    }
    return text;
}

enum class Edit { Keep, Delete, Insert };

// The shortest edit script from a to b (Myers), over line numbers standing for equal lines.
// Past a limit of differences the rest is one deletion and one insertion.
std::vector<Edit> EditScript(const std::vector<int>& a, const std::vector<int>& b) {
    // Common ends first: the usual case of a few scattered changes stays small.
    std::size_t head = 0;
    // The tail scan is bounded by what the head left, so the two runs never overlap, even when one
    // sequence is a prefix of the other.
    while (head < a.size() && head < b.size() && a[head] == b[head]) {
        ++head;
    }
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) {
        ++tail;
    }
    const int n = static_cast<int>(a.size() - head - tail);
    const int m = static_cast<int>(b.size() - head - tail);
    const auto A = [&](int i) { return a[head + static_cast<std::size_t>(i)]; };
    const auto B = [&](int j) { return b[head + static_cast<std::size_t>(j)]; };

    // Rounds are capped at MaxDifferences. v holds the furthest x reached on each diagonal k = x -
    // y, at index k + offset, which is sized for k from -max-1 to max+1.
    constexpr int MaxDifferences = 2000;
    const int max = std::min(n + m, MaxDifferences);
    const int offset = max + 1;
    std::vector<int> v(static_cast<std::size_t>(2 * max + 3), 0);
    std::vector<std::vector<int>> trace;
    bool found = n + m == 0;
    for (int d = 0; d <= max && !found; ++d) {
        // Each round saves v before it changes it, so the backtrack can see where every diagonal
        // stood after the previous round.
        trace.push_back(v);
        for (int k = -d; k <= d; k += 2) {
            const auto at = [&](int index) -> int& {
                return v[static_cast<std::size_t>(index + offset)];
            };
            // The step moves down from diagonal k+1 (an insertion, keeping x) or right from k-1 (a
            // deletion, x + 1), whichever starts further along. It then follows equal lines
            // diagonally.
            int x = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && A(x) == B(y)) {
                ++x;
                ++y;
            }
            at(k) = x;
            // The first round to reach (n, m) ends the search, so d is the least number of edits.
            if (x >= n && y >= m) {
                found = true;
                break;
            }
        }
    }

    std::vector<Edit> middle;
    // When the cap is hit first, the whole middle becomes deletions followed by insertions, which
    // is correct but not minimal.
    if (!found) {
        middle.assign(static_cast<std::size_t>(n), Edit::Delete);
        middle.insert(middle.end(), static_cast<std::size_t>(m), Edit::Insert);
    } else {
        int x = n;
        int y = m;
        // The backtrack walks from (n, m) down through the rounds. It picks the previous diagonal
        // with the same rule applied to the saved v, emits Keeps back along the diagonal, then one
        // edit: an unchanged x means the step came down, so it was an insertion.
        for (int d = static_cast<int>(trace.size()) - 1; d >= 0; --d) {
            const std::vector<int>& w = trace[static_cast<std::size_t>(d)];
            const auto at = [&](int index) { return w[static_cast<std::size_t>(index + offset)]; };
            const int k = x - y;
            const int previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
            const int previousX = at(previousK);
            const int previousY = previousX - previousK;
            while (x > previousX && y > previousY) {
                middle.push_back(Edit::Keep);
                --x;
                --y;
            }
            // Round 0 has no edit, only the run of equal lines from the start.
            if (d > 0) {
                middle.push_back(x == previousX ? Edit::Insert : Edit::Delete);
            }
            x = previousX;
            y = previousY;
        }
        // The script was built from the end, so it is reversed. The common head and tail are then
        // restored as Keeps around it.
        std::reverse(middle.begin(), middle.end());
    }
    std::vector<Edit> script(head, Edit::Keep);
    script.insert(script.end(), middle.begin(), middle.end());
    script.insert(script.end(), tail, Edit::Keep);
    return script;
}

} // namespace

// One writer serves all rows, so box cover marks carry from a box's top row to the rows below it.
std::vector<std::string> DumpRows(const LadderProgram& program) {
    RowWriter writer(program);
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(std::max<int>(program.rowCount, 0)));
    for (int r = 0; r < program.rowCount; ++r) {
        rows.push_back(writer.Row(r));
    }
    return rows;
}

std::string DumpLadder(const LadderProgram& program, const LadderInfo& info) {
    std::string text = InfoText(info, true);
    text += "rows: " + std::to_string(program.rowCount) + "\n";
    const std::vector<std::string> rows = DumpRows(program);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        text += RowNumber(static_cast<int>(r)) + "  " + rows[r] + "\n";
    }
    return text;
}

LadderDifference DiffLadders(const LadderProgram& a, const LadderInfo& aInfo,
                             std::string_view aName, const LadderProgram& b,
                             const LadderInfo& bInfo, std::string_view bName) {
    LadderDifference difference;
    std::string body;
    const std::string aHead = InfoText(aInfo, false);
    const std::string bHead = InfoText(bInfo, false);
    // Both heads hold the same three field lines, so the two line walks stay in step. Each
    // differing field yields one "-" and "+" pair.
    if (aHead != bHead) {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < aHead.size()) {
            const std::size_t ai = aHead.find('\n', i);
            const std::size_t bj = bHead.find('\n', j);
            const std::string_view left(aHead.data() + i, ai - i);
            const std::string_view right(bHead.data() + j, bj - j);
            if (left != right) {
                body += Cat({"-", left, "\n+", right, "\n"});
            }
            i = ai + 1;
            j = bj + 1;
        }
    }

    const std::vector<std::string> aRows = DumpRows(a);
    const std::vector<std::string> bRows = DumpRows(b);
    // Equal lines get equal numbers.
    std::unordered_map<std::string_view, int> ids;
    // The shared map gives equal rows of a and b the same id. ids.size() is read before the
    // insertion, so a new row gets the next unused id. Keys view strings in aRows and bRows, which
    // live to the end of the function.
    const auto idsOf = [&ids](const std::vector<std::string>& rows) {
        std::vector<int> result;
        result.reserve(rows.size());
        for (const std::string& row : rows) {
            result.push_back(ids.emplace(row, static_cast<int>(ids.size())).first->second);
        }
        return result;
    };
    const std::vector<int> aIds = idsOf(aRows);
    const std::vector<int> bIds = idsOf(bRows);
    const std::vector<Edit> script = EditScript(aIds, bIds);

    std::size_t x = 0;
    std::size_t y = 0;
    for (std::size_t e = 0; e < script.size();) {
        if (script[e] == Edit::Keep) {
            ++x;
            ++y;
            ++e;
            continue;
        }
        // One hunk: the run of deletions and insertions up to the next kept row.
        std::string removed;
        std::string added;
        const std::size_t firstX = x;
        const std::size_t firstY = y;
        // A hunk collects deletions and insertions apart, so all removed rows print before the
        // added ones, each with its own file's row label.
        for (; e < script.size() && script[e] != Edit::Keep; ++e) {
            if (script[e] == Edit::Delete) {
                removed += Cat({"-", RowNumber(static_cast<int>(x)), "  ", aRows[x], "\n"});
                ++x;
            } else {
                added += Cat({"+", RowNumber(static_cast<int>(y)), "  ", bRows[y], "\n"});
                ++y;
            }
        }
        // The header gives each side's one-based start and count: a single changed row at index 4
        // gives "@@ -0005,1 +0005,1 @@". With a count of 0, the start is the row that follows.
        body += "@@ -" + RowNumber(static_cast<int>(firstX)) + "," + std::to_string(x - firstX) +
                " +" + RowNumber(static_cast<int>(firstY)) + "," + std::to_string(y - firstY) +
                " @@\n" + removed + added;
    }
    // The result is equal only when no header field differs and no hunk was produced.
    difference.equal = body.empty();
    if (!difference.equal) {
        difference.text = "--- " + std::string(aName) + "\n+++ " + std::string(bName) + "\n" + body;
    }
    return difference;
}

} // namespace velmora
