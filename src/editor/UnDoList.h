// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/EditorSelection.h"
#include "model/LadderCell.h"
#include "model/LadderProgram.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

class CVelmoraDoc;

// The last 50 editing steps of one document, newest first out, and the steps undo took back,
// ready to be done again. Every view of the document records into the same list, so a step
// always names positions of the ladder as it is now.
//
// Taking a step back keeps what it overwrites as a step of the same kinds, so that redoing it is
// taking that step back in turn, and undoing the redo takes the first step back again. A new
// step forgets what could be redone.
class UnDoList {
public:
    static constexpr int Capacity = 50;

    enum StepKind : std::int16_t {
        Unused = 0,
        CellStep = 1,
        RowsDeleted = 2,
        RowsInserted = 3,
        RowsReplaced = 4,
        RowCommentStep = 5,
        SymbolCommentStep = 6,
    };

    struct UndoRecord {
        std::int16_t kind = Unused;
        std::uint16_t count = 0;    // rows held in cells and comments
        std::uint16_t inserted = 0; // rows the step inserted
        std::int32_t column = 0;
        std::int32_t row = 0;
        std::vector<LadderProgram::Comment> comments; // row steps; the row-comment step
        std::string text;                             // the symbol-comment step
        std::vector<LadderCell> cells;                // one cell, or count * 8
        // The inserted rows are exactly `inserted`: a data table below them is not theirs. Only
        // a step an editing command recorded may have had its COD box's table made afterwards.
        bool exactRows = false;
        // The comment fields just past the ladder's end once the step is taken back, which rows
        // it deletes would otherwise leave holding the texts that moved there.
        std::vector<LadderProgram::Comment> fieldsPastEnd;
    };

    // What taking a step back (or doing it again) did.
    struct Undone {
        GridPoint position{-1, -1}; // (-1, -1) when nothing was taken back
        int count = 0;              // rows put back by a row step
        bool changed = false;       // whether the ladder or a comment changed
    };

    // Nothing is recorded before the list knows its document.
    void Attach(CVelmoraDoc& document) { doc = &document; }

    void RecordCell(int column, int row);
    void RecordDeletedRows(int column, int row, int n);
    void RecordInsertedRows(int column, int row, int n);
    // The k rows about to be deleted and the n rows that will be inserted in their place, as one
    // step.
    void RecordReplacedRows(int column, int row, int k, int n);
    void RecordRowComment(int row);
    void RecordSymbolComment(int column, int row, std::string oldText);

    // Takes back the newest step, which can then be redone. A step whose cells or rows are no
    // longer in the ladder is dropped without changing anything. Afterwards the ladder has at
    // least one row, its data tables are counted and the compiler's number registries match it.
    Undone UndoStep();
    // Does the step undo took back last again, as UndoStep would take back the step it keeps.
    Undone RedoStep();
    // Takes back the newest step as if it had never been recorded: an edit refused after its
    // step was recorded. What could be redone before that step can be redone again.
    void Withdraw();

    int Available() const { return available; }
    int RedoAvailable() const { return static_cast<int>(redo.size()); }

    // Called whenever the number of steps that can be undone or redone changes, so the undo and
    // redo commands can follow.
    std::function<void()> onAvailableChanged;

private:
    UndoRecord& Begin(StepKind kind, int column, int row);
    void Advance();
    // Puts a step on the ring without forgetting what can be redone.
    void Push(UndoRecord record);
    UndoRecord PopNewest();
    void Notify(int availableBefore, int redoBefore);
    // Takes the record back; when it changed the ladder, inverse holds the step that takes the
    // change back in turn.
    Undone Apply(UndoRecord& record, UndoRecord& inverse);
    bool TakeBack(UndoRecord& record);
    // How many rows taking back the record deletes: its inserted rows, with the data table that
    // was made after a COD box among them; -1 when they are no longer in the ladder.
    int RowsToDelete(const UndoRecord& record) const;
    bool DeleteInserted(const UndoRecord& record);
    bool RestoreRows(UndoRecord& record);
    void SaveRows(UndoRecord& record, int row, int n);

    std::array<UndoRecord, Capacity> records{};
    int next = 0;
    CVelmoraDoc* doc = nullptr;
    int available = 0;
    std::vector<UndoRecord> redo; // newest last
    // What could be redone before the newest step was recorded, for Withdraw.
    std::vector<UndoRecord> redoBeforeNewest;
};

} // namespace velmora
