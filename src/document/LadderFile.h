// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class LadderProgram;
class OutputPanes;
class Ui;
struct LadderInfo;

// The ladder file: a 108-byte header, one record per row, optionally trailing comment records.
// Integers are little-endian; text is GBK in fixed-width fields.
namespace LadderFileLayout {
constexpr std::size_t HeaderSize = 108;
constexpr std::size_t CellRecordSize = 13;
constexpr std::size_t CommentBytes = 20;
constexpr std::size_t RowRecordSize = 8 * CellRecordSize + CommentBytes; // 124
// The "CON" variant has 26 bytes before the coil column's record and no comment.
constexpr std::size_t ConSkippedBytes = 26;
constexpr std::size_t ConRowRecordSize = 8 * CellRecordSize + ConSkippedBytes; // 130
constexpr std::size_t DateOffset = 83;
constexpr std::uint16_t RowCommentMarker = 0x14EA;
// A trailing comment record: marker, row, length and at most a comment field's bytes.
constexpr std::size_t CommentRecordMaxSize = 2 + 4 + 2 + CommentBytes;
constexpr std::size_t MaxRows = 2600;
} // namespace LadderFileLayout

// The largest a ladder file can usefully be: the header, the most rows in the larger of the
// layouts and a comment record for each row. Readers read no further.
inline constexpr std::size_t MaxLadderFileBytes =
    LadderFileLayout::HeaderSize +
    LadderFileLayout::MaxRows *
        std::max(LadderFileLayout::ConRowRecordSize,
                 LadderFileLayout::RowRecordSize + LadderFileLayout::CommentRecordMaxSize);

// Whether a file is read in the "CON" row layout: its name, upper-cased, ends in CON.
bool IsConFileName(std::string_view fileName);

enum class LadderLayout { Standard, Con };
LadderLayout LayoutForFileName(std::string_view fileName);

// The refusal shown when a ladder file is not understood.
inline constexpr std::string_view LadderOpenFailed = CORE_TEXT("无法打开梯形图文件!");

struct LadderFormatError {
    std::string reason; // why the bytes are not a ladder, in English
};

// Reads a ladder file's bytes into program and info, replacing what program held. Shows
// nothing and trusts nothing: a row count out of range, or fewer bytes than the header and rows
// need, is a format error, which leaves program without rows and info untouched. An empty file
// gives a ladder without rows.
std::optional<LadderFormatError> ParseLadder(std::string_view bytes, LadderLayout layout,
                                             LadderProgram& program, LadderInfo& info);

// Stamps info's date with the local time now and returns the file's header and row records.
std::string WriteLadder(const LadderProgram& program, LadderInfo& info, OutputPanes& panes,
                        std::time_t now = std::time(nullptr));

// The trailing records: one per non-empty comment field of all MaxRows fields.
std::string WriteRowCommentRecords(const LadderProgram& program, OutputPanes& panes);

// Gives the boxes that older files keep in a single row their full height. At the row limit a
// box stays single-row (the refusal is shown once) and nothing below it is overwritten.
void ExpandBoxes(LadderProgram& program, Ui& ui);

} // namespace velmora
