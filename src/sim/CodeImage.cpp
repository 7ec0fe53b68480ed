#include "sim/CodeImage.h"

#include "compiler/Opcodes.h"

#include <cstdio>

namespace velmora::sim {

namespace {

constexpr std::size_t RecordBytes = 8;

CodeRecord RecordAt(std::string_view bytes, std::size_t offset) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[offset + i]); };
    CodeRecord record;
    record.opcode = b(0);
    record.format = b(1);
    record.step = static_cast<std::uint16_t>(b(2) | b(3) << 8);
    record.operand = static_cast<std::uint16_t>(b(4) | b(5) << 8);
    record.letter = b(6);
    record.bitMask = b(7);
    return record;
}

} // namespace

std::string LoadError::Describe() const {
    char head[48];
    if (at.row >= 0) {
        std::snprintf(head, sizeof head, "step %04zu, row %d: ", step, at.row + 1);
    } else {
        std::snprintf(head, sizeof head, "step %04zu: ", step);
    }
    return head + reason;
}

std::variant<CodeImage, LoadError> ReadCodeFile(std::string_view bytes) {
    CodeImage image;
    std::size_t offset = 0;
    for (;;) {
        const std::size_t step = image.records.size();
        if (offset + RecordBytes > bytes.size()) {
            return LoadError{step, {}, "the records end without the terminator (opcode 0xFE)"};
        }
        image.records.push_back(RecordAt(bytes, offset));
        offset += RecordBytes;
        if (image.records.back().opcode == op::Terminator) {
            break;
        }
        // The terminator counts among the records the controller takes.
        if (image.records.size() >= static_cast<std::size_t>(LadderCompiler::MaxRecords)) {
            return LoadError{step, {}, "more records than the 4699 the controller takes"};
        }
    }
    const CodeRecord& terminator = image.records.back();
    const std::size_t words = terminator.step;
    const std::size_t step = image.records.size() - 1;
    if (words > static_cast<std::size_t>(LadderCompiler::MaxDataWords)) {
        return LoadError{step,
                         {},
                         "the terminator counts " + std::to_string(words) +
                             " data words, more than the 256 of the COD tables"};
    }
    if (bytes.size() - offset != 2 * words) {
        return LoadError{step,
                         {},
                         "the terminator counts " + std::to_string(words) + " data words, but " +
                             std::to_string(bytes.size() - offset) + " bytes follow it"};
    }
    for (std::size_t i = 0; i < words; ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[offset + 2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[offset + 2 * i + 1]);
        image.data.push_back(static_cast<std::uint16_t>(low | high << 8));
    }
    return image;
}

std::vector<SourceLocation> MapSteps(const LadderCompiler& compiler) {
    const std::span<const SourceLocation> map = compiler.SourceMap();
    return {map.begin(), map.end()};
}

CodeImage ImageFromCompiler(const LadderCompiler& compiler) {
    CodeImage image;
    const std::span<const CodeRecord> records = compiler.Records();
    image.records.assign(records.begin(), records.end());
    for (const std::int16_t word : compiler.DataWords()) {
        image.data.push_back(static_cast<std::uint16_t>(word));
    }
    image.sourceMap = MapSteps(compiler);
    return image;
}

} // namespace velmora::sim
