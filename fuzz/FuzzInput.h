// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the fuzz targets share: the fuzzer's bytes read as choices, and the stop on a broken
// invariant.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace velmora::fuzzing {

// The input read a byte at a time; past its end every byte is 0.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int16_t Word() {
        const std::uint8_t low = Next();
        const std::uint8_t high = Next();
        return static_cast<std::int16_t>(low | high << 8);
    }
    bool Empty() const { return pos_ >= size_; }
    // A text of up to max bytes, any bytes at all.
    std::string Text(std::size_t max) {
        std::string text;
        const std::size_t n = Next() % (max + 1);
        for (std::size_t i = 0; i < n && !Empty(); ++i) {
            text.push_back(static_cast<char>(Next()));
        }
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Names the broken invariant and stops, so that the fuzzer keeps the input that broke it.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    __builtin_trap();
}

} // namespace velmora::fuzzing
