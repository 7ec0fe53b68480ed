// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"

#include <algorithm>

namespace velmora {

// Each line is written without its row-number suffix and ended with CR LF. Nothing here can fail,
// so the result is always true.
bool CompilerPipeline::WriteInstructionText(std::string& file) const {
    for (const std::string& line : lines) {
        file.append(RowSuffix::StripNumber(line));
        file.append("\r\n");
    }
    return true;
}

// The last record is expected to be the terminator, whose step field is the data-word count. The
// count is capped at MaxDataWords, and with no records it is 0.
std::size_t CompilerPipeline::DataWordsInFile() const {
    return recordCount == 0
               ? 0
               : std::min<std::size_t>(codeBuffer[recordCount - 1u].step, MaxDataWords);
}

// Each record is written as 8 bytes, then each data word low byte first. For example, 4 records
// and 2 words make 36 bytes, exactly the amount reserved.
bool CompilerPipeline::WriteBinaryCode(std::string& file) const {
    const std::size_t records = recordCount;
    const std::size_t words = DataWordsInFile();
    file.reserve(file.size() + records * 8 + words * 2);
    for (std::size_t i = 0; i < records; ++i) {
        const auto bytes = codeBuffer[i].Bytes();
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    for (std::size_t i = 0; i < words; ++i) {
        const auto word = static_cast<std::uint16_t>(dataTable[i]);
        file.push_back(static_cast<char>(word & 0xFF));
        file.push_back(static_cast<char>(word >> 8));
    }
    return true;
}

} // namespace velmora
