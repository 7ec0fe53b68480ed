// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Session.h"

#include "sim/SimFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::testing {
namespace {

// Converts the rows and starts a session. On a load error it records a test failure with the
// error's description and returns null, so each caller asserts that the result is not null.
std::unique_ptr<sim::Session> Started(const std::vector<std::string>& rows) {
    auto started = sim::Session::Start(Converted(rows));
    if (const auto* error = std::get_if<sim::LoadError>(&started)) {
        ADD_FAILURE() << error->Describe();
        return nullptr;
    }
    return std::get<std::unique_ptr<sim::Session>>(std::move(started));
}

// A cell's expected look: (row, column) closed / power on its left / power on its right.
struct Expected {
    int row;
    int column;
    bool closed;
    bool powerIn;
    bool powerOut;
};

// Names a ladder and the inputs to write before one tick. It lists the cells to check and the rows
// that must show as idle; every other row must not be idle.
struct LookCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<const char*, int>> inputs;
    std::vector<Expected> cells;
    std::vector<int> idleRows;
};

// Look maps the latest tick's reads onto the ladder cells. A contact shows closed when its
// condition holds, power flows left to right through closed contacts and wires, and the coil cell
// at column 7 passes no power out. A network that a jump skips is marked idle.
TEST(SessionLook, ShowsWhatTheLastTickReadAndTheWiresItEnergised) {
    const std::vector<std::string> series = InLevel1({"X000.0 /X000.1 ... (Y000.0)"});
    const std::vector<std::string> parallel = InLevel1({"X000.0+ ... (Y000.0)", "X000.1"});
    const std::vector<std::string> jumped =
        InLevel1({"X000.0 [JMPB 0001] ...", "X000.1 ... (Y000.1)", ". . . . [LBL 0001] ..."});
    const LookCase cases[] = {
        {"series, all closed",
         series,
         {{"X000.0", 1}},
         {{0, 0, true, true, true},
          {0, 1, true, true, true},
          {0, 4, false, true, true},
          {0, 7, true, true, false}},
         {}},
        {"series, first open",
         series,
         {},
         {{0, 0, false, true, false},
          {0, 1, true, false, false},
          {0, 4, false, false, false},
          {0, 7, false, false, false}},
         {}},
        {"a branch joins its row below",
         parallel,
         {{"X000.1", 1}},
         {{0, 0, false, true, true},
          {1, 0, true, true, true},
          {0, 3, false, true, true},
          {0, 7, true, true, false}},
         {}},
        {"a network jumped over is idle", jumped, {{"X000.0", 1}}, {{0, 0, true, true, true}}, {1}},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ladder = Ladder(c.rows);
        const auto session = Started(c.rows);
        ASSERT_NE(session, nullptr);
        for (const auto& [address, value] : c.inputs) {
            // The inputs are written before StepTick so that the look reflects a tick that read
            // them.
            session->machine().Write(*sim::ParseAddr(address), static_cast<std::uint32_t>(value));
        }
        session->StepTick();
        const sim::LadderLook look = session->Look(*ladder);
        for (const Expected& e : c.cells) {
            SCOPED_TRACE(::testing::Message() << "row " << e.row << " column " << e.column);
            const sim::CellLook& cell = look.At(e.row, e.column);
            EXPECT_EQ(cell.closed, e.closed);
            EXPECT_EQ(cell.powerIn, e.powerIn);
            EXPECT_EQ(cell.powerOut, e.powerOut);
        }
        // Every row of the look is checked. A row is expected to be idle only if it appears in
        // idleRows.
        for (int row = 0; row < look.rows; ++row) {
            const bool idle =
                std::find(c.idleRows.begin(), c.idleRows.end(), row) != c.idleRows.end();
            EXPECT_EQ(look.idleRows[static_cast<std::size_t>(row)], idle) << "row " << row;
        }
    }
}

// Only the forced input's cell is marked as forced. The coil it drives shows closed but not
// forced.
TEST(SessionLook, MarksForcedBits) {
    const auto rows = InLevel1({"X000.0 ... (Y000.0)"});
    const auto session = Started(rows);
    ASSERT_NE(session, nullptr);
    session->machine().Force(*sim::ParseAddr("X000.0"), true);
    session->StepTick();
    const sim::LadderLook look = session->Look(*Ladder(rows));
    EXPECT_TRUE(look.At(0, 0).forced);
    EXPECT_FALSE(look.At(0, 7).forced);
    EXPECT_TRUE(look.At(0, 7).closed);
}

// StepScan returns the report of the tick that reached END2, whose scan count the session keeps.
// Reset zeroes the ticks and the scan count and drops the last report.
TEST(SessionSteps, AScanStepEndsAtEnd2AndResetStartsAgain) {
    const auto session = Started(InLevel2({"X000.0 ... (Y000.0)"}));
    ASSERT_NE(session, nullptr);
    const sim::TickReport report = session->StepScan();
    EXPECT_TRUE(report.scanEnded);
    EXPECT_EQ(session->scanTicks(), report.scanTicks);
    session->Reset();
    EXPECT_EQ(session->machine().Ticks(), 0u);
    EXPECT_FALSE(session->lastReport());
    EXPECT_EQ(session->scanTicks(), 0u);
}

} // namespace
} // namespace velmora::testing
