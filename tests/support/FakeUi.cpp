// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeUi.h"

namespace velmora::testing {

namespace {

// Shared body of every data dialog: the script records the incoming data in its requests and
// returns the next answer. The call line gets " -> Cancel" when the queue is empty or holds an
// empty answer. On a real answer, data is replaced and the dialog reports OK; on Cancel, data is
// left untouched.
template <class T>
bool Reply(FakeUi& ui, FakeUi::Scripted<T>& script, T& data, const std::string& line) {
    std::optional<T> a = script.Next(data);
    // The line was built by the caller from the data before any change, so it shows what the
    // dialog opened with, not the scripted reply.
    ui.calls.push_back(line + (a ? "" : " -> Cancel"));
    if (!a) {
        return false;
    }
    data = std::move(*a);
    return true;
}

} // namespace

void FakeUi::MessageBox(const std::string& text) { calls.push_back("MessageBox: " + text); }

// Answers are used front first, in the order Script added them; a question with none left is
// recorded and answered Cancel.
Ui::Answer FakeUi::AskYesNoCancel(const std::string& text) {
    calls.push_back("Ask: " + text);
    if (answers.empty()) {
        return Answer::Cancel;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

// The request is kept even when cancelled. An exhausted queue and a scripted empty answer both
// cancel.
std::optional<std::string> FakeUi::FileDialog(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    std::optional<std::string> a;
    if (!fileAnswers.empty()) {
        a = fileAnswers.front();
        fileAnswers.pop_front();
    }
    // For example, a save request with filter "*.lad", initial name "x" and scripted answer
    // "out.lad" records "SaveDialog: *.lad x -> out.lad".
    calls.push_back(std::string(request.save ? "SaveDialog: " : "OpenDialog: ") + request.filter +
                    " " + request.initialFileName + (a ? " -> " + *a : " -> Cancel"));
    return a;
}

bool FakeUi::ItemSetDialog(ItemSetData& data) {
    return Reply(*this, itemSet, data,
                 "ItemSetDialog: " + std::to_string(data.elementCode) + " " + data.address);
}

// The recorded line carries no field values for this dialog.
bool FakeUi::FuncDialog(FuncData& data) { return Reply(*this, func, data, "FuncDialog:"); }

bool FakeUi::NoteDialog(NoteData& data) {
    return Reply(*this, note, data, "NoteDialog: " + data.title + " " + data.comment);
}

bool FakeUi::InsertLineDialog(InsertLineData& data) {
    return Reply(*this, insertLine, data, "InsertLineDialog: " + std::to_string(data.count));
}

bool FakeUi::LadInfoDialog(LadInfoData& data) {
    return Reply(*this, ladInfo, data,
                 "LadInfoDialog: " + data.version + "|" + data.machine + "|" + data.modifier);
}

bool FakeUi::SelMulRowDialog(SelMulRowData& data) {
    return Reply(*this, selMulRow, data,
                 "SelMulRowDialog: " + std::to_string(data.startRow) + " " +
                     std::to_string(data.endRow));
}

bool FakeUi::GotoLineDialog(GotoLineData& data) {
    return Reply(*this, gotoLine, data, "GotoLineDialog: " + std::to_string(data.row));
}

} // namespace velmora::testing
