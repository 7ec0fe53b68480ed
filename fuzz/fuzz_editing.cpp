// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Editing sessions driven by the input: cursor moves and selections (also outside the ladder),
// elements and boxes of every kind, typed operands and parameters, rows, the clipboard, undo and
// redo, search and replace, and both kinds of comments. Every dialog is answered from the input
// too. After each step the model must still be well-formed; every few steps the ladder is
// converted. Taking back every step and then doing them all again gives back the ladder's bytes.

#include "FuzzInput.h"
#include "document/CVelmoraDoc.h"
#include "document/LadderFile.h"
#include "editor/EditorView.h"
#include "editor/FindReplace.h"
#include "editor/GridEditor.h"
#include "editor/LadderClipboard.h"
#include "editor/LadderEditor.h"
#include "editor/UnDoList.h"
#include "model/ElementCatalogue.h"
#include "model/LadderInfo.h"
#include "platform/OutputPanes.h"
#include "platform/Ui.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace velmora;
using namespace velmora::fuzzing;

// Operands a user would type, so that the checks behind the first one are reached often.
constexpr std::array<const char*, 24> Typical = {
    "X0.0",   "X5.3", "Y1.2",   "R10.1", "R255.0", "G63.7", "F0.0", "K3.0",
    "K6.1",   "A0.0", "D100",   "D0010", "1",      "0",     "100",  "1000",
    "123456", "-1",   "X999.9", "Y-1.5", "R0",     "T10",   "C5",   "2000"};

// In about 160 of 256 cases this is a typical operand; for example, a byte of 30 gives Typical[6],
// "F0.0". Otherwise it is raw text of up to max bytes.
std::string Address(Bytes& in, std::size_t max) {
    const std::uint8_t how = in.Next();
    if (how < 160) {
        return Typical[how % Typical.size()];
    }
    return in.Text(max);
}

// Answers every dialog and question from the input; an exhausted input cancels.
class ScriptedUi : public Ui {
public:
    // Keeps a reference, so the input must outlive this object.
    explicit ScriptedUi(Bytes& in) : in(in) {}

    void MessageBox(const std::string&) override {}
    // Every question uses one byte, which picks Yes, No or Cancel modulo 3.
    Answer AskYesNoCancel(const std::string&) override {
        switch (in.Next() % 3) {
        case 0:
            return Answer::Yes;
        case 1:
            return Answer::No;
        default:
            return Answer::Cancel;
        }
    }
    // The address length is 32 when the next byte is below 16, which happens in 1 case of 16.
    bool ItemSetDialog(ItemSetData& data) override {
        if (Cancelled()) {
            return false;
        }
        // A real field holds AddressSize bytes; sometimes hand over more than that.
        data.address = Address(in, in.Next() < 16 ? 32 : ItemSetData::AddressSize);
        return true;
    }
    // Below 200, the name and result code match a real function (kind shifted into the high byte);
    // otherwise both are arbitrary, so unknown names reach the editor.
    bool FuncDialog(FuncData& data) override {
        if (Cancelled()) {
            return false;
        }
        const std::uint8_t how = in.Next();
        if (how < 200) {
            const FunctionInfo& f = FunctionTable[how % FunctionCount];
            data.name = std::string(f.mnemonic);
            data.resultCode = static_cast<std::uint16_t>(f.kind << 8);
        } else {
            data.name = in.Text(8);
            data.resultCode = static_cast<std::uint16_t>(in.Word());
        }
        return true;
    }
    bool NoteDialog(NoteData& data) override {
        if (Cancelled()) {
            return false;
        }
        data.comment = in.Text(80);
        return true;
    }
    // Counts: below 200 gives 1 to 8; below 240 gives a word modulo 1001 (a word of 5000 gives
    // 996); otherwise a word times a byte, up to 65535 × 255.
    bool InsertLineDialog(InsertLineData& data) override {
        if (Cancelled()) {
            return false;
        }
        const std::uint8_t how = in.Next();
        data.count = how < 200   ? 1U + how % 8
                     : how < 240 ? static_cast<std::uint16_t>(in.Word()) % 1001U
                                 : static_cast<unsigned>(static_cast<std::uint16_t>(in.Word())) *
                                       static_cast<unsigned>(in.Next());
        return true;
    }
    // Always answered as cancelled, so the ladder information is never changed.
    bool LadInfoDialog(LadInfoData&) override { return false; }
    // Start and end are drawn separately, so they can be reversed or outside the ladder.
    bool SelMulRowDialog(SelMulRowData& data) override {
        if (Cancelled()) {
            return false;
        }
        data.startRow = Row();
        data.endRow = Row();
        return true;
    }
    bool GotoLineDialog(GotoLineData& data) override {
        if (Cancelled()) {
            return false;
        }
        data.row = Row();
        return true;
    }

private:
    // Consumes a byte only when input remains; with that byte, 1 answer in 8 cancels.
    bool Cancelled() { return in.Empty() || in.Next() % 8 == 0; }
    int Row() {
        const std::uint8_t how = in.Next();
        // Below 200, the row is how % 40 − 2, which is −2 to 37 and so covers rows before and
        // beyond a short ladder; otherwise it is any word.
        return how < 200 ? how % 40 - 2 : in.Word();
    }

    Bytes& in;
};

// A window that scrolls wherever it is told.
class FollowingView : public EditorView {
public:
    // Reports the last position given to ScrollTo, so cursor moves see where the editor scrolled.
    LogicalPoint ScrollPosition() const override { return scroll; }
    void ScrollTo(LogicalPoint position) override { scroll = position; }
    LogicalPoint scroll{};
};

// Traps so the fuzzer records the input as a crash after the message is printed.
void Fail(const char* what, int row) {
    std::fprintf(stderr, "invariant broken: %s (row %d)\n", what, row);
    __builtin_trap();
}

// Each operand must hold a NUL within its OperandSize bytes; otherwise later string reads would
// run past the field.
void CheckCells(const LadderCell* cells, std::size_t n, int row) {
    for (std::size_t i = 0; i < n; ++i) {
        if (std::memchr(cells[i].operand.data(), 0, LadderCell::OperandSize) == nullptr) {
            Fail("operand without NUL", row);
        }
    }
}

// Checks the row count, every row comment and cell up to rowCount, and the clipboard. Row −1 in
// the message marks the clipboard.
void CheckInvariants(const LadderProgram& program, const LadderClipboard& clipboard) {
    if (program.rowCount < 0 || program.rowCount > LadderProgram::MaxRows) {
        Fail("row count out of range", program.rowCount);
    }
    for (int r = 0; r < program.rowCount; ++r) {
        const auto& comment = program.rowComments[static_cast<std::size_t>(r)];
        if (std::memchr(comment.data(), 0, comment.size()) == nullptr) {
            Fail("row comment without NUL", r);
        }
        CheckCells(program.Row(r).cells.data(), ColumnsPerRow, r);
    }
    for (const auto& comment : clipboard.comments) {
        if (std::memchr(comment.data(), 0, comment.size()) == nullptr) {
            Fail("clipboard comment without NUL", -1);
        }
    }
    CheckCells(clipboard.cells.data(), clipboard.cells.size(), -1);
}

// The ladder as a save writes it: header, rows and every comment field.
std::string LadderBytes(const LadderProgram& program) {
    // Uses a fixed time of 0 and a quiet pane, so two writes of the same ladder give the same
    // bytes.
    LadderInfo info;
    OutputPanes quiet;
    return WriteLadder(program, info, quiet, 0) + WriteRowCommentRecords(program, quiet);
}

// Column how % 10 − 1 runs from −1 to 8. The row runs from −1 to rowCount, one step outside each
// end, or is 0 when there are no rows. In 56 cases of 256 both are arbitrary words.
GridPoint AnyCell(Bytes& in, int rowCount) {
    const std::uint8_t how = in.Next();
    if (how < 200) {
        return {how % 10 - 1, rowCount == 0 ? 0 : in.Next() % (rowCount + 2) - 1};
    }
    return {in.Word(), in.Word()};
}

LogicalPoint AnyPoint(Bytes& in) {
    const std::uint8_t how = in.Next();
    if (how < 200) {
        // x runs from LeftRail − 40 to LeftRail + 725 in steps of 3, and y from Top + 20 down to
        // Top − 1000, so clicks land on, beside and above the grid.
        return {Grid::LeftRail + in.Next() * 3 - 40, Grid::Top - in.Next() * 4 + 20};
    }
    return {in.Word() * 1000, in.Word() * 1000};
}

// In 240 cases of 256 this is a real element or one of the editor's pseudo-codes for deleting and
// drawing vertical lines; otherwise it is any 16-bit value.
int AnyElement(Bytes& in) {
    static constexpr std::array<int, 9> kinds = {LadderEditor::DeleteNode,
                                                 Element::Line,
                                                 Element::ClosedContact,
                                                 Element::OpenContact,
                                                 Element::Coil,
                                                 Element::InvertedCoil,
                                                 LadderEditor::VerticalLine,
                                                 LadderEditor::DeleteVerticalLine,
                                                 Element::Empty};
    const std::uint8_t how = in.Next();
    if (how < 240) {
        return kinds[how % kinds.size()];
    }
    return static_cast<std::uint16_t>(in.Word());
}

// Mostly a real function kind in the high byte, sometimes an unknown kind there, and sometimes any
// 16-bit code.
int AnyFunction(Bytes& in) {
    const std::uint8_t how = in.Next();
    if (how < 220) {
        return FunctionTable[how % FunctionCount].kind << 8;
    }
    if (how < 240) {
        return in.Next() << 8;
    }
    return static_cast<std::uint16_t>(in.Word());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    // Shared by every replace dialog of a process; each input starts a fresh process.
    ReplaceDialogLogic::findNextFailed = false;
    ReplaceDialogLogic::replaceFailed = false;
    ScriptedUi ui(in);
    OutputPanes panes;
    auto doc = std::make_unique<CVelmoraDoc>(panes, ui);
    // The session starts with 1 to 12 empty rows, checked once before any edit.
    doc->program.InsertRows(0, 1 + in.Next() % 12);
    doc->compiler.PreCheck(doc->program);
    UnDoList undo;
    LadderClipboard clipboard;
    GridEditor grid(*doc);
    FollowingView view;
    // The callback does nothing; the checks below read the document directly.
    LadderEditor editor(EditTarget{*doc, undo, [] {}}, clipboard, grid, view);
    ReplaceDialogLogic replace;
    LadderProgram& program = doc->program;

    for (int step = 0; !in.Empty() && step < 400; ++step) {
        // Cases 0 to 30 are edits; 31 falls to the default, which runs the pre-check again.
        switch (in.Next() % 32) {
        case 0:
            editor.SelectCell(AnyCell(in, program.rowCount));
            break;
        case 1: {
            const GridPoint anchor = AnyCell(in, program.rowCount);
            const GridPoint cursor = AnyCell(in, program.rowCount);
            // The old selection is unmarked before its ends change, so marks are not left on cells
            // the new selection does not cover.
            editor.MarkSelection(false);
            doc->selection.anchor = anchor;
            doc->selection.cursor = cursor;
            editor.MarkSelection(true);
            break;
        }
        case 2:
            grid.MoveCursor(static_cast<MoveKey>(in.Next() % 10), view.scroll);
            break;
        case 3: {
            grid.LeftButtonDown(AnyPoint(in));
            grid.DragTo(AnyPoint(in));
            grid.LeftButtonUp(AnyPoint(in));
            break;
        }
        case 4:
            grid.RightButtonDown(AnyPoint(in));
            (void)grid.DoubleClick(AnyPoint(in));
            break;
        case 5:
        case 6:
            editor.PlaceElement(AnyElement(in));
            break;
        case 7:
            editor.PlaceFunction(AnyFunction(in));
            break;
        case 8:
            editor.PlaceFunctionFromPicker();
            break;
        case 9:
            editor.EnterFunctionParameter();
            break;
        case 10:
            editor.EditCursorCell();
            break;
        case 11:
            editor.EnterBasicOperand();
            break;
        case 12: {
            const GridPoint cell = AnyCell(in, program.rowCount);
            editor.DeleteFunctionBox(cell.column, cell.row, in.Next() & 1);
            break;
        }
        case 13:
            editor.OnInsertRows();
            break;
        case 14:
            editor.OnDeleteRows();
            break;
        case 15:
            editor.CopySelection();
            break;
        case 16:
            editor.CutSelection();
            break;
        case 17:
            editor.PasteClipboard();
            break;
        case 18:
            editor.SelectRows();
            break;
        case 19:
        case 20:
            editor.Undo();
            break;
        case 21: {
            const std::string find = Address(in, 10);
            const std::string replacement = Address(in, 10);
            const std::uint8_t how = in.Next();
            // The flags come from one byte: bit 0, then (how >> 1) % 6 − 1, which gives −1 to 4,
            // then bit 7.
            editor.SearchOperand(find, how & 1, replacement, (how >> 1) % 6 - 1, how & 0x80);
            break;
        }
        case 22: {
            FindDialogData find;
            find.text = Address(in, 8);
            find.direction = in.Next() % 3;
            FindOperand(editor, find, ui);
            break;
        }
        case 23: {
            replace.findText = Address(in, 8);
            replace.replacementText = Address(in, 8);
            switch (in.Next() % 3) {
            case 0:
                replace.FindNext(editor, ui);
                break;
            case 1:
                replace.Replace(editor, ui);
                break;
            default:
                replace.ReplaceAll(editor, ui);
                break;
            }
            break;
        }
        case 24:
            editor.GoToLine();
            break;
        case 25: {
            // In 230 cases of 256 the row is −1 to rowCount; otherwise it is any word.
            const int row = in.Next() < 230 ? in.Next() % (program.rowCount + 2) - 1 : in.Word();
            editor.EndCommentEdit(row, in.Text(40));
            break;
        }
        case 26:
            editor.EditSymbolComment();
            break;
        case 27:
            editor.CheckOutputAddress(in.Text(10));
            break;
        case 28:
            editor.CreateDataTable();
            break;
        case 29:
            editor.Redo();
            break;
        case 30: {
            // Steps undone earlier stay ready to be redone after the ones undone here.
            const std::string before = LadderBytes(program);
            // The number of redo steps already waiting; the redo loop stops there, so steps undone
            // before this case stay undone.
            const int redoBefore = undo.RedoAvailable();
            while (editor.CanUndo()) {
                editor.Undo();
                CheckInvariants(program, clipboard);
            }
            while (undo.RedoAvailable() > redoBefore) {
                editor.Redo();
                CheckInvariants(program, clipboard);
            }
            // After undoing everything and redoing to the same point, the saved bytes must match
            // those from before.
            if (LadderBytes(program) != before) {
                Fail("undoing every step and redoing them changed the ladder", program.rowCount);
            }
            break;
        }
        default:
            doc->compiler.PreCheck(doc->program);
            break;
        }
        CheckInvariants(program, clipboard);
        (void)grid.TakeUpdate();
        // Whatever the edits, a document that calls itself converted holds the code of the
        // ladder as it stands.
        if (doc->IsConverted()) {
            // A separate compiler converts the current ladder; it must agree on both the code and
            // the instruction text with the document that claims to be converted.
            static LadderCompiler fresh;
            if (fresh.Convert(doc->program) != ConvertResult::Converted ||
                fresh.BinaryCode() != doc->compiler.BinaryCode() ||
                fresh.InstructionText() != doc->compiler.InstructionText()) {
                std::abort();
            }
        }
        // Every eighth step converts the document the way the menu command does.
        if (step % 8 == 7) {
            doc->OnConvert();
            CheckInvariants(program, clipboard);
        }
    }
    // A last conversion of whatever the session left, then a final check.
    doc->compiler.Convert(doc->program);
    CheckInvariants(program, clipboard);
    return 0;
}
