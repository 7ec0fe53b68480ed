// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DialogFields.h"
#include "platform/Text.h"

#include <cerrno>
#include <climits>
#include <iconv.h>

namespace velmora {

namespace {

// Only space and tab are blanks.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Digits with an optional sign and surrounding blanks; the value without the sign's effect.
std::optional<unsigned long long> ParseMagnitude(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t digitsStart = i;
    unsigned long long value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Nothing beyond 2^32 can pass either caller (the largest magnitude they allow is 2^31 for
        // a negative int and UINT_MAX otherwise). Stopping here keeps a long string of digits from
        // overflowing the accumulator: "99999999999" fails at its tenth digit, 9999999999 >
        // 4294967296.
        if (value > UINT_MAX + 1ULL) {
            return std::nullopt;
        }
        ++i;
    }
    // No digits, as in "", "  " or "-", is not a number.
    if (i == digitsStart) {
        return std::nullopt;
    }
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    // Anything left after the trailing blanks, as in "12a" or "1 2", fails.
    if (i != text.size()) {
        return std::nullopt;
    }
    return value;
}

// Converts one code point at a time so a failure can be told from a short buffer.
template <class OnChar> bool ForEachGbkChar(std::string_view utf8, OnChar onChar) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // With no converter nothing is reported, so GbkLength returns 0.
        return false;
    }
    std::size_t i = 0;
    bool all = true;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The width comes from the lead byte alone; a stray continuation byte counts as the lead
        // of a two-byte sequence, and a sequence cut off at the end is shortened to what remains.
        std::size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (width > utf8.size() - i) {
            width = utf8.size() - i;
        }
        char* src = const_cast<char*>(utf8.data() + i);
        std::size_t srcLeft = width;
        char out[8];
        char* dst = out;
        std::size_t dstLeft = sizeof out;
        // A character counts only when its whole sequence was consumed; an incomplete one fails
        // even if iconv returns no error.
        const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) &&
                        srcLeft == 0;
        // Resetting the state keeps a failed character from affecting the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        all = all && ok;
        onChar(ok, static_cast<std::size_t>(dst - out));
        i += width;
    }
    iconv_close(cd);
    return all;
}

} // namespace

std::optional<int> ParseSignedField(std::string_view text) {
    bool negative = false;
    const auto magnitude = ParseMagnitude(text, negative);
    if (!magnitude) {
        return std::nullopt;
    }
    // The bound is computed in long long because negating INT_MIN as an int would overflow:
    // "-2147483648" passes, "2147483648" is rejected.
    const unsigned long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    if (*magnitude > limit) {
        return std::nullopt;
    }
    return static_cast<int>(negative ? -static_cast<long long>(*magnitude)
                                     : static_cast<long long>(*magnitude));
}

std::optional<unsigned> ParseUnsignedField(std::string_view text) {
    bool negative = false;
    const auto magnitude = ParseMagnitude(text, negative);
    // The sign flag rejects "-0" as well, though its value is zero.
    if (!magnitude || negative || *magnitude > UINT_MAX) {
        return std::nullopt;
    }
    return static_cast<unsigned>(*magnitude);
}

std::string NotIntegerMessage() { return CORE_TEXT("请键入一个整数。"); }

std::string NotPositiveIntegerMessage() { return CORE_TEXT("“请填入一个正整数。”"); }

std::string RangeMessage(long long min, long long max) {
    return FillText(TextPattern::IntegerRange, {std::to_string(min), std::to_string(max)});
}

std::string TooLongMessage(std::size_t maxBytes) {
    return FillText(TextPattern::TooLong, {std::to_string(maxBytes)});
}

std::string NotGbkMessage() {
    return CORE_TEXT("输入的文字中有无法保存的字符（只能使用GBK字符集中的字符）。");
}

bool EncodesInGbk(std::string_view utf8) {
    return ForEachGbkChar(utf8, [](bool, std::size_t) {});
}

std::size_t GbkLength(std::string_view utf8) {
    std::size_t bytes = 0;
    // An unconvertible character adds one byte, whatever iconv wrote for it.
    ForEachGbkChar(utf8, [&](bool ok, std::size_t n) { bytes += ok ? n : 1; });
    return bytes;
}

std::vector<FileFilter> ParseFilterString(std::string_view filter) {
    std::vector<FileFilter> result;
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are kept, and the <= lets a bar at the very end produce a final empty part:
    // "A|*.a||" gives "A", "*.a", "", "".
    while (start <= filter.size()) {
        const std::size_t bar = filter.find('|', start);
        const std::size_t end = bar == std::string_view::npos ? filter.size() : bar;
        parts.push_back(filter.substr(start, end - start));
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    // Parts are taken in name/pattern pairs; an odd last part is ignored, and the first empty name
    // or pattern list ends the whole list.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() || parts[i + 1].empty()) {
            break;
        }
        FileFilter choice{std::string(parts[i]), {}};
        std::string_view patterns = parts[i + 1];
        std::size_t p = 0;
        // Patterns are split at semicolons and trimmed of spaces only, and empty ones are dropped:
        // "*.a; *.b;" gives "*.a" and "*.b".
        while (p <= patterns.size()) {
            const std::size_t semi = patterns.find(';', p);
            const std::size_t end = semi == std::string_view::npos ? patterns.size() : semi;
            std::string_view pattern = patterns.substr(p, end - p);
            while (!pattern.empty() && pattern.front() == ' ') {
                pattern.remove_prefix(1);
            }
            while (!pattern.empty() && pattern.back() == ' ') {
                pattern.remove_suffix(1);
            }
            if (!pattern.empty()) {
                choice.patterns.emplace_back(pattern);
            }
            if (semi == std::string_view::npos) {
                break;
            }
            p = semi + 1;
        }
        // A choice whose patterns are all blank is skipped, but unlike an empty part it does not
        // end the list.
        if (!choice.patterns.empty()) {
            result.push_back(std::move(choice));
        }
    }
    return result;
}

} // namespace velmora
