// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/LadderPicture.h"

#include "compiler/Numbers.h"
#include "model/ElementCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::testing {

namespace {

// Reports the row and the reason to the running test, then aborts the process, so no caller ever
// gets a half-built ladder. Being noreturn also lets KindOfMnemonic end without a return.
[[noreturn]] void Malformed(std::string_view row, const std::string& why) {
    ADD_FAILURE() << "bad ladder picture row '" << row << "': " << why;
    std::abort();
}

// Splits on blanks only outside brackets, so "[ADD 1 R0010 R0011]" stays one token. Runs of blanks
// produce no empty tokens.
std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string current;
    int depth = 0;
    for (char ch : text) {
        if (ch == '[') {
            ++depth;
        } else if (ch == ']') {
            --depth;
        }
        if (ch == ' ' && depth == 0) {
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
        } else {
            current += ch;
        }
    }
    if (!current.empty()) {
        tokens.push_back(current);
    }
    return tokens;
}

// A constant (leading digit or '-') goes whole to Atoi. An address drops its letter, or two
// letters for the DC and DT prefixes, so "R0010" passes "0010" and "DT12" passes "12". An empty
// operand gives -1.
std::int16_t NumberOf(std::string_view operand) {
    if (operand.empty()) {
        return -1;
    }
    if ((operand[0] >= '0' && operand[0] <= '9') || operand[0] == '-') {
        return static_cast<std::int16_t>(Atoi(operand));
    }
    std::size_t i = 1;
    if (operand.size() > 1 && operand[0] == 'D' && (operand[1] == 'C' || operand[1] == 'T')) {
        i = 2;
    }
    return static_cast<std::int16_t>(Atoi(operand.substr(i)));
}

// Linear search of FunctionTable by mnemonic; an unknown name aborts through Malformed.
int KindOfMnemonic(std::string_view row, std::string_view mnemonic) {
    for (const FunctionInfo& f : FunctionTable) {
        if (f.mnemonic == mnemonic) {
            return f.kind;
        }
    }
    Malformed(row, "unknown instruction " + std::string(mnemonic));
}

// Boxes are only noted during the row pass and placed after every row is parsed. This way their
// cells overwrite whatever the "#" or other tokens of later rows left there.
struct PendingBox {
    int row;
    int column;
    std::string text;
};

void PlaceBox(LadderProgram& program, const PendingBox& box, std::string_view rowText) {
    std::istringstream in(box.text.substr(1, box.text.size() - 2));
    std::string mnemonic;
    in >> mnemonic;
    const int kind = KindOfMnemonic(rowText, mnemonic);
    int width = 0;
    int height = 0;
    // The size is looked up from the kind's head cell (box row 0, column 0).
    GetBoxSize(CellCode(kind, 0, 0), width, height);
    // For example, a box five cells wide with its name in column 4 needs columns 4 to 8, which an
    // eight-column row cannot hold.
    if (box.row + height > program.rowCount || box.column + width > ColumnsPerRow) {
        Malformed(rowText, "box does not fit");
    }
    // Every covered cell gets its position code and is cleared to no operand and number -1.
    // Parameters not given or written "_" therefore end up as -1.
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            LadderCell& cell = program.Row(box.row + i)[box.column + j];
            cell.code = CellCode(kind, i, j);
            cell.operand = {};
            cell.number = -1;
        }
    }
    LadderCell& name = program.Row(box.row)[box.column];
    name.SetOperand(mnemonic);
    std::string parameter;
    // Parameters fill the head row from column 1 of the box; one more than width - 1 aborts.
    for (int j = 1; in >> parameter; ++j) {
        if (j >= width) {
            Malformed(rowText, "too many parameters for " + mnemonic);
        }
        LadderCell& cell = program.Row(box.row)[box.column + j];
        if (parameter != "_") {
            cell.SetOperand(parameter);
            cell.number = NumberOf(parameter);
        }
    }
}

} // namespace

std::unique_ptr<LadderProgram> Ladder(std::initializer_list<std::string_view> rows) {
    return LadderFromRows(std::vector<std::string_view>(rows.begin(), rows.end()));
}

std::unique_ptr<LadderProgram> LadderFromRows(const std::vector<std::string_view>& rowTexts) {
    // Only a non-empty list can exceed the limit, so back() always has a row to name.
    if (rowTexts.size() > static_cast<std::size_t>(LadderProgram::MaxRows)) {
        Malformed(rowTexts.back(), "more rows than a ladder holds");
    }
    auto program = std::make_unique<LadderProgram>();
    program->rowCount = static_cast<std::int16_t>(rowTexts.size());
    std::vector<PendingBox> boxes;

    for (int r = 0; r < program->rowCount; ++r) {
        std::string_view text = rowTexts[static_cast<std::size_t>(r)];
        // The first " ; " splits the row: what follows is stored as the row comment, and only what
        // precedes is parsed.
        const std::size_t commentAt = text.find(" ; ");
        if (commentAt != std::string_view::npos) {
            program->SetComment(r, text.substr(commentAt + 3));
            text = text.substr(0, commentAt);
        }
        LadderRow& row = program->Row(r);
        std::vector<std::string> tokens = Tokens(text);
        // Every column of a CODT row becomes a table cell with in-block row 0. The block pass
        // below renumbers it. Columns beyond the given values keep no operand.
        if (!tokens.empty() && tokens[0] == "CODT") {
            // The first token is "CODT" itself, so nine tokens carry the eight values.
            if (tokens.size() > 9) {
                Malformed(text, "a data-table row holds eight values");
            }
            for (int c = 0; c < ColumnsPerRow; ++c) {
                row[c].code = CellCode(Kind::CODT, 0, c);
                if (static_cast<std::size_t>(c + 1) < tokens.size()) {
                    row[c].SetOperand(tokens[static_cast<std::size_t>(c + 1)]);
                    row[c].number = NumberOf(row[c].OperandText());
                }
            }
            continue;
        }
        int column = 0;
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            std::string token = tokens[t];
            // Fills lines until exactly as many columns remain as tokens follow. For example,
            // "X000.0 ... (Y000.0)" reaches "..." at column 1 with one token left, fills columns 1
            // to 6, and the coil lands in column 7. If the column is already past that point,
            // nothing is filled.
            if (token == "...") {
                const int remaining = static_cast<int>(tokens.size() - t - 1);
                while (column < ColumnsPerRow - remaining) {
                    row[column++].code = Element::Line;
                }
                continue;
            }
            if (column >= ColumnsPerRow) {
                Malformed(text, "more than eight cells");
            }
            LadderCell& cell = row[column];
            // The size check keeps a lone "+" from being read as a suffix.
            if (token.size() > 1 && token.back() == '+') {
                cell.verticalLine = 1;
                token.pop_back();
            }
            // "." and "#" both leave the cell unchanged; they differ only for the reader of the
            // picture.
            if (token == ".") {
            } else if (token == "#") {
            } else if (token == "--") {
                cell.code = Element::Line;
            } else if (token.front() == '[' && token.back() == ']') {
                // Only the column is recorded here; the cell itself is written later by PlaceBox.
                boxes.push_back({r, column, token});
            } else if (token.front() == '(' && token.back() == ')') {
                // "(/Y000.0)" counts as inverted and its operand is "Y000.0"; "(Y000.0)" strips
                // one character from each end instead.
                const bool inverted = token.size() > 2 && token[1] == '/';
                cell.code = inverted ? Element::InvertedCoil : Element::Coil;
                cell.SetOperand(token.substr(inverted ? 2 : 1, token.size() - (inverted ? 3 : 2)));
                cell.number = NumberOf(cell.OperandText());
            } else if (token.front() == '/') {
                cell.code = Element::ClosedContact;
                cell.SetOperand(token.substr(1));
                cell.number = NumberOf(cell.OperandText());
            } else {
                cell.code = Element::OpenContact;
                cell.SetOperand(token);
                cell.number = NumberOf(cell.OperandText());
            }
            ++column;
        }
    }
    // The full row text, comment included, is passed along so error messages show the row as
    // written.
    for (const PendingBox& box : boxes) {
        PlaceBox(*program, box, rowTexts[static_cast<std::size_t>(box.row)]);
    }
    // Data-table blocks: consecutive CODT rows, numbered inside the block.
    for (int r = 0; r < program->rowCount;) {
        // Each run of consecutive CODT rows becomes one block. For example, CODT rows 5, 6 and 7
        // get in-block rows 0, 1 and 2, and every one of their cells gets tableRows 3.
        if (KindOf(program->Row(r)[0].code) != Kind::CODT) {
            ++r;
            continue;
        }
        int end = r;
        while (end < program->rowCount && KindOf(program->Row(end)[0].code) == Kind::CODT) {
            ++end;
        }
        for (int i = r; i < end; ++i) {
            for (int c = 0; c < ColumnsPerRow; ++c) {
                LadderCell& cell = program->Row(i)[c];
                cell.code = CellCode(Kind::CODT, i - r, c);
                cell.tableRows = end - r;
            }
        }
        r = end;
    }
    return program;
}

std::unique_ptr<LadderProgram> Ladder(const std::vector<std::string>& rows) {
    return LadderFromRows(std::vector<std::string_view>(rows.begin(), rows.end()));
}

// Inverse of the parse for the six simple cell codes. It writes no "+" suffix for a vertical link
// and ignores number.
std::string PictureToken(const LadderCell& cell) {
    const std::string operand(cell.OperandText());
    switch (cell.code) {
    case Element::Empty:
        return ".";
    case Element::Line:
        return "--";
    case Element::ClosedContact:
        return "/" + operand;
    case Element::OpenContact:
        return operand;
    case Element::Coil:
        return "(" + operand + ")";
    case Element::InvertedCoil:
        return "(/" + operand + ")";
    default:
        return {};
    }
}

} // namespace velmora::testing
