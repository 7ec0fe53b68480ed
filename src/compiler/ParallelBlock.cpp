// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "model/ElementCatalogue.h"

#include <algorithm>

namespace velmora {

namespace {

// Segments end at column 6 at most: column 7 belongs to the coils.
constexpr int LastLogicColumn = CoilColumn - 1;

// A row profile holds 10000 per empty cell, 100 per filled cell and 1 per filled cell that is
// not a line.
constexpr int EmptyWeight = 10000;
// The weights keep three counts apart in one sum while a range holds fewer than 100 cells: sum /
// 10000 empty cells, (sum % 10000) / 100 filled cells, sum % 100 filled cells that are not lines.
// Example: empty, line, contact gives 10000 + 100 + 101 = 10201, read back as one empty, two
// filled, one not a line.
constexpr int FilledWeight = 100;

} // namespace

// --- the block ----------------------------------------------------------------------------

bool CompilerPipeline::ParallelBlock(int first, int last, int from, int to) {
    // Cut the block at its merge columns.
    if (!SplitColumns(first, last, from, to)) {
        // A block SplitColumns cannot cut (one row, a single column, no merge column, too many
        // boundaries or a refused link) is reported as incomplete at its first row.
        RecordError(ErrorCode::IncompleteNetwork, first);
        return false;
    }
    // Nested blocks rebuild the shared segments; this level keeps its own.
    SegmentCopy copy;
    // The segments are copied because a nested ParallelBlock call below runs SplitColumns again,
    // overwriting segments and segmentCount while this level still walks its own list.
    copy.count = segmentCount;
    copy.list = segments;
    // BranchEnd, CheckNotAllLines and NeedAndStk read these to know which rows the block being
    // walked spans.
    blockLast = last;
    blockFirst = first;

    // Segment by segment; a segment's columns are segment.start to e.
    for (int s = 0; s < copy.count; ++s) {
        // A reference into the copy: BranchEnd may move segment.start left, and the AND.STK
        // decision after the branches reads the moved start.
        ColumnSegment& segment = copy.list[static_cast<std::size_t>(s)];
        // Segments lie in column order, so once one starts at the coil column none of the rest
        // holds logic.
        if (segment.start >= CoilColumn) {
            return true;
        }
        const int e = std::min(segment.end, LastLogicColumn);

        // A series segment: the first segment opens the stack value with SeriesRow, a later one is
        // combined onto it by AndSeries; in the last one the first row must be filled and the rows
        // below empty.
        if (segment.parallel == 0) {
            const int s0 = segment.start;
            if (!CheckNotAllLines(first, s0, e)) {
                return false;
            }
            if (s == copy.count - 1 && !CheckOnlyFirstRow(first, last, s0, e)) {
                return false;
            }
            if (s == 0) {
                // A first segment with no filled cell ends the whole block at once with success.
                if (RowProfile(first, s0, e, false) == 0) {
                    return true;
                }
                if (!SeriesRow(first, s0, e, 0)) {
                    return false;
                }
            } else if (!AndSeries(first, s0, e)) {
                return false;
            }
            continue;
        }

        // Parallel segment, branch by branch; BranchEnd may move r down and segment.start left.
        int k = 0;
        // k counts the branches already handled, so OR.STK joins only from the second branch on;
        // cc keeps the last branch's contact count for the AND.STK decision after the loop.
        int cc = 0;
        int r = first;
        // BranchEnd gives the last row of the branch starting at r, moving r past empty rows; -1
        // means an error was found.
        int rEnd = BranchEnd(r, last, segment, false, s);
        if (rEnd == -1) {
            return false;
        }
        while (r <= rEnd) {
            const int s0 = segment.start;
            if (!CheckNotAllLines(r, s0, e)) {
                return false;
            }
            // A row with a link inside the segment opens a nested block; the rows below that also
            // carry a link are gathered up to r2, the first without one. Example: links on rows 2
            // and 3 but not 4 give ParallelBlock(2, 4, s0, e).
            if (LastLinkColumn(r, s0, e) != 0) {
                // The nested call overwrites blockFirst and blockLast with its own rows, so they
                // are saved here and put back after it.
                const BlockRows saved = SaveBlockRows();
                int r2 = r + 1;
                while (r2 <= rEnd && LastLinkColumn(r2, s0, e) != 0) {
                    ++r2;
                }
                if (!ParallelBlock(r, r2, s0, e)) {
                    return false;
                }
                RestoreBlockRows(saved);
                if (k > 0 && !EmitLine("OR.STK    ", last)) {
                    return false;
                }
                // The walk resumes from r2, and the nested block counts as a branch with contacts
                // so the AND.STK check below runs.
                r = r2;
                cc = 1;
            } else {
                // A branch without contacts emits nothing; a single contact goes through
                // BranchSeries, told by k > 0 whether it joins an earlier branch; a longer series
                // is built by SeriesRow and then ORed on.
                cc = CountContacts(r, s0, e);
                if (cc == 1) {
                    if (!BranchSeries(k > 0, r, s0, e)) {
                        return false;
                    }
                } else if (cc > 1) {
                    if (!SeriesRow(r, s0, e, 0)) {
                        return false;
                    }
                    if (k > 0 && !EmitLine("OR.STK", r)) {
                        return false;
                    }
                }
            }
            // Past the block's last row there is no further branch; otherwise BranchEnd, with
            // continuing set, returns r - 1 when the next row no longer belongs to this segment,
            // which ends the loop.
            ++r;
            if (r > last) {
                break;
            }
            rEnd = BranchEnd(r, last, segment, true, s);
            if (rEnd == -1) {
                return false;
            }
            ++k;
        }
        if (s > 0) {
            const ColumnSegment& leftmost = copy.list[0];
            // A second segment following a series first segment with no contact on the first row
            // has nothing to be ANDed onto, and is refused.
            if (s == 1 && leftmost.parallel == 0 &&
                CountContacts(first, leftmost.start, leftmost.end) == 0) {
                RecordError(ErrorCode::UnsupportedNetwork, first);
                return false;
            }
            // Only a segment not starting at column 0 whose last branch had contacts is
            // considered; NeedAndStk returns 1 to join, 0 to skip, -1 after recording an error.
            if (segment.start > 0 && cc > 0) {
                const int join = NeedAndStk(copy, s);
                if (join == -1) {
                    return false;
                }
                if (join == 1 && !EmitLine("AND.STK", first)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Only the two block-row fields need saving: each level already keeps its segments in its own
// SegmentCopy.
CompilerPipeline::BlockRows CompilerPipeline::SaveBlockRows() const {
    return BlockRows{blockFirst, blockLast};
}

void CompilerPipeline::RestoreBlockRows(const BlockRows& saved) {
    blockFirst = saved.first;
    blockLast = saved.last;
}

// --- cutting the block into segments ------------------------------------------------------

bool CompilerPipeline::SplitColumns(int first, int last, int from, int to) {
    // A block needs at least two rows and more than one column.
    if (first >= last || from == to) {
        return false;
    }
    boundaryCount = 0;
    segmentCount = 0;
    for (int c = from; c <= to; ++c) {
        const int merge = MergePoint(first, last, c);
        if (merge == -1) {
            return false;
        }
        if (merge == 1) {
            if (boundaryCount >= MaxBoundaries) {
                return false;
            }
            boundaryStack[static_cast<std::size_t>(boundaryCount++)] = c;
        }
    }
    // With no merge column there is nothing to cut; room is also kept for the closing boundary at
    // to.
    if (boundaryCount == 0 || boundaryCount >= MaxBoundaries) {
        return false;
    }
    boundaryStack[static_cast<std::size_t>(boundaryCount++)] = to;
    // Segment j runs from just past boundary j - 1 (or from from) to boundary j. Example: from 0,
    // to 6, merge at 2 gives boundaries 2 and 6, segments 0..2 and 3..6; a merge at to itself
    // yields a last segment whose start is past its end.
    for (int j = 0; j < boundaryCount; ++j) {
        if (segmentCount >= MaxSegments) {
            return false;
        }
        ColumnSegment segment;
        segment.start = j == 0 ? from : boundaryStack[static_cast<std::size_t>(j - 1)] + 1;
        segment.end = boundaryStack[static_cast<std::size_t>(j)];
        // Parallel when the block's first row carries a link in the segment or in the column just
        // past it; an inverted segment never is.
        segment.parallel = segment.start <= segment.end &&
                           LastLinkColumn(first, segment.start, segment.end + 1) != 0;
        segments[static_cast<std::size_t>(segmentCount++)] = segment;
    }
    return true;
}

// Returns -1 after a refusal, 0 when col is not a merge column, 1 when it is; the span limit keeps
// every row index inside gapRow.
int CompilerPipeline::MergePoint(int first, int last, int col) {
    constexpr int MaxSpan = 100;
    if (col < 0 || last - first < 1 || last - first >= MaxSpan) {
        return -1;
    }
    if (col == CoilColumn) {
        return 0;
    }
    // A row with nothing at col or col + 1 is a gap under any link coming down from the row above.
    const auto bothEmpty = [this, col](int row) {
        return CellAt(row, col).code == Element::Empty &&
               CellAt(row, col + 1).code == Element::Empty;
    };
    int gaps = 0;
    bool broken = false;
    bool ended = false;
    std::array<int, MaxSpan> gapRow{};

    for (int r = first; r <= last; ++r) {
        if (!HasLink(r, col)) {
            // With no link on the block's first row, col cannot be a merge column.
            if (r == first) {
                return 0;
            }
            // The link stopped above the last row: a link reappearing on a later row before the
            // last is refused, and the walk ends after this row.
            if (r < last) {
                for (int x = r + 1; x <= last - 1; ++x) {
                    if (HasLink(x, col)) {
                        RecordError(ErrorCode::UnsupportedNetwork, x);
                        return -1;
                    }
                }
                broken = true;
            }
        }
        // A gap is stored as the row above the empty pair, where the vertical line hangs; 0 means
        // none.
        int& gap = gapRow[static_cast<std::size_t>(r - first)];
        if (bothEmpty(r)) {
            gap = r - 1;
            ++gaps;
            // A gap on the last row is refused when the link already broke, the last row has no
            // link, or the row below is also empty at col and col + 1.
            if (r == last) {
                if (!HasLink(r, col) || bothEmpty(r + 1)) {
                    ended = true;
                }
                if (broken || ended) {
                    RecordError(ErrorCode::IllegalVerticalLine, gap);
                    ended = true;
                }
            }
        } else {
            gap = 0;
        }
        if (broken) {
            break;
        }
    }

    // When the gap count equals last - first, each nonzero gap row recorded in rows first to last
    // - 1 is reported and fails the column.
    if (gaps == last - first) {
        bool failed = false;
        for (int r = first; r <= last - 1; ++r) {
            const int gap = gapRow[static_cast<std::size_t>(r - first)];
            if (gap != 0 && (gap != last || ended)) {
                RecordError(ErrorCode::IllegalVerticalLine, gap);
                failed = true;
            }
        }
        return failed ? -1 : 1;
    }
    return ended ? -1 : 1;
}

// --- branches of a parallel segment -------------------------------------------------------

int CompilerPipeline::BranchEnd(int& r, int last, ColumnSegment& segment, bool continuing, int s) {
    const int e = segment.end;
    if (r > last) {
        return -1;
    }
    int i = r;
    for (; i <= last; ++i) {
        const int s0 = segment.start;

        // A link inside the segment: a nested block follows, closed on both sides or not at all.
        const int v = LastLinkColumn(i, s0, e);
        // The nested block must be closed on the left by the row start or a link at s0 - 1, and on
        // the right by the row end, a link at e, or no filled cell right of v on the row below;
        // then every row to last is one branch.
        if (v > 0) {
            const int p = RowProfile(i + 1, s0, v - 1, true);
            if (p >= 0) {
                if ((s0 == 0 || HasLink(i, s0 - 1)) && (e + 1 >= ColumnsPerRow || HasLink(i, e) ||
                                                        RowProfile(i + 1, v, e + 1, true) <= 0)) {
                    return last;
                }
                RecordError(ErrorCode::UnsupportedNetwork, i + 1);
                return -1;
            }
            return -1;
        }

        // An open right edge: the row below is half filled at the segment's end.
        if (i < last && e + 1 < ColumnsPerRow && !HasLink(i, e) &&
            ((CellAt(i + 1, e).code == Element::Empty) !=
             (CellAt(i + 1, e + 1).code == Element::Empty))) {
            RecordError(ErrorCode::HorizontalLineOpen, i + 1);
            return -1;
        }

        // The row above does not close the segment down to this row: no further branch.
        if (continuing && e + 1 < ColumnsPerRow && !HasLink(i - 1, e)) {
            bool anyEmpty = false;
            bool anyFilled = false;
            for (int c = s0; c <= e + 1; ++c) {
                (CellAt(i, c).code == Element::Empty ? anyEmpty : anyFilled) = true;
            }
            if (anyEmpty && anyFilled) {
                RecordError(ErrorCode::HorizontalLineOpen, i + 1);
                return -1;
            }
            return r - 1;
        }

        // A profile above 0 and below EmptyWeight means every cell of s0..e is filled; a profile
        // above EmptyWeight mixes empty and filled cells, and only a wholly empty row is skipped.
        const int p = RowProfile(i, s0, e, false);
        if (p > 0 && p < EmptyWeight) {
            // This row is the branch. A branch that starts left of the segment takes the columns
            // up to the link that opens it.
            if (blockFirst < i && s0 > 0 && !HasLink(i - 1, s0 - 1)) {
                // Example: s0 = 3 with no link on the row above at columns 2 and 1 but one at 0
                // moves the start to 1.
                int moved = s0;
                while (moved - 1 >= 0 && !HasLink(i - 1, moved - 1)) {
                    --moved;
                }
                segment.start = moved;
                if (s0 > 0 && s > 0 && RowProfile(blockFirst, s0, e, false) % FilledWeight > 0 &&
                    !EmitLine("AND.STK", i)) {
                    return 0;
                }
            }
            break;
        }
        if (p == -1) {
            return -1;
        }
        if (p > EmptyWeight) {
            RecordError(ErrorCode::HorizontalLineOpen, i);
            return -1;
        }
        if (r + 1 <= last) {
            ++r;
        }
    }
    // When no branch row is found up to last, r - 1 is returned.
    return i <= last ? i : r - 1;
}

// Decides whether parallel segment s is ANDed onto what the segments before it left: 1 for
// AND.STK, 0 for none, -1 after recording an unsupported network.
int CompilerPipeline::NeedAndStk(const SegmentCopy& copy, int s) {
    const ColumnSegment& current = copy.list[static_cast<std::size_t>(s)];
    const ColumnSegment& previous = copy.list[static_cast<std::size_t>(s - 1)];
    const bool hasNext = s + 1 < copy.count;
    const ColumnSegment next =
        hasNext ? copy.list[static_cast<std::size_t>(s + 1)] : ColumnSegment{};

    // The segment reaches into the block's last row.
    for (int c = current.start; c <= current.end; ++c) {
        if (HasLink(blockLast - 1, c)) {
            return 1;
        }
    }

    // The row where a segment's right-edge link ends, not counting the empty rows above it.
    const auto endRowOf = [this](const ColumnSegment& segment) {
        int endRow = 0;
        int run = 0;
        for (int row = blockFirst; row <= blockLast - 1; ++row) {
            run = RowProfile(row, segment.start, segment.end, false) == 0 ? run + 1 : 0;
            if (endRow == 0 && !HasLink(row, segment.end)) {
                endRow = row - run;
            }
        }
        return endRow;
    };
    int previousEnd = endRowOf(previous);
    const int currentEnd = endRowOf(current);
    int nextEnd = hasNext ? endRowOf(next) : 0;
    if (previousEnd == 0) {
        previousEnd = blockLast;
    }
    if (hasNext && nextEnd == 0) {
        nextEnd = blockLast;
    }

    // All three segments ending on the same row need no scan below.
    bool done = previousEnd == currentEnd && (!hasNext || currentEnd == nextEnd);

    // From the current segment's end row down: links crossing into it are not supported, and
    // the rows the previous segment's link still joins are counted.
    int count = 0;
    for (int r = currentEnd; r <= blockLast - 1 && !done; ++r) {
        if (RowProfile(r + 1, current.start, current.end, false) != 0) {
            if ((hasNext && LastLinkColumn(r, next.start, next.end) != 0) ||
                (LastLinkColumn(r, current.start, current.end) != 0 &&
                 LastLinkColumn(r, previous.start, previous.end) != 0)) {
                RecordError(ErrorCode::UnsupportedNetwork, r);
                return -1;
            }
            if (previousEnd > currentEnd && !(hasNext && HasLink(r, next.end))) {
                return 0;
            }
        } else if (previous.end + 1 < ColumnsPerRow) {
            if (!HasLink(r, previous.end)) {
                done = true;
            } else {
                ++count;
            }
        }
    }

    // AND.STK is needed when the previous segment ends no lower than the current one, when its
    // link stopped, or when every row between the two ends was counted. Example: previousEnd 5,
    // currentEnd 3 and two counted rows give 1.
    return (previousEnd <= currentEnd || done || count == previousEnd - currentEnd) ? 1 : 0;
}

// --- row predicates -----------------------------------------------------------------------

int CompilerPipeline::RowProfile(int row, int from, int to, bool strict) {
    // -1 past the program's rows, with no error recorded; 0 when the range holds no filled cell,
    // an empty range included; in strict mode filled cells that are all lines are refused as a
    // branch not joined.
    if (row >= program->rowCount) {
        return -1;
    }
    int sum = 0;
    for (int c = from; c <= to; ++c) {
        const ElementCode code = CellAt(row, c).code;
        if (code == Element::Empty) {
            sum += EmptyWeight;
        } else {
            sum += FilledWeight + (code != Element::Line ? 1 : 0);
        }
    }
    if ((sum % EmptyWeight) / FilledWeight == 0) {
        return 0;
    }
    if (strict && sum % FilledWeight == 0) {
        RecordError(ErrorCode::BranchNotJoined, row);
        return -1;
    }
    return sum;
}

int CompilerPipeline::CountContacts(int row, int from, int to) const {
    int count = 0;
    for (int c = from; c <= to; ++c) {
        const ElementCode code = CellAt(row, c).code;
        if (code == Element::OpenContact || code == Element::ClosedContact) {
            ++count;
        }
    }
    return count;
}

// A row past the program fails without recording an error; the block's first row when the segment
// reaches the last logic column, and an empty range, are exempt from the all-lines check.
bool CompilerPipeline::CheckNotAllLines(int row, int from, int to) {
    if (row >= program->rowCount) {
        return false;
    }
    if ((to == LastLogicColumn && row == blockFirst) || from > to) {
        return true;
    }
    for (int c = from; c <= to; ++c) {
        if (CellAt(row, c).code != Element::Line) {
            return true;
        }
    }
    RecordError(ErrorCode::LineParallelToNetwork, row);
    return false;
}

bool CompilerPipeline::CheckOnlyFirstRow(int first, int last, int from, int to) {
    for (int r = first; r <= last; ++r) {
        for (int c = from; c <= to; ++c) {
            const ElementCode code = CellAt(r, c).code;
            if (r == first && code == Element::Empty) {
                RecordError(ErrorCode::HorizontalLineOpen, first);
                return false;
            }
            if (r > first && code != Element::Empty) {
                // A filled cell below the first row is reported as an illegal output when that row
                // has a coil, else as a branch not joined.
                RecordError(CellAt(r, CoilColumn).code == Element::Empty
                                ? ErrorCode::BranchNotJoined
                                : ErrorCode::IllegalOutput,
                            r);
                return false;
            }
        }
    }
    return true;
}

} // namespace velmora
