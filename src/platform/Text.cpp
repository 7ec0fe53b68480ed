// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Text.h"

namespace velmora {

std::string FillText(std::string_view pattern, const std::vector<std::string_view>& args) {
    std::string text;
    text.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Only one digit is read after '%', so "%10" is %1 followed by "0"; "%0" and "%%" are
        // copied as they are.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A number with no argument, such as %3 with two args, falls through and is copied
            // literally.
            if (index < args.size()) {
                text.append(args[index]);
                // Skips the digit so it is not copied after the argument.
                ++i;
                continue;
            }
        }
        text.push_back(c);
    }
    return text;
}

} // namespace velmora
