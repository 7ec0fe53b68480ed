// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Address.h"

#include <cstdio>

namespace velmora::sim {

namespace {

// 0xFF cannot clash with a real index, since Areas has 13 entries.
constexpr std::uint8_t NoArea = 0xFF;

// The area index of every byte of the image, so that a lookup is one load.
constexpr std::array<std::uint8_t, ImageSize> AreaIndex = [] {
    // Built at compile time. Bytes that no area covers keep NoArea, such as 0x8000 to 0x800F below
    // F.
    std::array<std::uint8_t, ImageSize> index{};
    index.fill(NoArea);
    for (std::size_t a = 0; a < Areas.size(); ++a) {
        for (std::size_t i = 0; i < Areas[a].bytes; ++i) {
            index[Areas[a].first - ImageBase + i] = static_cast<std::uint8_t>(a);
        }
    }
    return index;
}();

// Words outside 0x8000 to 0x8CBF are answered before the table is indexed, so no lookup runs past
// its end.
std::uint8_t IndexOf(std::uint32_t word) {
    if (word < ImageBase || word >= ImageBase + ImageSize) {
        return NoArea;
    }
    return AreaIndex[word - ImageBase];
}

// Upper-cases ASCII only, whatever the locale.
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Pads to three digits: 5 becomes "005".
std::string Number3(unsigned n) {
    char text[16];
    std::snprintf(text, sizeof text, "%03u", n);
    return text;
}

} // namespace

const AreaInfo& InfoOf(Area area) { return Areas[static_cast<std::size_t>(area)]; }

const AreaInfo* AreaOf(std::uint16_t word) {
    const std::uint8_t index = IndexOf(word);
    return index == NoArea ? nullptr : &Areas[index];
}

// Compares the area of the first byte with that of the last. The sum is widened to 64 bits so it
// cannot wrap, and a last byte above 0xFFFF fails. For example, R ends at 0x86FF, so 0x86FF with
// count 2 reaches T's 0x8700 and fails.
bool InOneArea(std::uint32_t word, std::uint32_t count) {
    const std::uint8_t first = IndexOf(word);
    if (first == NoArea) {
        return false;
    }
    if (count <= 1) {
        return true;
    }
    const std::uint64_t last = static_cast<std::uint64_t>(word) + count - 1;
    return last <= 0xFFFF && IndexOf(static_cast<std::uint32_t>(last)) == first;
}

// Steps: upper-case the text, take the longest matching area prefix, read one to three digits,
// check the number against the area, then accept only nothing, ".0" to ".7" or ":W" after it.
std::optional<Addr> ParseAddr(std::string_view text) {
    std::string upper;
    for (char ch : text) {
        upper += Upper(ch);
    }
    const AreaInfo* area = nullptr;
    for (const AreaInfo& candidate : Areas) {
        // The two-letter names first: "DC" is not D followed by "C".
        if (!candidate.letters.empty() && upper.starts_with(candidate.letters) &&
            (!area || candidate.letters.size() > area->letters.size())) {
            area = &candidate;
        }
    }
    if (!area) {
        return std::nullopt;
    }
    // At most three digits are read. A fourth digit is left in rest and makes the parse fail.
    std::size_t i = area->letters.size();
    const std::size_t digitsFrom = i;
    unsigned number = 0;
    while (i < upper.size() && IsDigit(upper[i]) && i - digitsFrom < 3) {
        number = number * 10 + static_cast<unsigned>(upper[i] - '0');
        ++i;
    }
    if (i == digitsFrom) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(upper).substr(i);
    Addr addr;
    const unsigned unit = area->words ? 2 : 1;
    // Word areas number words, not bytes. For example, D has 512 bytes, giving D000 to D255.
    if (number >= area->bytes / unit) {
        return std::nullopt;
    }
    // For example, D010 is 0x8300 + 10 × 2 = 0x8314.
    addr.word = static_cast<std::uint16_t>(area->first + number * unit);
    if (rest.empty()) {
        // A bit address keeps the default of one byte.
        addr.bytes = static_cast<std::uint8_t>(unit);
    } else if (rest.size() == 2 && rest[0] == '.' && rest[1] >= '0' && rest[1] <= '7') {
        addr.bit = static_cast<std::int8_t>(rest[1] - '0');
    } else if (rest == ":W") {
        addr.bytes = 2;
        if (!InOneArea(addr.word, 2)) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return addr;
}

// On a word area an odd byte prints as its word plus "+1": 0x8315 gives "D010+1". ":w" is added
// only on byte areas, since a word area's number already means two bytes.
std::string FormatAddr(Addr addr) {
    const AreaInfo* area = AreaOf(addr.word);
    if (!area || area->letters.empty()) {
        return ByteName(addr.word);
    }
    const unsigned offset = addr.word - area->first;
    std::string text(area->letters);
    text += Number3(area->words ? offset / 2 : offset);
    if (area->words && offset % 2 != 0) {
        text += "+1";
    }
    if (addr.IsBit()) {
        text += '.';
        text += static_cast<char>('0' + addr.bit);
    } else if (addr.bytes == 2 && !area->words) {
        text += ":w";
    }
    return text;
}

std::uint32_t MaxValue(Addr addr) {
    if (addr.IsBit()) {
        return 1;
    }
    return addr.bytes == 2 ? 0xFFFF : 0xFF;
}

// Outside the map the result is hexadecimal. In the COD tables it is a decimal offset: 0x8A0C
// gives "COD+12". Anywhere else it is a one-byte, non-bit address in normal form.
std::string ByteName(std::uint32_t word) {
    const std::uint8_t index = IndexOf(word);
    if (index == NoArea) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(word & 0xFFFFFu));
        return text;
    }
    const AreaInfo& area = Areas[index];
    const unsigned offset = word - area.first;
    if (area.letters.empty()) {
        return "COD+" + std::to_string(offset);
    }
    return FormatAddr(Addr{static_cast<std::uint16_t>(word), -1, 1});
}

} // namespace velmora::sim
