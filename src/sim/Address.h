// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::sim {

// The controller's memory is one flat image of bytes, addressed by the address words the
// assembler writes (0x8010 is F000). Words are 16-bit little-endian; a bit address on a word
// area names a bit of the word's low byte, as its address word does.
inline constexpr std::uint16_t ImageBase = 0x8000;
inline constexpr std::size_t ImageSize = 0xCC0;

enum class Area : std::uint8_t { F, G, X, Y, DT, DC, D, R, T, C, Cod, A, K };

struct AreaInfo {
    Area area;
    std::string_view letters; // as addresses spell it; the COD tables have none
    std::uint16_t first;      // address word of the area's first byte
    std::uint16_t bytes;
    bool words;    // numbered in words: D010 is the word at bytes 20 and 21
    bool writable; // the program may write it
    bool kept;     // survives PowerOn
};

inline constexpr std::array<AreaInfo, 13> Areas{{
    {Area::F, "F", 0x8010, 64, false, false, false},
    {Area::G, "G", 0x8050, 64, false, true, false},
    {Area::X, "X", 0x8090, 64, false, false, false},
    {Area::Y, "Y", 0x80D0, 48, false, true, false},
    {Area::DT, "DT", 0x8100, 256, true, false, false},
    {Area::DC, "DC", 0x8200, 256, true, false, true},
    {Area::D, "D", 0x8300, 512, true, true, true},
    {Area::R, "R", 0x8500, 512, false, true, false},
    {Area::T, "T", 0x8700, 256, true, true, true},
    {Area::C, "C", 0x8800, 256, true, true, true},
    {Area::Cod, "", 0x8A00, 512, false, false, true},
    {Area::A, "A", 0x8C00, 32, false, true, false},
    {Area::K, "K", 0x8C80, 64, false, true, true},
}};

inline constexpr std::uint16_t CodTableBase = 0x8A00;

const AreaInfo& InfoOf(Area area);
// The area holding an address word; nothing outside the memory map.
const AreaInfo* AreaOf(std::uint16_t word);
// Whether count bytes from word all lie inside one area (count 0 counts as one byte).
bool InOneArea(std::uint32_t word, std::uint32_t count);

// An address as scripts and the API name it: a bit, a byte or a 16-bit word.
struct Addr {
    std::uint16_t word = 0;
    std::int8_t bit = -1; // 0-7 for a bit, -1 otherwise
    std::uint8_t bytes = 1;

    bool IsBit() const { return bit >= 0; }
    bool operator==(const Addr&) const = default;
    auto operator<=>(const Addr&) const = default;
};

// X000.1, X0.1, R100, D010, T005, DC000, DT005, R100:w (two bytes from R100, low byte first);
// letters in either case, one to three digits. Nothing for a text that names no address of the
// memory map.
std::optional<Addr> ParseAddr(std::string_view text);
// The normal form: X000.1, R005, D010, R100:w.
std::string FormatAddr(Addr addr);
// The largest value the address holds: 1, 255 or 65535.
std::uint32_t MaxValue(Addr addr);
// A byte of the image in messages: "Y047", "D010" for a word's low byte, "D010+1" for its high
// byte, "COD+12" for a byte of the COD tables, the hexadecimal word outside the map.
std::string ByteName(std::uint32_t word);

} // namespace velmora::sim
