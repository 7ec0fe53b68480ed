// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/OperandAddress.h"

#include "compiler/Numbers.h"

namespace velmora {

namespace {

// The limit is letter, three byte digits, point and bit, so X005.3 is the longest form accepted.
constexpr std::size_t MaxBitAddressLength = 6;
constexpr std::size_t PointPosition = 4; // letter, three digits of the byte, point, bit

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

} // namespace

int ParseBitAddress(std::string& text) {
    if (text.size() < 2 || text.size() > MaxBitAddressLength) {
        return -1;
    }
    // Index 0 is the area letter; it is checked only later, by CheckByteRange, after the digits.
    std::size_t point = 1;
    while (point < text.size() && text[point] != '.') {
        if (!IsDigit(text[point])) {
            return -1;
        }
        ++point;
    }
    // Exactly one bit digit 0-7 must follow the point: X5.3 has the point at 2 and size 4, while
    // X5. or a text with no point fails.
    if (point + 2 != text.size() || text[point + 1] < '0' || text[point + 1] > '7') {
        return -1;
    }
    const int byte = Atoi(std::string_view(text).substr(1, point - 1));
    if (!CheckByteRange(text[0], byte)) {
        return -1;
    }
    // The byte is padded to three digits after the letter: for X5.3 the point is at 2, so two
    // zeros go in and give X005.3.
    if (point < PointPosition) {
        text.insert(1, PointPosition - point, '0');
    }
    // The text is widened only on success; every rejection leaves it as typed.
    return byte;
}

// A letter outside the switch names no area, and a negative number fails every area.
bool CheckByteRange(char letter, int number) {
    int highest = -1;
    switch (letter) {
    case 'A':
        highest = 31;
        break;
    case 'C':
    case 'T':
        // 128 words: a higher number would name a byte beyond the area.
        highest = 127;
        break;
    case 'D':
        highest = 255;
        break;
    case 'F':
    case 'G':
    case 'K':
    case 'X':
        highest = 63;
        break;
    case 'R':
        highest = 511;
        break;
    case 'Y':
        highest = 47;
        break;
    default:
        return false;
    }
    return number >= 0 && number <= highest;
}

bool IsProtectedOutput(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    // The byte number is whatever Atoi reads from the text after the area letter.
    const int byte = Atoi(text.substr(1));
    switch (text[0]) {
    case 'K':
        return byte < 6;
    case 'R':
        return byte == 255 || byte == 510 || byte == 511;
    case 'G':
        // For G only bit 7 of byte 63 is protected, judged by the last character of the text.
        return byte == 63 && text.back() == '7';
    default:
        return false;
    }
}

} // namespace velmora
