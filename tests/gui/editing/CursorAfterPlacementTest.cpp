// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// After an element or a box is placed, the cursor is still drawn on its cell and the arrow keys
// go on from there.

#include "gui/editing/EditingWindowTest.h"

#include "document/CVelmoraDoc.h"
#include "model/ElementCatalogue.h"
#include "shell/view/LadderView.h"

#include <functional>

namespace velmora::testing {
namespace {

using CursorAfterPlacementTest = EditingWindowTest;

TEST_F(CursorAfterPlacementTest, TheCursorStaysOnThePlacedCellAndMovesFromThere) {
    // Each case places something with the cursor on cell (2, 2). It gives the cell where the
    // element must land and the cell the Up key must reach from there.
    const struct {
        const char* what;
        std::function<void()> place;
        GridPoint placed;
        ElementCode code;
        GridPoint afterUp;
    } cases[] = {
        {"coil",
         [this] {
             Typed("Y0.0");
             Command(Qt::Key_E);
         },
         {7, 2},
         Element::Coil,
         {7, 1}},
        {"coil, dialog cancelled",
         [this] {
             // A queued empty answer cancels the element dialog. The cell stays empty, but the
             // cursor still moves to column 7 as for a placed coil.
             ui.itemSet.Add(std::nullopt);
             Command(Qt::Key_E);
         },
         {7, 2},
         Element::Empty,
         {7, 1}},
        {"contact",
         [this] {
             Typed("X1.0");
             Command(Qt::Key_Q);
         },
         {2, 2},
         Element::OpenContact,
         {2, 1}},
        {"box",
         [this] {
             Picked(0x1900); // TMR
             Command(Qt::Key_A);
         },
         {2, 2},
         0x1900,
         {2, 1}},
    };
    // Each case shows the ladder again, so no case sees the cells or the queued answers of the one
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Show({"X000.0", "X000.1", "X000.2", ""});
        Click(CellCentre(2, 2));
        c.place();
        ASSERT_EQ(Cell(c.placed.column, c.placed.row).code, c.code);
        EXPECT_EQ(Doc().selection.cursor, c.placed);
        EXPECT_TRUE(Highlighted(Painted(), c.placed.column, c.placed.row));
        // Up must start from the placed cell. For a coil that is (7, 2), not the clicked (2, 2),
        // so it ends on (7, 1).
        Key(Qt::Key_Up);
        EXPECT_EQ(Doc().selection.cursor, c.afterUp);
        EXPECT_TRUE(Highlighted(Painted(), c.afterUp.column, c.afterUp.row));
    }
}

} // namespace
} // namespace velmora::testing
