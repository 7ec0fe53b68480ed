// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/FindReplace.h"

#include "editor/LadderEditor.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <charconv>
#include <string>

namespace velmora {

namespace {

// Width of the whole formatted number, point and any sign included: "1.2" has three characters and
// gets two zeros, while "123.4" already has five and gets none.
constexpr std::size_t NumberWidth = 5; // "%05.1f"

} // namespace

// Both flags start false, so the first find-next or replace of the process searches on from the
// selection.
bool ReplaceDialogLogic::findNextFailed = false;
bool ReplaceDialogLogic::replaceFailed = false;

// Only text of at least two characters is rewritten, and only when everything after its first
// character is digits, minus signs and points, with at least one point. "X12" and "AB.1" come back
// as typed.
std::string NormaliseAddress(std::string_view text) {
    if (text.size() < 2) {
        return std::string(text);
    }
    const std::string_view rest = text.substr(1);
    if (rest.find_first_not_of("-0123456789.") != std::string_view::npos ||
        rest.find('.') == std::string_view::npos) {
        return std::string(text);
    }
    // As atof reads it: the longest number at the front, 0 when there is none.
    double x = 0;
    // Text like "X." passes the check above but holds no number, so x stays 0 and the result is
    // "X000.0".
    if (std::from_chars(rest.data(), rest.data() + rest.size(), x).ec != std::errc{}) {
        x = 0;
    }
    char buffer[64];
    // Fixed notation with one decimal does not depend on the locale and rounds, so "X1.26" becomes
    // "X001.3".
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 1);
    std::string number(buffer, written.ptr);
    // Zeros go in after a minus sign, never before it.
    const std::size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
    if (number.size() < NumberWidth) {
        number.insert(sign, NumberWidth - number.size(), '0');
    }
    return text.front() + number;
}

FindResult FindOperand(LadderEditor& editor, const FindDialogData& data, Ui& ui) {
    const bool upward = data.direction == 1;
    if (editor.SearchOperand(data.text, upward, {}, LadderEditor::Find)) {
        return FindResult::Found;
    }
    if (editor.SearchFromEnd(data.text, upward)) {
        // Upward searches go on from the bottom, downward ones from the top.
        return upward ? FindResult::FoundFromBottom : FindResult::FoundFromTop;
    }
    ui.MessageBox(std::string(NotFoundMessage));
    return FindResult::NotFound;
}

std::string_view FindNote(FindResult result) {
    switch (result) {
    case FindResult::FoundFromTop:
        return FoundFromTopNote;
    case FindResult::FoundFromBottom:
        return FoundFromBottomNote;
    default:
        return {};
    }
}

std::string ReplacedAllReport(int count) {
    std::string report(ReplacedAllMessage);
    report += '\n';
    report += FillText(TextPattern::ReplacedCount, {std::to_string(count)});
    return report;
}

namespace {

// The flag passed in belongs to the pressed button. After a failed search it moves the selection
// to the first cell and asks for a restart, then clears itself, and it is set again on the next
// failure. Searches always go downward.
void SearchFromFlag(LadderEditor& editor, Ui& ui, bool& failed, std::string_view find,
                    std::string_view replacement, int mode) {
    bool restart = false;
    if (failed) {
        editor.SelectCell({0, 0});
        failed = false;
        restart = true;
    }
    if (!editor.SearchOperand(find, false, replacement, mode, restart)) {
        failed = true;
        ui.MessageBox(std::string(NotFoundMessage));
    }
}

} // namespace

void ReplaceDialogLogic::FindNext(LadderEditor& editor, Ui& ui) {
    SearchFromFlag(editor, ui, findNextFailed, findText, {}, LadderEditor::Find);
}

void ReplaceDialogLogic::Replace(LadderEditor& editor, Ui& ui) {
    SearchFromFlag(editor, ui, replaceFailed, findText, replacementText,
                   LadderEditor::ReplaceAndFind);
}

// ReplaceAllFirst starts the run and ReplaceAllNext continues it until a search finds nothing. The
// sum of LastReplaced is reported even when it is zero, and the failure flags are left untouched.
void ReplaceDialogLogic::ReplaceAll(LadderEditor& editor, Ui& ui) {
    int replaced = 0;
    if (editor.SearchOperand(findText, false, replacementText, LadderEditor::ReplaceAllFirst)) {
        replaced += editor.LastReplaced();
        while (
            editor.SearchOperand(findText, false, replacementText, LadderEditor::ReplaceAllNext)) {
            replaced += editor.LastReplaced();
        }
    }
    ui.MessageBox(ReplacedAllReport(replaced));
}

} // namespace velmora
