#include "compiler/CompilerPipeline.h"

#include <algorithm>

namespace velmora {

bool CompilerPipeline::WriteInstructionText(std::string& file) const {
    for (const std::string& line : lines) {
        file.append(RowSuffix::StripNumber(line));
        file.append("\r\n");
    }
    return true;
}

bool CompilerPipeline::WriteBinaryCode(std::string& file) const {
    file.reserve(file.size() + recordCount * 8u + MaxDataWords * 2u);
    for (int i = 0; i < recordCount; ++i) {
        const auto bytes = codeBuffer[static_cast<std::size_t>(i)].Bytes();
        file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    if (recordCount == 0) {
        return true;
    }
    // The last record is the terminator, whose step counts the data words; after a failed run
    // it may be any record, so the count never reaches past the table.
    const int words = std::min<int>(codeBuffer[recordCount - 1u].step, MaxDataWords);
    for (int i = 0; i < words; ++i) {
        const auto word = static_cast<std::uint16_t>(dataTable[static_cast<std::size_t>(i)]);
        file.push_back(static_cast<char>(word & 0xFF));
        file.push_back(static_cast<char>(word >> 8));
    }
    return true;
}

} // namespace velmora
