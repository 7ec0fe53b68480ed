// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace velmora::sim {

// The machine's only clock: tick k starts at k * TickMs milliseconds of virtual time.
inline constexpr std::uint64_t TickMs = 8;

// "56ms", as traces and reports write a time.
inline std::string FormatMs(std::uint64_t ms) { return std::to_string(ms) + "ms"; }

} // namespace velmora::sim
