// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Program.h"

#include "compiler/CodeFileReader.h"
#include "compiler/Opcodes.h"
#include "compiler/StackDepth.h"
#include "sim/Address.h"
#include "sim/InstructionSet.h"

#include <bit>
#include <cstdio>
#include <optional>
#include <string>

namespace velmora::sim {

namespace {

// Timer and counter numbers come from the low byte of the operand and must be below this. CTR
// shares the bound with TMR and TMRB.
constexpr int TimerNumbers = 128;
// DIFU and DIFD compare their whole operand against this, so edge numbers run from 0 to 255.
constexpr int EdgeNumbers = 256;
// Resolutions are format bytes up to this value.
constexpr int HighestResolution = 5;

// Formats value as 0x followed by uppercase hexadecimal, zero-padded to at least digits places;
// Hex(0x3A, 4) gives 0x003A.
std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

// The opcode's mnemonic, which every error message uses to name the instruction.
std::string Name(const CodeRecord& record) { return std::string(ShapeOf(record.opcode).mnemonic); }

// A part of the program that runs on its own: a level or a subprogram. Jumps stay inside one.
constexpr int NoSection = -1;

// Runs the load checks over a code image's records and keeps the steps of END1 and END2 for Load.
// It holds references into the image, so the image must outlive it.
class Checker {
public:
    explicit Checker(const CodeImage& code) : image(code), records(code.records) {}

    // The checks run in a fixed order because later ones rely on earlier ones. The terminator
    // check sets last, which bounds every loop. Instructions walks by each opcode's record count.
    // Levels fills end1 and end2, which SectionOf reads during Targets. The first error stops the
    // run.
    std::optional<LoadError> Run() {
        if (records.empty() || records.back().opcode != op::Terminator) {
            // With no terminator, the error names step records.size(), one past the last record.
            return Error(records.size(), "the records end without the terminator (opcode 0xFE)");
        }
        // Loops below stop before last, so the terminator is never checked as an instruction.
        last = records.size() - 1;
        if (auto problem = FindUnreadableRecord(records)) {
            return Error(problem->step, std::move(problem->reason));
        }
        if (auto error = Instructions()) {
            return error;
        }
        if (auto error = Levels()) {
            return error;
        }
        if (auto error = Targets()) {
            return error;
        }
        // Runs last, over records that already passed every structural check.
        if (const auto underflow = FindStackUnderflow(records)) {
            return Error(underflow->record, Name(records[underflow->record]) +
                                                " reads the logic stack empty: it needs " +
                                                std::to_string(underflow->needed) +
                                                " value(s), the records before it leave " +
                                                std::to_string(underflow->held));
        }
        return std::nullopt;
    }

    // Steps of END1 and END2, valid only after Run returns no error.
    std::size_t end1 = 0;
    std::size_t end2 = 0;

private:
    // The location stays default-built when the source map does not reach step.
    LoadError Error(std::size_t step, std::string reason) const {
        LoadError error{step, {}, std::move(reason)};
        if (step < image.sourceMap.size()) {
            error.at = image.sourceMap[step];
        }
        return error;
    }

    // Every instruction whole, and the fields of each record as its encoding fills them.
    std::optional<LoadError> Instructions() {
        // Every record after an instruction's first must repeat the first one's opcode and lie
        // before the terminator. For a three-record shape at step 10, steps 11 and 12 must carry
        // the same opcode. If step 11 differs, the message says the instruction has 1 of its 3
        // records. Fields then checks the whole instruction before the walk jumps over it.
        for (std::size_t i = 0; i < last;) {
            const CodeRecord& head = records[i];
            const InstructionShape& shape = ShapeOf(head.opcode);
            for (std::size_t k = 1; k < shape.records; ++k) {
                if (i + k >= last || records[i + k].opcode != head.opcode) {
                    return Error(i, Name(head) + " has " + std::to_string(k) + " of its " +
                                        std::to_string(shape.records) + " records");
                }
            }
            if (auto error = Fields(i)) {
                return error;
            }
            i += shape.records;
        }
        return std::nullopt;
    }

    // An address word is accepted only when AreaOf finds an area of the memory map for it.
    std::optional<LoadError> Address(std::size_t step, std::uint16_t word) const {
        if (AreaOf(word) == nullptr) {
            return Error(step, Name(records[step]) + " names the address word " + Hex(word, 4) +
                                   ", outside the memory map");
        }
        return std::nullopt;
    }

    // Reads the size from the record's format byte; what names the field in the message.
    std::optional<LoadError> Size(std::size_t step, const char* what) const {
        const int size = records[step].format;
        if (size != 1 && size != 2) {
            return Error(step, Name(records[step]) + "'s " + what + " " + std::to_string(size) +
                                   " is not 1 or 2");
        }
        return std::nullopt;
    }

    // A kind byte: 1 for a constant, 2 for an address, which is then checked.
    std::optional<LoadError> Value(std::size_t step) const {
        // Kind bytes share the 1-or-2 range of sizes, so Size does the range check and the message
        // calls it a kind byte.
        if (auto error = Size(step, "kind byte")) {
            return error;
        }
        return records[step].format == 2 ? Address(step, records[step].operand) : std::nullopt;
    }

    // The message names count - 1 as the highest allowed number; timer number 130 against 128
    // reads "is above 127".
    std::optional<LoadError> Number(std::size_t step, int number, int count,
                                    const char* what) const {
        if (number >= count) {
            return Error(step, Name(records[step]) + "'s " + what + " " + std::to_string(number) +
                                   " is above " + std::to_string(count - 1));
        }
        return std::nullopt;
    }

    std::optional<LoadError> Resolution(std::size_t step) const {
        if (records[step].format > HighestResolution) {
            return Error(step, Name(records[step]) + "'s resolution " +
                                   std::to_string(records[step].format) + " is not 0 to 5");
        }
        return std::nullopt;
    }

    // Checks in record order; the first failing one is the answer.
    template <typename... Checks> static std::optional<LoadError> First(Checks&&... checks) {
        // The conditional short-circuits: once error holds a value, no later check is called. A
        // check may therefore assume the ones before it passed, as CodTable does after the element
        // size.
        std::optional<LoadError> error;
        ((error = error ? error : checks()), ...);
        return error;
    }

    std::optional<LoadError> Fields(std::size_t i) const {
        const CodeRecord& r = records[i];
        // Each helper returns a deferred check of the record at offset k within the instruction,
        // so First can call them lazily and in encoding order.
        const auto address = [&](std::size_t k) {
            return [this, i, k] { return Address(i + k, records[i + k].operand); };
        };
        const auto size = [&](std::size_t k, const char* what) {
            return [this, i, k, what] { return Size(i + k, what); };
        };
        const auto value = [&](std::size_t k) { return [this, i, k] { return Value(i + k); }; };
        if (IsBitInstruction(r.opcode)) {
            // std::has_single_bit accepts masks such as 0x08 and rejects 0x00 and 0x0C. The
            // operand of a bit instruction is its address word.
            if (!std::has_single_bit(r.bitMask)) {
                return Error(i, "the bit mask " + Hex(r.bitMask, 2) + " of " + Name(r) +
                                    " is not one bit");
            }
            return Address(i, r.operand);
        }
        // Each case lists the checks of that opcode's records by offset, in encoding order. An
        // opcode with no case has no field checks.
        switch (r.opcode) {
        case op::Comp:
        case op::Coin:
            return First(size(0, "operand size"), address(0), value(1));
        case op::Add:
        case op::Sub:
        case op::Andf:
        case op::Orf:
        case op::Eor:
            // Record 0 carries the operand size and an address, record 1 a constant or address,
            // and record 2 another address.
            return First(size(0, "operand size"), address(0), value(1), address(2));
        case op::Not:
            return First(size(0, "operand size"), address(0), address(1));
        case op::Xmov:
        case op::Dsch:
            return First(size(0, "element size"), address(0), address(1), address(2), address(3));
        case op::Dec:
            // DEC keeps its operand size in its second record, unlike the arithmetic opcodes.
            return First(address(0), size(1, "operand size"), address(1));
        case op::Rot:
            return First(address(0), address(1), value(2), address(3));
        case op::Cod:
            // The table check comes after the element size, so it reads a size already known to be
            // 1 or 2.
            return First(address(0), size(1, "element size"), address(1),
                         [this, i] { return CodTable(i); });
        case op::Movn:
            return First(value(0), address(1));
        case op::Movb:
        case op::Movw:
            // The second address of MOVB and MOVW comes from the head record's second word, not
            // from another record.
            return First(value(0), [this, i] { return Address(i, records[i].SecondWord()); });
        case op::Sft:
        case op::Axctl:
            return Address(i, r.operand);
        case op::Tmr:
        case op::Tmrb:
            return First([this, i] { return Resolution(i); },
                         [this, i] {
                             // Only the low byte of the operand is the timer number.
                             return Number(i, records[i].operand & 0xFF, TimerNumbers,
                                           "timer number");
                         });
        case op::Ctr:
            return Number(i, r.operand & 0xFF, TimerNumbers, "counter number");
        case op::Difu:
        case op::Difd:
            // The edge number is the whole operand, not its low byte.
            return Number(i, r.operand, EdgeNumbers, "edge number");
        default:
            return std::nullopt;
        }
    }

    // A COD table of n elements of e bytes must lie in the data the code brought.
    std::optional<LoadError> CodTable(std::size_t i) const {
        // The element count comes from the head record's format; the element size and table start
        // come from the second record. Data holds two bytes per word from CodTableBase, so ten
        // data words span 20 bytes. A table at CodTableBase + 16 of 3 two-byte elements ends at
        // +22 and is refused.
        const std::size_t count = records[i].format;
        const std::size_t element = records[i + 1].format;
        const std::size_t table = records[i + 1].SecondWord();
        const std::size_t dataEnd = CodTableBase + 2 * image.data.size();
        if (table < CodTableBase || table + count * element > dataEnd) {
            return Error(i, "COD's table of " + std::to_string(count) + " elements of " +
                                std::to_string(element) + " byte(s) at " + Hex(unsigned(table), 4) +
                                " lies outside the " + std::to_string(2 * image.data.size()) +
                                " bytes of data");
        }
        return std::nullopt;
    }

    // END1 once, then END2 once; SP and SPE only after END2, each SP closed by an SPE.
    std::optional<LoadError> Levels() {
        // One pass: seen1 and seen2 hold which ENDs were met, open marks an SP not yet closed, and
        // sp keeps that SP's step for messages. A missing END is reported at the terminator's
        // step.
        bool seen1 = false;
        bool seen2 = false;
        bool open = false;
        std::size_t sp = 0;
        for (std::size_t i = 0; i < last; ++i) {
            switch (records[i].opcode) {
            case op::End1:
                if (seen1 || seen2) {
                    return Error(i, seen1 ? "a second END1" : "END1 after END2");
                }
                seen1 = true;
                end1 = i;
                break;
            case op::End2:
                if (!seen1 || seen2) {
                    return Error(i, seen2 ? "a second END2" : "END2 without an END1 before it");
                }
                seen2 = true;
                end2 = i;
                break;
            case op::Sp:
                // Subprograms do not nest: an SP while another is open is an error.
                if (!seen2 || open) {
                    return Error(i, open ? "SP inside the subprogram of step " + std::to_string(sp)
                                         : std::string("SP before END2"));
                }
                open = true;
                sp = i;
                break;
            case op::Spe:
                if (!open) {
                    return Error(i, "SPE without its SP");
                }
                open = false;
                break;
            default:
                break;
            }
        }
        if (!seen1 || !seen2) {
            return Error(last, seen1 ? "END2 is missing" : "END1 is missing");
        }
        if (open) {
            return Error(sp, "the subprogram has no SPE");
        }
        return std::nullopt;
    }

    int SectionOf(std::size_t step) const {
        if (step <= end1) {
            return 0;
        }
        if (step <= end2) {
            return 1;
        }
        // A subprogram is known by its SP's step.
        for (std::size_t i = step + 1; i-- > end2;) {
            if (records[i].opcode == op::Spe && i != step) {
                return NoSection;
            }
            if (records[i].opcode == op::Sp) {
                return static_cast<int>(i);
            }
        }
        return NoSection;
    }

    std::optional<LoadError> Targets() const {
        for (std::size_t i = 0; i < last; ++i) {
            const CodeRecord& r = records[i];
            if (r.opcode != op::Jmpb && r.opcode != op::Call && r.opcode != op::Callu) {
                continue;
            }
            // JMPB, CALL and CALLU keep their target step in the record's second word. JMPB must
            // land on an LBL, and the calls on an SP.
            const std::size_t target = r.SecondWord();
            const int wanted = r.opcode == op::Jmpb ? op::Lbl : op::Sp;
            if (target >= last || records[target].opcode != wanted) {
                return Error(i, Name(r) + " goes to step " + std::to_string(target) +
                                    ", which is no " + (wanted == op::Lbl ? "LBL" : "SP"));
            }
            // Sections are compared only for JMPB; calls may enter any subprogram.
            if (r.opcode == op::Jmpb && SectionOf(target) != SectionOf(i)) {
                return Error(i, "JMPB leaves its level or subprogram for the LBL at step " +
                                    std::to_string(target));
            }
        }
        return std::nullopt;
    }

    const CodeImage& image;
    const std::vector<CodeRecord>& records;
    std::size_t last = 0; // the terminator's step
};

} // namespace

// Checker holds references into code, so code is moved into the program only after the last read
// through the checker and code.records.
std::variant<Program, LoadError> Program::Load(CodeImage code) {
    Checker checker(code);
    if (auto error = checker.Run()) {
        return *error;
    }
    Program program;
    program.end1 = checker.end1;
    program.end2 = checker.end2;
    // Level 2 starts after END1, skipping one network-end record right after it, and the check
    // against end2 keeps the start from passing END2. With END1 at 20, a network end at 21 and
    // END2 at 60, level 2 starts at 22.
    program.level2Start = checker.end1 + 1;
    if (code.records[program.level2Start].opcode == op::NetworkEnd &&
        program.level2Start < checker.end2) {
        ++program.level2Start;
    }
    program.image = std::move(code);
    return program;
}

// Steps outside the source map give a default SourceLocation.
SourceLocation Program::Location(std::size_t step) const {
    return step < image.sourceMap.size() ? image.sourceMap[step] : SourceLocation{};
}

} // namespace velmora::sim
