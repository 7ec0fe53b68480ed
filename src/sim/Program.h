// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/CodeImage.h"

#include <cstddef>
#include <span>
#include <variant>

namespace velmora::sim {

// Code that passed the load checks, with the places of its levels. Level 1 runs from step 0 to
// END1, level 2 from the record after END1's network end to END2; the subprograms follow.
class Program {
public:
    // Checks the code as the controller would before running it: steps numbered in order,
    // known opcodes, every record of each instruction, END1 and END2 once each and in order,
    // subprograms closed, one-bit masks, addresses inside the memory map, sizes and kinds of 1
    // or 2, timer and counter numbers below 128, resolutions 0-5, jumps to a label of their own
    // level or subprogram, calls to a subprogram, COD tables inside the data, and a logic stack
    // that is never read empty. The first problem found is the error.
    static std::variant<Program, LoadError> Load(CodeImage image);

    const CodeImage& Image() const { return image; }
    std::span<const CodeRecord> Records() const { return image.records; }
    std::size_t End1() const { return end1; }
    std::size_t Level2Start() const { return level2Start; }
    std::size_t End2() const { return end2; }
    // The ladder cell a step came from; row -1 when the code came without a source map.
    SourceLocation Location(std::size_t step) const;

private:
    Program() = default;

    CodeImage image;
    std::size_t end1 = 0;
    std::size_t level2Start = 0;
    std::size_t end2 = 0;
};

} // namespace velmora::sim
