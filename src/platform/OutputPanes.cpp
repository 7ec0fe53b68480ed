// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/OutputPanes.h"

#include <algorithm>
#include <cstdio>

namespace velmora {

namespace {

// Appends as much of text as the pane's limit allows, never splitting a character, as an edit
// control does when an insertion would pass its limit.
// Returns how many bytes of text went in.
std::size_t InsertAtEnd(OutputPanes::Pane& pane, const std::string& text) {
    std::size_t room = pane.textLimit - std::min(pane.textLimit, Utf8Length(pane.text));
    std::size_t end = 0;
    while (end < text.size()) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            if (room == 0) {
                break;
            }
            --room;
        }
        ++end;
    }
    pane.text.append(text, 0, end);
    return end;
}

// The width of the step column: four digits and two blanks.
constexpr std::size_t StepColumnWidth = 6;

std::string StepColumn(int step) {
    if (step < 0) {
        return std::string(StepColumnWidth, ' ');
    }
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d  ", step);
    return digits;
}
} // namespace

std::size_t Utf8Length(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

OutputPanes::OutputPanes() { output.visible = true; }

void OutputPanes::Changed() {
    if (onChange) {
        onChange();
    }
}

void OutputPanes::ClearOutput() {
    output.text.clear();
    output.links.clear();
    Changed();
}

void OutputPanes::AppendOutputLine(const std::string& text, int row, int column) {
    output.visible = true;
    const std::size_t before = output.text.size();
    const std::size_t added = InsertAtEnd(output, text + "\r\n");
    // The link goes to every line the text reaches, as far as the limit let it in.
    if (row >= 0 && added > 0) {
        const auto from = output.text.begin() + static_cast<std::ptrdiff_t>(before);
        const auto first = static_cast<std::size_t>(std::count(output.text.begin(), from, '\n'));
        // A line break at the very end starts no line of this text.
        const auto last =
            first + static_cast<std::size_t>(std::count(from, output.text.end() - 1, '\n'));
        if (output.links.size() <= last) {
            output.links.resize(last + 1);
        }
        std::fill(output.links.begin() + static_cast<std::ptrdiff_t>(first),
                  output.links.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                  LineLink{row, column, -1});
    }
    Changed();
}

void OutputPanes::SetOutputText(const std::string& text) {
    output.text.clear();
    output.links.clear();
    InsertAtEnd(output, text);
    Changed();
}

void OutputPanes::ShowInstructionList(const std::vector<ListedLine>& lines) {
    instructionList.visible = true;
    ReplaceInstructionList(lines);
}

void OutputPanes::SetInstructionList(const std::vector<ListedLine>& lines) {
    ReplaceInstructionList(lines);
}

void OutputPanes::ClearInstructionList() {
    instructionList.text.clear();
    instructionList.links.clear();
    Changed();
}

void OutputPanes::ReplaceInstructionList(const std::vector<ListedLine>& lines) {
    instructionList.text.clear();
    instructionList.links.clear();
    instructionList.links.reserve(lines.size());
    std::string all;
    for (const ListedLine& line : lines) {
        all += StepColumn(line.link.step);
        all += line.text;
        all += "\r\n";
        instructionList.links.push_back(line.link);
    }
    InsertInstructionText(all);
    Changed();
}

void OutputPanes::AppendInstructionText(const std::string& text) {
    instructionList.visible = true;
    InsertInstructionText(text);
    Changed();
}

void OutputPanes::InsertInstructionText(const std::string& text) {
    // The limit grows to the whole resulting text, so a long listing is never cut short.
    const std::size_t length = Utf8Length(instructionList.text) + Utf8Length(text) + 2;
    if (length > instructionList.textLimit) {
        instructionList.textLimit = length;
    }
    InsertAtEnd(instructionList, text + "\r\n");
}

void OutputPanes::CloseInstructionPane() {
    instructionList.text.clear();
    instructionList.links.clear();
    instructionList.visible = false;
    Changed();
}

void OutputPanes::SetOutputVisible(bool visible) {
    output.visible = visible;
    Changed();
}

void OutputPanes::SetInstructionVisible(bool visible) {
    instructionList.visible = visible;
    Changed();
}

} // namespace velmora
