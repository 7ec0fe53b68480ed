// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary text as the watch list kept beside a ladder (NAME.watch) and as a value typed
// into the watch pane. Whatever the text, the reader keeps only entries it can write back: the
// list it writes reads back as the same list, and every value an entry shows reads back as
// itself.

#include "FuzzInput.h"
#include "sim/WatchList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace velmora;
using namespace velmora::fuzzing;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<sim::WatchEntry> entries = sim::ReadWatchList(text);
    const std::string written = sim::WriteWatchList(entries);
    if (sim::ReadWatchList(written) != entries) {
        Fail("a written watch list reads back differently");
    }
    for (const sim::WatchEntry& entry : entries) {
        // The typed text as a value of each entry, and the entry's own shown values back.
        if (const auto typed = sim::ParseWatchValue(entry, text)) {
            const std::string shown = sim::FormatWatchValue(entry, *typed);
            if (sim::ParseWatchValue(entry, shown) != typed) {
                Fail("a typed value does not read back as shown");
            }
        }
        // 0 and 1 are values of every address, whatever its width.
        for (const std::uint32_t value : {0u, 1u}) {
            const std::string shown = sim::FormatWatchValue(entry, value);
            if (const auto again = sim::ParseWatchValue(entry, shown); again && *again != value) {
                Fail("a shown value reads back as another");
            }
        }
    }
    return 0;
}
