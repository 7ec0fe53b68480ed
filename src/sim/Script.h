// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Address.h"
#include "sim/VirtualTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::sim {

// A test of a ladder in virtual time, one statement a line:
//
//   option level2-steps N | option axis-time MS | option max-steps N
//   at TIME set ADDR=VALUE        at TIME pulse BIT WIDTH
//   at TIME force BIT=0|1         at TIME unforce BIT
//   at TIME expect ADDR=VALUE     during TIME..TIME expect ADDR=VALUE
//   end TIME
//
// TIME is an integer followed by ms or s; '#' starts a comment. Stimuli act before level 1 of
// the first tick starting at or after their time, in script order within a tick.

enum class StimulusKind : std::uint8_t { Set, Pulse, Force, Unforce };

struct Stimulus {
    int line = 0;
    std::uint64_t timeMs = 0;
    StimulusKind kind = StimulusKind::Set;
    Addr addr;
    std::uint32_t value = 0;   // Set and Force
    std::uint64_t widthMs = 0; // Pulse
};

// `at` checks the state after the last tick starting at or before its time; `during` checks
// after every tick starting inside its closed range.
struct Expectation {
    int line = 0;
    bool during = false;
    std::uint64_t fromMs = 0;
    std::uint64_t toMs = 0; // equal to fromMs for `at`
    Addr addr;
    std::uint32_t value = 0;
};

struct ScriptOptions {
    std::optional<int> level2Steps;
    std::optional<int> maxSteps;
    std::optional<int> axisTimeMs;
};

struct Script {
    std::vector<Stimulus> stimuli;
    std::vector<Expectation> expectations;
    ScriptOptions options;
    std::optional<std::uint64_t> endMs;

    // The ticks starting at or before this time run: the script's `end`, or else the largest
    // time it names (a pulse's release included) plus one tick.
    std::uint64_t EndMs() const;
};

// A line of a script or parameter file that cannot be read (lines from 1).
struct ScriptError {
    int line = 0;
    std::string message;
};

// The longest run a script may ask for: a day of virtual time.
inline constexpr std::uint64_t MaxScriptMs = 86'400'000;
// The largest script or parameter file read, in bytes.
inline constexpr std::size_t MaxScriptBytes = 1 << 20;
// Addresses a script may expect values of, so that a run's work stays in proportion to it.
inline constexpr std::size_t MaxExpectedAddresses = 1024;

std::variant<Script, ScriptError> ReadScript(std::string_view text);

// A parameter file: lines ADDR=VALUE for the parameter areas D, T, C and K, '#' comments.
struct Assignment {
    int line = 0;
    Addr addr;
    std::uint32_t value = 0;
};
std::variant<std::vector<Assignment>, ScriptError> ReadParameters(std::string_view text);

} // namespace velmora::sim
