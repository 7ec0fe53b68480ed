// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/WatchList.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace velmora::sim {

namespace {
// The one table that both WatchFormatName and ParseWatchFormat search, so the name WriteWatchList
// writes for a format is the same name ReadWatchList accepts for it; a format added here is seen
// by both directions at once.
constexpr std::array<std::pair<WatchFormat, std::string_view>, 4> Names{{
    {WatchFormat::Bit, "bit"},
    {WatchFormat::Dec, "dec"},
    {WatchFormat::Hex, "hex"},
    {WatchFormat::Word, "word"},
}};
} // namespace

// Linear search over the four pairs; a WatchFormat value that is in none of them, such as an
// integer cast to the enum, comes back as "dec".
std::string_view WatchFormatName(WatchFormat format) {
    for (const auto& [f, name] : Names) {
        if (f == format) {
            return name;
        }
    }
    return "dec";
}

// Exact, case-sensitive match against the table, so "Hex" or "dec " gives nothing and
// ReadWatchList then skips that line.
std::optional<WatchFormat> ParseWatchFormat(std::string_view name) {
    for (const auto& [f, n] : Names) {
        if (n == name) {
            return f;
        }
    }
    return std::nullopt;
}

// Only a Word entry on an address that is not a bit gets a new Addr: the entry's word with -1 and
// 2, which FormatWatchValue reads as a two-byte value; Bit, Dec and Hex entries use their own
// address.
Addr WatchEntry::ValueAddr() const {
    if (format == WatchFormat::Word && !addr.IsBit()) {
        return Addr{addr.word, -1, 2};
    }
    return addr;
}

std::vector<WatchEntry> ReadWatchList(std::string_view text) {
    std::vector<WatchEntry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string address;
        std::string format;
        std::string force;
        std::string extra;
        // A blank line or a line with a single word fails here and is dropped without any message.
        if (!(words >> address >> format)) {
            continue;
        }
        // Words that are not there leave force and extra empty, and the checks below treat empty
        // as absent.
        words >> force >> extra;
        WatchEntry entry;
        const std::optional<Addr> addr = ParseAddr(address);
        const std::optional<WatchFormat> shown = ParseWatchFormat(format);
        // The format must be Bit exactly when the address is a bit, so a bit address with "dec" or
        // a byte address with "bit" drops the line, as does a fourth word.
        if (!addr || !shown || !extra.empty() || addr->IsBit() != (*shown == WatchFormat::Bit)) {
            continue;
        }
        entry.addr = *addr;
        entry.format = *shown;
        if (force == "force=0" || force == "force=1") {
            // A force word on an address that is not a bit drops the whole line rather than just
            // the force.
            if (!addr->IsBit()) {
                continue;
            }
            entry.force = force == "force=1";
        } else if (!force.empty()) {
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

// One line per entry, in the vector's order, each ended by a single "\n"; the force word is
// written only when the entry has one.
std::string WriteWatchList(const std::vector<WatchEntry>& entries) {
    std::string text;
    for (const WatchEntry& entry : entries) {
        text += FormatAddr(entry.addr);
        text += ' ';
        text += WatchFormatName(entry.format);
        if (entry.force) {
            text += *entry.force ? " force=1" : " force=0";
        }
        text += '\n';
    }
    return text;
}

// Hex pads to four digits when the value address is two bytes wide and to two otherwise, so 44 on
// a one-byte address prints "0x2C"; the other formats print plain decimal.
std::string FormatWatchValue(const WatchEntry& entry, std::uint32_t value) {
    if (entry.format == WatchFormat::Hex) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, entry.ValueAddr().bytes == 2 ? "0x%04X" : "0x%02X",
                      static_cast<unsigned>(value));
        return buffer;
    }
    return std::to_string(value);
}

// Accepts decimal or a 0x/0X prefix; "0x" alone is too short to lose its prefix, and from_chars
// then stops at the 'x', so it is refused. Signs, trailing characters and values above MaxValue of
// the value address give nothing.
std::optional<std::uint32_t> ParseWatchValue(const WatchEntry& entry, std::string_view text) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        value > MaxValue(entry.ValueAddr())) {
        return std::nullopt;
    }
    return value;
}

} // namespace velmora::sim
