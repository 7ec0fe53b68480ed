// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/LadderProgram.h"

#include "platform/Gbk.h"

namespace velmora {

// All checks come before any change. Reaching MaxRows is refused: with 2598 rows, n = 2 gives 2 >=
// 2 and fails, while n = 1 succeeds. n = 0 succeeds and changes nothing.
LadderProgram::InsertResult LadderProgram::InsertRows(int at, int n) {
    if (at < 0 || n < 0 || at > rowCount) {
        return InsertResult::InvalidRange;
    }
    if (n >= MaxRows - rowCount) {
        return InsertResult::TooManyRows;
    }
    rowCount = static_cast<std::int16_t>(rowCount + n);
    // Copies run from the new last row upward so each source row and comment is read before a copy
    // lands on it.
    for (int i = rowCount - 1; i >= at + n; --i) {
        rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i - n)];
        rowComments[static_cast<std::size_t>(i)] = rowComments[static_cast<std::size_t>(i - n)];
    }
    // The opened rows get empty comments as well as empty cells.
    for (int i = at + n - 1; i >= at; --i) {
        rows[static_cast<std::size_t>(i)] = LadderRow{};
        rowComments[static_cast<std::size_t>(i)] = Comment{};
    }
    return InsertResult::Inserted;
}

// Bad ranges, including n = 0, are ignored. The last n slots are not cleared, so past the new end
// the rows and comment fields still hold what they had.
void LadderProgram::DeleteRows(int at, int n) {
    if (n <= 0 || at < 0 || n > rowCount - at) {
        return;
    }
    rowCount = static_cast<std::int16_t>(rowCount - n);
    for (int i = at; i < rowCount; ++i) {
        rows[static_cast<std::size_t>(i)] = rows[static_cast<std::size_t>(i + n)];
        rowComments[static_cast<std::size_t>(i)] = rowComments[static_cast<std::size_t>(i + n)];
    }
}

// Only the count is reset; rows and comments stay in place.
void LadderProgram::Clear() { rowCount = 0; }

std::string_view LadderProgram::CommentText(int row) const {
    const Comment& c = rowComments[static_cast<std::size_t>(row)];
    return FieldText(c.data(), CommentSize);
}

void LadderProgram::SetComment(int row, std::string_view gbk) {
    Comment& c = rowComments[static_cast<std::size_t>(row)];
    SetField(c.data(), CommentSize - 1, gbk);
    c[CommentSize - 1] = '\0';
}

} // namespace velmora
