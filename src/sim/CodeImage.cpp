// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/CodeImage.h"

#include "compiler/CodeFileReader.h"

#include <cstdio>

namespace velmora::sim {

// The step is padded to four digits. The row part is left out when the row is negative, and it is
// shown one-based.
std::string LoadError::Describe() const {
    char head[48];
    if (at.row >= 0) {
        std::snprintf(head, sizeof head, "step %04zu, row %d: ", step, at.row + 1);
    } else {
        std::snprintf(head, sizeof head, "step %04zu: ", step);
    }
    return head + reason;
}

// A layout problem carries only a step, so at stays default-constructed. sourceMap stays empty for
// a file read on its own.
std::variant<CodeImage, LoadError> ReadCodeFile(std::string_view bytes) {
    auto read = ReadCodeRecords(bytes);
    if (auto* problem = std::get_if<CodeFileProblem>(&read)) {
        return LoadError{problem->step, {}, std::move(problem->reason)};
    }
    auto& contents = std::get<CodeFileContents>(read);
    CodeImage image;
    image.records = std::move(contents.records);
    image.data = std::move(contents.data);
    return image;
}

std::vector<SourceLocation> MapSteps(const LadderCompiler& compiler) {
    const std::span<const SourceLocation> map = compiler.SourceMap();
    // Copies the compiler's span into a vector the image owns.
    return {map.begin(), map.end()};
}

CodeImage ImageFromCompiler(const LadderCompiler& compiler) {
    CodeImage image;
    const std::span<const CodeRecord> records = compiler.Records();
    image.records.assign(records.begin(), records.end());
    // Each signed data word keeps its 16 bits as unsigned: -1 becomes 0xFFFF.
    for (const std::int16_t word : compiler.DataWords()) {
        image.data.push_back(static_cast<std::uint16_t>(word));
    }
    image.sourceMap = MapSteps(compiler);
    return image;
}

} // namespace velmora::sim
