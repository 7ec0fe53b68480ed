// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every text the core shows a person is written in Chinese, in place, marked CORE_TEXT. The mark
// changes nothing in the program; it lists the text for the translation tools, and the editor shows
// it translated (in the context "velmora") while the command-line tool prints it as it stands.
#define CORE_TEXT(text) text

namespace velmora {

// A text with numbered places %1 to %9 filled in order by args; a '%' not followed by the number
// of an argument stays as it is. The editor translates the pattern, not the filled text.
std::string FillText(std::string_view pattern, const std::vector<std::string_view>& args);

// The patterns of the core's filled texts, for the editor to recognise and translate them.
namespace TextPattern {
inline constexpr std::string_view DiagnosticLine = CORE_TEXT("梯图第%1行  错误代号 %2");
inline constexpr std::string_view AcceptedValues = CORE_TEXT("可用值: %1");
inline constexpr std::string_view ReplacedCount = CORE_TEXT("共替换 %1 处。");
inline constexpr std::string_view IntegerRange = CORE_TEXT("“请填入一个在%1和%2之间的整数。”");
inline constexpr std::string_view TooLong = CORE_TEXT("“请填入不多于%1个的字符。”");
inline constexpr std::string_view SaveChanges = CORE_TEXT("将改动保存到 %1？");
} // namespace TextPattern

} // namespace velmora
