// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace velmora {

// The output pane and the instruction-list pane as plain state: texts with CR LF line breaks
// (UTF-8), visibility and text limits. The main window mirrors this state into its widgets.
class OutputPanes {
public:
    // The edit control's default limit, in characters; the output pane never raises it.
    static constexpr std::size_t DefaultTextLimit = 30000;

    // Where a pane line leads in the ladder: a 0-based row and, where known, the cell's column;
    // instruction-list lines also carry the step of their first code record. -1 for none.
    struct LineLink {
        int row = -1;
        int column = -1;
        int step = -1;
        bool operator==(const LineLink&) const = default;
    };

    struct Pane {
        std::string text;
        bool visible = false;
        std::size_t textLimit = DefaultTextLimit;
        // Indexed by line (lines end at LF); a line past the end leads nowhere.
        std::vector<LineLink> links;

        LineLink Link(std::size_t line) const {
            return line < links.size() ? links[line] : LineLink{};
        }
    };

    // One line of the instruction list with the code step and ladder cell it came from.
    struct ListedLine {
        std::string text;
        LineLink link;
    };

    OutputPanes();

    void ClearOutput();
    // A line that names a ladder row carries it, so the line can lead there; rows are never read
    // back from the text, which may be translated.
    void AppendOutputLine(const std::string& text, int row = -1, int column = -1);
    void SetOutputText(const std::string& text);
    // Replaces the instruction-list pane's text with these lines, each ended by CR LF and led by
    // its step number (blanks for a line without a step), and shows the pane.
    void ShowInstructionList(const std::vector<ListedLine>& lines);
    // Puts a listing in the pane as ShowInstructionList does, or empties the pane, without showing
    // or hiding it: the pane follows the document at hand.
    void SetInstructionList(const std::vector<ListedLine>& lines);
    void ClearInstructionList();
    void AppendInstructionText(const std::string& text);
    void CloseInstructionPane();

    // Toggle commands and a pane's close button.
    void SetOutputVisible(bool visible);
    void SetInstructionVisible(bool visible);

    const Pane& Output() const { return output; }
    const Pane& InstructionList() const { return instructionList; }

    // Called after every change, so a window can mirror the panes.
    std::function<void()> onChange;

private:
    void Changed();
    void ReplaceInstructionList(const std::vector<ListedLine>& lines);
    void InsertInstructionText(const std::string& text);

    Pane output;
    Pane instructionList;
};

// Number of characters (code points) in a UTF-8 text.
std::size_t Utf8Length(const std::string& text);

} // namespace velmora
