// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/RowInsertion.h"
#include "model/LadderProgram.h"
#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Only a full ladder is worth a message; a position outside the ladder is a caller's slip.
TEST(RowInsertion, OnlyAFullLadderIsRefusedWithAMessage) {
    struct Case {
        int rowsBefore;
        int at;
        int n;
        bool inserted;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {2598, 2598, 1, true, {}},
        {2599, 0, 1, false, {"MessageBox: 行数超出范围!"}},
        {3, 4, 1, false, {}},
    };
    for (const Case& c : cases) {
        auto program = std::make_unique<LadderProgram>();
        program->rowCount = static_cast<std::int16_t>(c.rowsBefore);
        testing::FakeUi ui;
        EXPECT_EQ(InsertRowsOrRefuse(*program, c.at, c.n, ui), c.inserted) << c.rowsBefore;
        EXPECT_EQ(ui.calls, c.calls) << c.rowsBefore;
    }
}

} // namespace
} // namespace velmora
