// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/UnDoList.h"

#include "document/CVelmoraDoc.h"
#include "document/RowInsertion.h"
#include "document/SymbolComments.h"
#include "editor/LadderStructure.h"
#include "model/ElementCatalogue.h"

#include <algorithm>

namespace velmora {

namespace {

bool HoldsCell(const LadderProgram& program, int column, int row) {
    // Rows are checked against rowCount, so cells past the ladder's end do not count.
    return column >= 0 && column < ColumnsPerRow && row >= 0 && row < program.rowCount;
}

} // namespace

UnDoList::UndoRecord& UnDoList::Begin(StepKind kind, int column, int row) {
    // The redo list is set aside, not dropped, so Withdraw can bring it back; a new step otherwise
    // ends every redo.
    redoBeforeNewest = std::move(redo);
    redo.clear();
    // records is a ring of Capacity slots and next is the slot the next step is written to.
    UndoRecord& record = records[static_cast<std::size_t>(next)];
    // The slot is reset, so nothing of an overwritten older step survives.
    record = UndoRecord{};
    record.kind = kind;
    record.column = column;
    record.row = row;
    return record;
}

void UnDoList::Advance() {
    // A step counts only once Advance moves next past it; once the ring is full the oldest step is
    // overwritten.
    next = (next + 1) % Capacity;
    const bool grew = available < Capacity;
    if (grew) {
        ++available;
    }
    // Listeners hear when the undo count grew or when the new step just emptied a redo list.
    if ((grew || !redoBeforeNewest.empty()) && onAvailableChanged) {
        onAvailableChanged();
    }
}

// Push is used by redo; unlike Advance it keeps the redo list and leaves notifying to the caller.
void UnDoList::Push(UndoRecord record) {
    records[static_cast<std::size_t>(next)] = std::move(record);
    next = (next + 1) % Capacity;
    available = std::min(available + 1, Capacity);
}

// Callers check that available is above 0 first; next steps back to the newest slot, which is then
// emptied.
UnDoList::UndoRecord UnDoList::PopNewest() {
    --available;
    next = (next + Capacity - 1) % Capacity;
    UndoRecord record = std::move(records[static_cast<std::size_t>(next)]);
    records[static_cast<std::size_t>(next)] = UndoRecord{};
    return record;
}

void UnDoList::Notify(int availableBefore, int redoBefore) {
    // Listeners hear only when the undo count or the redo count actually changed.
    if ((available != availableBefore || RedoAvailable() != redoBefore) && onAvailableChanged) {
        onAvailableChanged();
    }
}

void UnDoList::SaveRows(UndoRecord& record, int row, int n) {
    const LadderProgram& program = doc->program;
    // Cells are kept row by row, ColumnsPerRow per row, with one comment per row, the layout
    // RestoreRows reads.
    record.count = static_cast<std::uint16_t>(n);
    record.cells.reserve(static_cast<std::size_t>(n) * ColumnsPerRow);
    for (int i = row; i < row + n; ++i) {
        record.comments.push_back(program.rowComments[static_cast<std::size_t>(i)]);
        for (LadderCell cell : program.Row(i).cells) {
            // Restored rows come back highlighted, as the selection that spans them.
            cell.selected = 1;
            record.cells.push_back(cell);
        }
    }
}

void UnDoList::RecordCell(int column, int row) {
    // A step is recorded only for a cell inside the ladder, holding that cell's old contents.
    if (!doc || !HoldsCell(doc->program, column, row)) {
        return;
    }
    UndoRecord& record = Begin(CellStep, column, row);
    record.cells.push_back(doc->program.Row(row)[column]);
    Advance();
}

void UnDoList::RecordDeletedRows(int column, int row, int n) {
    // The check is written as n > rowCount - row so that row + n is never computed past the end.
    if (!doc || n <= 0 || row < 0 || n > doc->program.rowCount - row) {
        return;
    }
    SaveRows(Begin(RowsDeleted, column, row), row, n);
    Advance();
}

void UnDoList::RecordInsertedRows(int column, int row, int n) {
    if (!doc || n <= 0) {
        return;
    }
    // Only the count is kept: taking the step back deletes these rows by count.
    Begin(RowsInserted, column, row).inserted = static_cast<std::uint16_t>(n);
    Advance();
}

void UnDoList::RecordReplacedRows(int column, int row, int k, int n) {
    // The k rows about to be replaced are saved, and n records how many rows take their place.
    if (!doc || k < 0 || row < 0 || k > doc->program.rowCount - row) {
        return;
    }
    UndoRecord& record = Begin(RowsReplaced, column, row);
    SaveRows(record, row, k);
    record.inserted = static_cast<std::uint16_t>(std::max(n, 0));
    Advance();
}

void UnDoList::RecordRowComment(int row) {
    if (!doc || row < 0 || row >= doc->program.rowCount) {
        return;
    }
    // A row comment step is placed at the coil column of its row.
    UndoRecord& record = Begin(RowCommentStep, CoilColumn, row);
    record.comments.push_back(doc->program.rowComments[static_cast<std::size_t>(row)]);
    Advance();
}

void UnDoList::RecordSymbolComment(int column, int row, std::string oldText) {
    if (!doc) {
        return;
    }
    // The caller passes the old text, since the symbol comment is not read here.
    Begin(SymbolCommentStep, column, row).text = std::move(oldText);
    Advance();
}

UnDoList::Undone UnDoList::UndoStep() {
    if (!doc || available == 0) {
        return {};
    }
    const int availableBefore = available;
    const int redoBefore = RedoAvailable();
    // After an undo the set-aside redo list no longer fits, so Withdraw cannot bring it back.
    redoBeforeNewest.clear();
    UndoRecord record = PopNewest();
    UndoRecord inverse;
    const Undone result = Apply(record, inverse);
    // A step that could not be taken back gives no redo step; it is dropped from the ring all the
    // same.
    if (result.changed) {
        redo.push_back(std::move(inverse));
    }
    Notify(availableBefore, redoBefore);
    return result;
}

UnDoList::Undone UnDoList::RedoStep() {
    if (!doc || redo.empty()) {
        return {};
    }
    const int availableBefore = available;
    const int redoBefore = RedoAvailable();
    redoBeforeNewest.clear();
    UndoRecord record = std::move(redo.back());
    redo.pop_back();
    UndoRecord inverse;
    const Undone result = Apply(record, inverse);
    if (result.changed) {
        // The inverse goes back into the ring as an undo step without ending the other redo steps.
        Push(std::move(inverse));
    }
    Notify(availableBefore, redoBefore);
    return result;
}

// Takes back the newest step without making it redoable and brings back the redo list it cleared,
// as if the step had never been recorded.
void UnDoList::Withdraw() {
    if (!doc || available == 0) {
        return;
    }
    const int availableBefore = available;
    const int redoBefore = RedoAvailable();
    UndoRecord record = PopNewest();
    UndoRecord inverse;
    Apply(record, inverse);
    redo = std::move(redoBeforeNewest);
    redoBeforeNewest.clear();
    Notify(availableBefore, redoBefore);
}

UnDoList::Undone UnDoList::Apply(UndoRecord& record, UndoRecord& inverse) {
    // The inverse is built from the ladder as it is before TakeBack changes it, so it undoes
    // exactly what this step does.
    LadderProgram& program = doc->program;
    const int rowsBefore = program.rowCount;
    inverse.kind = record.kind;
    inverse.column = record.column;
    inverse.row = record.row;
    // How many rows the ladder gains when the record is taken back.
    int growth = 0;
    switch (record.kind) {
    case CellStep:
        if (HoldsCell(program, record.column, record.row)) {
            inverse.cells.push_back(program.Row(record.row)[record.column]);
        }
        break;
    case RowCommentStep:
        if (record.row >= 0 && record.row < program.rowCount) {
            inverse.comments.push_back(program.rowComments[static_cast<std::size_t>(record.row)]);
        }
        break;
    case SymbolCommentStep:
        // The symbol comment is read at the step's cell through a copy of the selection, leaving
        // the real one unchanged.
        try {
            EditorSelection at = doc->selection;
            at.cursor = {record.column, record.row};
            inverse.text = SymbolComment(*doc->symbolComments, program, at);
        } catch (const SymbolCommentError&) {
            // Then the step cannot be taken back either.
        }
        break;
    case RowsDeleted:
        // The rows put back are exactly what doing it again deletes.
        inverse.kind = RowsInserted;
        inverse.inserted = record.count;
        inverse.exactRows = true;
        growth = record.count;
        break;
    case RowsInserted:
    case RowsReplaced: {
        // Rows that taking back an insertion or replacement deletes are saved first; -1 means the
        // range no longer fits the ladder.
        const int deleted = RowsToDelete(record);
        if (deleted >= 0) {
            SaveRows(inverse, record.row, deleted);
            // Replacing 2 rows with 5 saves 2 and deletes 5, giving -3; an insertion saves none,
            // so its growth is minus the deleted count.
            growth = (record.kind == RowsReplaced ? record.count : 0) - deleted;
        }
        inverse.kind = record.kind == RowsInserted ? RowsDeleted : RowsReplaced;
        inverse.inserted = record.kind == RowsReplaced ? record.count : 0;
        inverse.exactRows = true;
        break;
    }
    default:
        break;
    }
    // When the ladder grows, the comments kept past its end that the new rows will overwrite are
    // saved with the inverse.
    if (growth > 0) {
        const auto first = program.rowComments.begin() + rowsBefore;
        inverse.fieldsPastEnd.assign(first,
                                     first + std::min(growth, LadderProgram::MaxRows - rowsBefore));
    }

    Undone result;
    if (TakeBack(record)) {
        result.position = {record.column, record.row};
        result.count = record.count;
        result.changed = true;
        // Comments saved by an earlier growth go back past the new end, cut to the room left
        // before MaxRows.
        const std::size_t room =
            static_cast<std::size_t>(LadderProgram::MaxRows - program.rowCount);
        std::copy_n(record.fieldsPastEnd.begin(), std::min(record.fieldsPastEnd.size(), room),
                    program.rowComments.begin() + program.rowCount);
    }
    // An emptied ladder gets one row back, and the inverse deletes one more row, so doing the step
    // again removes that row too.
    if (program.rowCount == 0 && InsertRowsOrRefuse(program, 0, 1, doc->UserInterface()) &&
        result.changed) {
        // Doing the step again also removes the row that stands in for an empty ladder.
        if (inverse.kind == RowsDeleted) {
            inverse.kind = RowsReplaced;
        }
        ++inverse.inserted;
    }
    // Row changes can join or split data-table runs, so table lengths and the number registry are
    // refreshed after every step.
    RecountTables(program);
    doc->compiler.Numbers().Rebuild(program);
    return result;
}

bool UnDoList::TakeBack(UndoRecord& record) {
    LadderProgram& program = doc->program;
    switch (record.kind) {
    case CellStep:
        if (!HoldsCell(program, record.column, record.row) || record.cells.size() != 1) {
            return false;
        }
        program.Row(record.row)[record.column] = record.cells.front();
        return true;
    case RowsDeleted:
        return RestoreRows(record);
    case RowsInserted:
        return DeleteInserted(record);
    case RowsReplaced: {
        // Both halves must fit before either is done, so a dropped step changes nothing.
        const int deleted = RowsToDelete(record);
        const int remaining = program.rowCount - deleted;
        // Deletion and restoration must fit together: the rows left plus those restored must stay
        // below MaxRows.
        if (deleted < 0 || remaining + record.count >= LadderProgram::MaxRows) {
            return false;
        }
        DeleteInserted(record);
        return RestoreRows(record);
    }
    case RowCommentStep:
        if (record.row < 0 || record.row >= program.rowCount || record.comments.size() != 1) {
            return false;
        }
        program.rowComments[static_cast<std::size_t>(record.row)] = record.comments.front();
        return true;
    case SymbolCommentStep:
        if (!HoldsCell(program, record.column, record.row)) {
            return false;
        }
        // SetSymbolComment works at the selection's cursor, so the cursor is moved to the step's
        // cell first.
        doc->selection.cursor = {record.column, record.row};
        return SetSymbolComment(*doc->symbolComments, program, doc->selection, record.text,
                                doc->Panes(), doc->UserInterface());
    default:
        return false;
    }
}

bool UnDoList::RestoreRows(UndoRecord& record) {
    LadderProgram& program = doc->program;
    const int n = record.count;
    // record.row may equal rowCount, which appends the rows after the last one.
    if (record.row < 0 || record.row > program.rowCount ||
        record.cells.size() != static_cast<std::size_t>(n) * ColumnsPerRow ||
        record.comments.size() != static_cast<std::size_t>(n)) {
        return false;
    }
    // A replacement that saved no rows restores nothing and still counts as done.
    if (n == 0) {
        return true;
    }
    if (!InsertRowsOrRefuse(program, record.row, n, doc->UserInterface())) {
        return false;
    }
    for (int i = 0; i < n; ++i) {
        LadderRow& row = program.Row(record.row + i);
        for (int c = 0; c < ColumnsPerRow; ++c) {
            row[c] = record.cells[static_cast<std::size_t>(i * ColumnsPerRow + c)];
        }
        program.rowComments[static_cast<std::size_t>(record.row + i)] =
            record.comments[static_cast<std::size_t>(i)];
    }
    return true;
}

int UnDoList::RowsToDelete(const UndoRecord& record) const {
    const LadderProgram& program = doc->program;
    // For a RowsInserted record, count is not set, so only inserted decides how many rows go.
    int n = record.inserted;
    if (record.row < 0 || n > program.rowCount - record.row) {
        return -1;
    }
    // A COD box inserted by this step had its data table made afterwards without a step of its
    // own: the table rows that directly follow the box go with it.
    if (n > 0 && !record.exactRows) {
        const LadderRow& last = program.Row(record.row + n - 1);
        const int f = FindFunctionColumn(last);
        // Example: one inserted row holding a COD box at row 7, followed by three table rows in
        // that column, gives 4.
        if (f >= 0 && KindOf(last[f].code) == Kind::COD) {
            while (record.row + n < program.rowCount &&
                   KindOf(program.Row(record.row + n)[f].code) == Kind::CODT) {
                ++n;
            }
        }
    }
    return n;
}

bool UnDoList::DeleteInserted(const UndoRecord& record) {
    const int n = RowsToDelete(record);
    if (n < 0) {
        return false;
    }
    doc->program.DeleteRows(record.row, n);
    return true;
}

} // namespace velmora
