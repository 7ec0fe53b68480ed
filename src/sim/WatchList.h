// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Address.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

// How a watched address shows its value: a bit as 0 or 1, a byte or word in decimal or
// hexadecimal, or the 16-bit word that starts at the address in decimal.
enum class WatchFormat : std::uint8_t { Bit, Dec, Hex, Word };

std::string_view WatchFormatName(WatchFormat format);
std::optional<WatchFormat> ParseWatchFormat(std::string_view name);

// One line of a watch list: an address, its format and, for a bit, a force.
struct WatchEntry {
    Addr addr;
    WatchFormat format = WatchFormat::Dec;
    std::optional<bool> force;

    // The address the value is read from and written to: two bytes for a word.
    Addr ValueAddr() const;
    bool operator==(const WatchEntry&) const = default;
};

// The watch list beside a ladder, NAME.watch for NAME.plf: a line "ADDRESS FORMAT", optionally
// followed by "force=0" or "force=1". Lines that cannot be read are skipped, so a list written
// by a later version still opens.
std::vector<WatchEntry> ReadWatchList(std::string_view text);
std::string WriteWatchList(const std::vector<WatchEntry>& entries);

// A value as the entry shows it, and a typed value read back; nothing for text that is not a
// value of the entry's address.
std::string FormatWatchValue(const WatchEntry& entry, std::uint32_t value);
std::optional<std::uint32_t> ParseWatchValue(const WatchEntry& entry, std::string_view text);

} // namespace velmora::sim
