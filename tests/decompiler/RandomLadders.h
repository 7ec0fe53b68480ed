// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/LadderCompiler.h"
#include "model/LadderProgram.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace velmora::testing {

// Random ladders with every operand in the editor's stored form (X012.3, R020, 0016, DC007), the
// way a user draws them: networks of random contacts, lines and vertical links over one to four
// rows with one or more coils, boxes of every kind with random condition grids and valid
// parameters, COD tables, jumps, calls and a COM range, END1 and END2, subprograms after them and
// the empty last row. Each network is drawn again until it converts on its own, so most ladders
// convert; Convert() says whether one does.
class RandomLadder {
public:
    explicit RandomLadder(unsigned seed);

    std::unique_ptr<LadderProgram> Make();

private:
    using Rows = std::vector<LadderRow>;

    int Draw(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    bool Chance(int percent) { return Draw(100) < percent; }
    std::string Input();
    std::string Output();
    std::vector<std::string> Parameters(int kind);

    void Contact(LadderCell& cell);
    // Random cells and links over columns 0 to last - 1 of the given rows.
    void Logic(Rows& rows, int count, int last, bool links);
    Rows RelayNetwork();
    Rows BoxNetwork(int kind);
    Rows Marker(int kind, const std::vector<std::string>& parameters);
    // Draws networks until one converts alone; nothing after many failures.
    template <typename Make> bool Add(Rows& ladder, Make make);
    bool Converts(const Rows& network);

    std::minstd_rand random;
    LadderCompiler compiler;
    std::unique_ptr<LadderProgram> scratch = std::make_unique<LadderProgram>();
    int outputs = 0;
    int timers = 0;
    int timersB = 0;
    int counters = 0;
    int edges = 0;
    int sfts = 0;
};

} // namespace velmora::testing
