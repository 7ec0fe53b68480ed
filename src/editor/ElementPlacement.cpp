// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/LadderEditor.h"

#include "compiler/LadderCompiler.h"
#include "document/CVelmoraDoc.h"
#include "document/RowInsertion.h"
#include "editor/EditorView.h"
#include "editor/FunctionParameters.h"
#include "editor/GridEditor.h"
#include "editor/LadderStructure.h"
#include "editor/OperandAddress.h"
#include "editor/UnDoList.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <algorithm>

namespace velmora {

namespace {

// The values a refused parameter would have taken, as one output line ("可用值: 0000–0127").
std::string AcceptedValuesLine(const LadderRow& row, ElementCode code, int column) {
    // Each accepted range's Span is joined with ", " into the AcceptedValues pattern. No ranges
    // gives an empty string, which the caller skips printing.
    const std::vector<AcceptedRange> ranges = AcceptedParameterRanges(row, code, column);
    if (ranges.empty()) {
        return {};
    }
    std::string values;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        values += i == 0 ? "" : ", ";
        values += ranges[i].Span();
    }
    return FillText(TextPattern::AcceptedValues, {values});
}

// Operands are cut to six bytes before they are parsed.
constexpr std::size_t MaxOperandLength = 6;

bool IsCoil(int kind) { return kind == Element::Coil || kind == Element::InvertedCoil; }
bool IsContact(int kind) { return kind == Element::OpenContact || kind == Element::ClosedContact; }

// The box a row holds, as the placement rules see it.
struct RowBox {
    int column = -1; // -1: the row holds no box
    ElementCode code = 0;
    // The box's size in cells, as given by GetBoxSize.
    int width = 1;
    int height = 1;
    // How many of the box's rows take conditions.
    int inputs = 1;
    // Which row of the box this row is; 0 means its first row.
    int rowOffset = 0;
    bool table = false;
};

RowBox BoxOfRow(const LadderRow& row) {
    RowBox box;
    box.column = FindFunctionColumn(row);
    if (box.column < 0) {
        return box;
    }
    box.code = row[box.column].code;
    GetBoxSize(box.code, box.width, box.height);
    GetBoxInputs(box.code, box.inputs);
    // The offset comes from the box cell's own code, so each row of a multi-row box reports its
    // own position.
    box.rowOffset = RowOffsetOf(box.code);
    box.table = KindOf(box.code) == Kind::CODT;
    return box;
}

// The first six bytes of a typed operand, without splitting a double-byte character.
std::string OperandOf(const std::string& typed) {
    return typed.substr(0, GbkCutLength(typed, MaxOperandLength));
}

} // namespace

void LadderEditor::PlaceElement(int kind) {
    lastRefusal.clear();
    if (!HasCursor()) {
        return;
    }
    Modified();
    LadderProgram& program = Program();
    int c = doc.selection.cursor.column;
    const int r = doc.selection.cursor.row;
    LadderRow& row = program.Row(r);

    // A box or table cell changes only through its own dialog, never under a contact or line.
    const ElementCode own = row[c].code;
    // On a box cell, only deleting, drawing or removing a vertical link, or re-entering the same
    // box code is allowed.
    if (IsBoxCode(own) && kind != DeleteNode && kind != VerticalLine &&
        kind != DeleteVerticalLine && kind != own) {
        Refuse(CORE_TEXT("功能指令的格子只能在它的对话框中修改"));
        return;
    }
    const RowBox box = BoxOfRow(row);
    if (box.column >= 0) {
        const bool rightOfBox = c >= box.column + box.width;
        // Rows of a box at or beyond its input count take no conditions; data-table rows are
        // exempt from this rule.
        if (box.rowOffset >= box.inputs && !box.table) {
            Refuse(CORE_TEXT("功能指令的这一行不接条件"));
            return;
        }
        // The condition rows of a box with several inputs must stay unlinked from one another.
        if (kind == VerticalLine && box.inputs > 1) {
            Refuse(CORE_TEXT("多条件功能指令的各行之间不能画垂直线"));
            return;
        }
        // To the right of a box, only a line or a coil may go.
        if (rightOfBox && !IsCoil(kind) && kind != Element::Line) {
            Refuse(CORE_TEXT("功能指令右边只能放水平线或线圈"));
            return;
        }
        // A coil on a box's row needs a box that has an output, and the coil must lie to the box's
        // right.
        if (IsCoil(kind) && !(LadderCompiler::HasOutput(box.code) && rightOfBox)) {
            Refuse(CORE_TEXT("线圈只能接在有输出的功能指令右边"));
            return;
        }
        // For a box that takes no condition, contacts and deletions to its left are refused.
        if (!LadderCompiler::NeedsCondition(box.code) && c < box.column &&
            (IsContact(kind) || kind == DeleteNode)) {
            Refuse(CORE_TEXT("这个功能指令不接条件"));
            return;
        }
    }
    // A box that reaches the coil column leaves no room for a coil on this row.
    if (IsCoil(kind) && IsBoxCode(row[CoilColumn].code)) {
        Refuse(CORE_TEXT("线圈列已被功能指令占用"));
        return;
    }

    // The ladder always ends with an empty row.
    if (r == program.rowCount - 1 &&
        InsertRowsOrRefuse(program, program.rowCount, 1, doc.UserInterface())) {
        undo.RecordInsertedRows(c, r + 1, 1);
    }

    if (IsCoil(kind)) {
        // A coil is refused on a box's lower rows; rowOffset 0 is the box's first row.
        if (box.column >= 0 && box.rowOffset >= 1) {
            Refuse(CORE_TEXT("线圈只能接在功能指令的第一行"));
            return;
        }
        SelectCell({CoilColumn, r});
        // Empty cells before the coil column are filled with lines so the coil connects, each with
        // its own undo record.
        for (int col = 0; col < CoilColumn; ++col) {
            if (row[col].code == Element::Empty) {
                undo.RecordCell(col, r);
                row[col].code = Element::Line;
            }
        }
        // From here on, the coil column is the cell being edited.
        c = CoilColumn;
        // The lines and the cursor show while the dialog asks for the coil's address.
        grid.RequestWholeView();
    } else if (kind == DeleteNode || kind == Element::Line) {
        // A deletion on a row that holds a box removes the whole box rather than only the cursor
        // cell.
        if (kind == DeleteNode && box.column >= 0) {
            DeleteFunctionBox(box.column, r, true);
            return;
        }
        undo.RecordCell(c, r);
        row[c].code = static_cast<ElementCode>(kind);
        grid.InvalidateCursorCell();
        // After a line or a deletion the cursor steps right, except in the coil column, so a run
        // of lines can be typed one after another.
        if (c < CoilColumn) {
            SelectCell({c + 1, r});
        }
        return;
    } else if (kind == VerticalLine || kind == DeleteVerticalLine) {
        undo.RecordCell(c, r);
        // A vertical link is a flag on the cell, separate from its code. Drawing one moves the
        // cursor down, except on the last row.
        row[c].verticalLine = kind == VerticalLine ? 1 : 0;
        if (kind == VerticalLine && r < program.rowCount - 1) {
            SelectCell({c, r + 1});
        }
        grid.RequestWholeView();
        return;
    }

    ItemSetData& dialog = doc.itemDialog;
    dialog.elementCode = static_cast<std::uint16_t>(kind);
    // The dialog opens showing the cell's current operand.
    dialog.address = std::string(row[c].OperandText());
    if (!doc.UserInterface().ItemSetDialog(dialog)) {
        return;
    }
    // The code is set again after the dialog, so the entry routines below see the kind that was
    // asked for.
    dialog.elementCode = static_cast<std::uint16_t>(kind);
    undo.RecordCell(c, r);
    OutputPanes& panes = doc.Panes();
    panes.ClearOutput();
    panes.AppendOutputLine("Checking...");
    // Each entry starts with no errors, no range text and no table request; the entry routines
    // below fill them in.
    entryErrors.clear();
    entryRanges.clear();
    makeTable = false;
    // Codes below FirstBoxCode are contacts and coils that take a bit address; all others are box
    // parameters.
    if (kind < Element::FirstBoxCode) {
        EnterBasicOperand();
    } else {
        EnterFunctionParameter();
    }
    if (!entryErrors.empty()) {
        // A refused entry withdraws the undo record taken above, and the cell's code is not set.
        undo.Withdraw();
        // The first check that refused it names the cause; later ones follow from it.
        panes.AppendOutputLine(ReportLine(entryErrors.front()));
        if (!entryRanges.empty()) {
            panes.AppendOutputLine(entryRanges);
        }
        grid.RequestWholeView();
        return;
    }
    // A table that does not fit leaves the size as it was, so box and table still agree.
    if (makeTable && !CreateDataTable()) {
        undo.Withdraw();
        grid.RequestWholeView();
        return;
    }
    panes.AppendOutputLine("Accept!");
    // The code is stored last, after the operand and any table are in place.
    program.Row(r)[c].code = static_cast<ElementCode>(kind);
    grid.RequestWholeView();
}

void LadderEditor::EditCursorCell() {
    if (!HasCursor()) {
        return;
    }
    const ElementCode code = CursorCell().code;
    if (code == Element::Empty) {
        return;
    }
    // Of a box, only cells on its first row with a nonzero column offset reopen a dialog, and so
    // does every data-table cell. Other box cells do nothing.
    if (IsBoxCode(code) && KindOf(code) != Kind::CODT &&
        (ColumnOffsetOf(code) == 0 || RowOffsetOf(code) != 0)) {
        return;
    }
    PlaceElement(code);
}

void LadderEditor::EnterBasicOperand() {
    if (!HasCursor()) {
        return;
    }
    const GridPoint cursor = doc.selection.cursor;
    std::string text = OperandOf(doc.itemDialog.address);
    // Upper-casing makes lower-case input parse and compare the same as upper-case input.
    ToUpperInPlace(text);
    const int number = ParseBitAddress(text);
    // A negative result means the text is not a bit address.
    if (number < 0) {
        RefuseEntry(ErrorCode::AddressDataInvalid, cursor.row);
        return;
    }
    if (IsCoil(doc.itemDialog.elementCode)) {
        if (!CheckOutputAddress(text)) {
            RefuseEntry(ErrorCode::AddressDataInvalid, cursor.row);
            return;
        }
    } else if (cursor.column == CoilColumn && !CheckOutputAddress(text)) {
        return;
    }
    LadderCell& cell = CursorCell();
    cell.SetOperand(text);
    cell.number = static_cast<std::int16_t>(number);
}

void LadderEditor::RefuseEntry(ErrorCode code, int row) {
    // Each error carries the row it was given and the cursor's column.
    entryErrors.push_back(Diagnostic{ErrorSource::Editor, code, row, doc.selection.cursor.column});
}

bool LadderEditor::CheckOutputAddress(std::string_view text) {
    const int r = doc.selection.cursor.row;
    // An output must start with A, Y, G, R or K and must not be a protected address.
    if (text.empty() || std::string_view("AYGRK").find(text[0]) == std::string_view::npos ||
        IsProtectedOutput(text)) {
        RefuseEntry(ErrorCode::IllegalOutput, r);
        return false;
    }
    const LadderProgram& program = Program();
    // Every other row's coil is compared by operand text. The cursor's own row is skipped, so
    // re-entering its own address is accepted.
    for (int i = 0; i < program.rowCount; ++i) {
        const LadderCell& coil = program.Row(i)[CoilColumn];
        if (i != r && IsCoil(coil.code) && coil.OperandText() == text) {
            RefuseEntry(ErrorCode::DuplicateOutput, r);
            return false;
        }
    }
    return true;
}

void LadderEditor::EnterFunctionParameter() {
    if (!HasCursor()) {
        return;
    }
    const GridPoint cursor = doc.selection.cursor;
    LadderRow& row = Program().Row(cursor.row);
    LadderCell& cell = row[cursor.column];
    // Cells that carry no parameter record no error, so the placement goes on unchanged.
    if (!IsFunctionParameterCell(cell.code)) {
        return;
    }
    std::string text = OperandOf(doc.itemDialog.address);
    const ParameterCheck check = CheckFunctionParameter(row, cell.code, cursor.column, text);
    if (check.value < 0) {
        // −2 marks an address that does not parse, and any other negative value a symbol or range
        // the box does not take. Both cases also list the accepted values.
        RefuseEntry(check.value == -2 ? ErrorCode::AddressDataInvalid
                                      : ErrorCode::SymbolOrRangeInvalid,
                    cursor.row);
        entryRanges = AcceptedValuesLine(row, cell.code, cursor.column);
        return;
    }
    // Numbered parameters are registered with the compiler's number registry, and any refusal from
    // it rejects the entry. The range line is added only when the value lies outside the kind's
    // range.
    if (NumberRegistry::IsNumberedParameter(cell.code)) {
        if (const std::optional<ErrorCode> refusal =
                doc.compiler.Numbers().Register(cell, check.value, false)) {
            RefuseEntry(*refusal, cursor.row);
            if (!NumberRegistry::InRange(KindOf(cell.code), check.value)) {
                entryRanges = AcceptedValuesLine(row, cell.code, cursor.column);
            }
            return;
        }
    }
    cell.SetOperand(text);
    cell.number = static_cast<std::int16_t>(check.value);
    // Some parameters clear another cell's operand; CheckFunctionParameter names that column.
    if (check.clearColumn >= 0) {
        row[check.clearColumn].SetOperand({});
    }
    // A table size is only noted here. CreateDataTable builds the rows once every check has
    // passed.
    if (check.tableRows > 0) {
        makeTable = true;
        tableRows = check.tableRows;
    }
}

bool LadderEditor::CreateDataTable() {
    // A table is built only for a COD cell with a positive table size.
    if (!HasCursor() || tableRows <= 0 || KindOf(CursorCell().code) != Kind::COD) {
        return false;
    }
    LadderProgram& program = Program();
    const int r = doc.selection.cursor.row;
    int width = 0;
    int height = 2;
    GetBoxSize(CursorCell().code, width, height);
    // The table starts just below the box's last row, clamped to the ladder's end: a box of height
    // 3 on row 5 gives first = 8.
    const int first = std::min(r + std::max(height, 1), static_cast<int>(program.rowCount));
    int existing = 0;
    // The CODT rows already present are counted by their first cell.
    while (first + existing < program.rowCount &&
           KindOf(program.Row(first + existing)[0].code) == Kind::CODT) {
        ++existing;
    }
    // Re-confirming the size keeps the values already entered.
    if (existing == tableRows) {
        return true;
    }
    // Growing the table must leave at least one row free: with 10 rows left, growing by 10 or more
    // is refused and the old table stays.
    if (tableRows - existing >= LadderProgram::MaxRows - program.rowCount) {
        doc.UserInterface().MessageBox(std::string(TooManyRowsMessage));
        return false;
    }
    // The table's rows lie below the box's first row, where the cursor stays.
    const GridPoint cursor = doc.selection.cursor;
    MarkSelection(false);
    // The old table is replaced whole, so its values are lost whenever the size changes.
    program.DeleteRows(first, existing);
    InsertRowsOrRefuse(program, first, tableRows, doc.UserInterface());
    // Each cell gets the CODT code for its table row b and column j, and every cell carries the
    // table's size.
    for (int b = 0; b < tableRows; ++b) {
        LadderRow& row = program.Row(first + b);
        for (int j = 0; j < ColumnsPerRow; ++j) {
            row[j].code = CellCode(Kind::CODT, b, j);
            row[j].tableRows = tableRows;
        }
    }
    // RecountTables runs over the whole program, because the rows below the table have shifted.
    RecountTables(program);
    // The cursor returns to the box's first row, saved above.
    SelectCell(cursor);
    Modified();
    return true;
}

} // namespace velmora
