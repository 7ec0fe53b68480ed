// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decompiler/Decompiler.h"

#include "compiler/CodeFileReader.h"
#include "compiler/LadderCompiler.h"
#include "decompiler/LadderLayout.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace velmora {

namespace {

// A byte offset divided by this is a step.
constexpr std::size_t RecordBytes = 8;

// Zero-fills the whole field and copies at most width bytes, so a longer text is cut and one that
// fills the field has no terminator.
void SetField(char* field, std::size_t width, std::string_view text) {
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

LadderInfo DefaultInfo(std::time_t now) {
    LadderInfo info;
    SetField(info.modifier.data(), info.modifier.size(), "velmora");
    char date[64] = {};
    std::tm local{};
    // If localtime_r fails, the date field stays all zero.
    if (localtime_r(&now, &local)) {
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    }
    SetField(info.date.data(), info.date.size(), date);
    return info;
}

// The step of the first record where two code files differ; a file that ends early differs
// at its end.
} // namespace

// Equal files give their record count, and a made file that is a prefix of wanted gives the step
// just past its end. Example: first differing byte at offset 19 gives step 2.
std::size_t FirstDifference(std::string_view made, std::string_view wanted) {
    const auto mismatch = std::mismatch(made.begin(), made.end(), wanted.begin(), wanted.end());
    return static_cast<std::size_t>(mismatch.first - made.begin()) / RecordBytes;
}

std::vector<InstructionLine> SplitInstructionText(std::string_view text) {
    std::vector<InstructionLine> lines;
    int number = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t end = std::min(text.find('\n', i), text.size());
        std::string_view line = text.substr(i, end - i);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back({std::string(line), number++});
        i = end + 1;
    }
    return lines;
}

// Both inputs become instruction lines plus a wanted binary code; the lines are laid out as a
// ladder, converted with the same compiler, and the layout is accepted only when conversion
// succeeds and the code matches wanted byte for byte. Code input places refusals by step, text
// input by line or the whole list.
std::variant<DecompiledLadder, DecompileRefusal>
Decompile(std::string_view bytes, DecompileInput input, LadderCompiler& compiler, std::time_t now) {
    using Place = DecompileRefusal::Place;
    DecompiledLadder result;
    std::string wanted;
    Place place = Place::Line;
    if (input == DecompileInput::Code) {
        place = Place::Step;
        auto read = ReadCodeRecords(bytes);
        if (auto* problem = std::get_if<CodeFileProblem>(&read)) {
            return DecompileRefusal{Place::Step, static_cast<int>(problem->step),
                                    std::move(problem->reason)};
        }
        auto lines = Disassemble(std::get<CodeFileContents>(read));
        if (auto* refusal = std::get_if<DecompileRefusal>(&lines)) {
            return std::move(*refusal);
        }
        result.lines = std::move(std::get<std::vector<InstructionLine>>(lines));
        // For code input the file's own bytes are what the ladder must reproduce.
        wanted = bytes;
    } else {
        result.lines = SplitInstructionText(bytes);
        std::vector<std::string> texts;
        for (const InstructionLine& line : result.lines) {
            texts.push_back(line.text);
        }
        if (!compiler.AssembleLines(texts)) {
            const auto error = compiler.LastError();
            char code[16];
            // The error number is 0 when the compiler reports no last error.
            std::snprintf(code, sizeof code, "%d", error ? static_cast<int>(error->code) : 0);
            return DecompileRefusal{Place::Whole, 0,
                                    std::string("the instruction list does not assemble (error ") +
                                        code + ")"};
        }
        // wanted keeps its own copy, because Convert below runs on the same compiler and its
        // result is read back through BinaryCode.
        wanted = compiler.BinaryCode();
    }

    auto laid = LayOutLadder(result.lines, place, compiler);
    if (auto* refusal = std::get_if<DecompileRefusal>(&laid)) {
        return std::move(*refusal);
    }
    result.program = std::move(std::get<std::unique_ptr<LadderProgram>>(laid));

    const ConvertResult converted = compiler.Convert(*result.program);
    const std::string made = compiler.BinaryCode();
    if (converted != ConvertResult::Converted || made != wanted) {
        if (converted != ConvertResult::Converted) {
            return DecompileRefusal{Place::Whole, 0,
                                    "no layout found: the ladder does not convert (" +
                                        compiler.ReportLine() + ")"};
        }
        // Code input reports the first differing step as the place; for text input the step is
        // only named in the message.
        const auto step = static_cast<int>(FirstDifference(made, wanted));
        if (place == Place::Step) {
            return DecompileRefusal{Place::Step, step,
                                    "no layout found: the ladder converts to different code"};
        }
        return DecompileRefusal{Place::Whole, 0,
                                "no layout found: the ladder converts to code that differs from "
                                "the list's from step " +
                                    std::to_string(step) + " on"};
    }
    // The info gets the default modifier and the local time of now; the code kept is wanted, equal
    // to made here.
    result.info = DefaultInfo(now);
    result.code = std::move(wanted);
    return result;
}

} // namespace velmora
