// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "compiler/Numbers.h"
#include "compiler/Opcodes.h"

#include <climits>

namespace velmora {

namespace {

// Returns '\0' past the end, so callers can look at the first or second character of short or
// empty text without checking the length. For example, LetterCode("D") sees '\0' at index 1 and
// returns 'D'.
char CharAt(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

// A side of a step boundary: "above" a step is later in the program.
bool Above(int step, int boundary) { return step > boundary; }

} // namespace

// Read rebuilds text by dropping leading blanks and collapsing runs of blanks into one, then
// upper-cases it. It takes the last blank-separated word as a 1-based row number and splits the
// text into words. For example, "rd  x0.1 5" gives text "RD X0.1 5", row 4 and words {"RD",
// "X0.1", "5"}. The words are views into text, so they are valid only until the next Read.
bool CompilerPipeline::AssemblyLine::Read(std::string_view line) {
    text.clear();
    words.clear();
    row = -1;
    if (line.empty()) {
        return false;
    }
    for (char ch : line) {
        // A blank is kept only when the text already has content and does not end in a blank.
        if (ch != ' ' || text.empty() || text.back() != ' ') {
            text.push_back(ch);
        }
    }
    ToUpperInPlace(text);

    const std::size_t lastBlank = text.rfind(' ');
    // A line with no blank keeps row -1.
    if (lastBlank != std::string::npos) {
        const int suffix = Atoi(std::string_view(text).substr(lastBlank + 1));
        // INT_MIN is passed through unchanged, because subtracting 1 from it would overflow.
        row = suffix == INT_MIN ? INT_MIN : suffix - 1;
    }

    const std::string_view all(text);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find(' ', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        if (end > start) {
            words.push_back(all.substr(start, end - start));
        }
        start = end + 1;
    }
    return true;
}

// Only ASCII a-z are changed. Other bytes, including non-ASCII ones, pass through untouched, and
// no locale is consulted.
void ToUpperInPlace(std::string& text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
    }
}

// This linear search stops before op::Stop, so that opcode and anything above it are never matched
// by name. An unmatched word gives op::No.
int CompilerPipeline::MnemonicOpcode(std::string_view word) {
    for (int opcode = 0; opcode < op::Stop; ++opcode) {
        if (op::MnemonicTable[static_cast<std::size_t>(opcode)] == word) {
            return opcode;
        }
    }
    return op::No;
}

// A single-letter prefix is returned as itself. DC and DT become the lowercase codes 'c' and 't',
// which keeps them apart from D: for example, "DT12" gives 't', "D12" gives 'D', and an unknown
// letter gives 0.
std::uint8_t CompilerPipeline::LetterCode(std::string_view text) {
    const char letter = CharAt(text, 0);
    switch (letter) {
    case 'X':
    case 'Y':
    case 'F':
    case 'G':
    case 'R':
    case 'C':
    case 'T':
    case 'K':
    case 'A':
        return static_cast<std::uint8_t>(letter);
    case 'D':
        if (CharAt(text, 1) == 'C') {
            return 'c';
        }
        if (CharAt(text, 1) == 'T') {
            return 't';
        }
        return 'D';
    default:
        return 0;
    }
}

// The number is read from at most four characters following the one- or two-letter prefix. It is
// added to the area's base address, doubled for the two-word areas t, c, D, T and C. For example,
// "D10" gives 0x8300 + 20 = 0x8314, and "Y3" gives 0x80D3. An unknown letter gives 0.
std::uint16_t CompilerPipeline::AddressWord(std::string_view text) {
    const std::uint8_t letter = LetterCode(text);
    const std::size_t digitsAt = letter == 'c' || letter == 't' ? 2 : 1;
    const std::string_view digits = digitsAt < text.size() ? text.substr(digitsAt, 4) : "";
    const auto n = static_cast<std::uint32_t>(Atoi(digits));
    std::uint32_t word = 0;
    switch (letter) {
    case 'F':
        word = 0x8010 + n;
        break;
    case 'G':
        word = 0x8050 + n;
        break;
    case 'X':
        word = 0x8090 + n;
        break;
    case 'Y':
        word = 0x80D0 + n;
        break;
    case 't':
        word = 0x8100 + 2 * n;
        break;
    case 'c':
        word = 0x8200 + 2 * n;
        break;
    case 'D':
        word = 0x8300 + 2 * n;
        break;
    case 'R':
        word = 0x8500 + n;
        break;
    case 'T':
        word = 0x8700 + 2 * n;
        break;
    case 'C':
        word = 0x8800 + 2 * n;
        break;
    case 'A':
        word = 0x8C00 + n;
        break;
    case 'K':
        word = 0x8C80 + n;
        break;
    default:
        break;
    }
    // Only the low 16 bits are kept, so a sum past 0xFFFF wraps around.
    return static_cast<std::uint16_t>(word & 0xFFFF);
}

// Only the single character after the first '.' is read. For example, "R5.3" gives 0x08, "X0.12"
// gives 0x02 (bit 1), and an address with no bit part gives 0.
std::uint8_t CompilerPipeline::BitMask(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point + 1 >= text.size()) {
        return 0;
    }
    // A bit number beyond 7 does not fit the mask byte and gives no bit at all.
    const int bit = text[point + 1] - '0';
    return bit >= 0 && bit <= 7 ? static_cast<std::uint8_t>(1u << bit) : 0;
}

// EmitCode appends the record to codeBuffer and records its source location in sourceMap at the
// same index. Once MaxRecords records exist, it records LadderTooLarge with no row and drops the
// record. MakeRecord and MakeNetworkEnd ignore the false it then returns, so assembly goes on
// until the error check in Assemble.
bool CompilerPipeline::EmitCode(const CodeRecord& record) {
    if (recordCount >= MaxRecords) {
        RecordError(ErrorCode::LadderTooLarge, -1);
        return false;
    }
    // A network's end belongs to the network it closes, even when the next network's first line
    // is what closes it; the terminator belongs to no cell.
    if (record.opcode == op::Terminator) {
        sourceMap[recordCount] = SourceLocation{};
    } else if (record.opcode == op::NetworkEnd && recordCount > 0) {
        // The recordCount check keeps this from reading before the buffer. A network end that is
        // the very first record takes the current line's location instead.
        sourceMap[recordCount] = sourceMap[recordCount - 1u];
    } else {
        sourceMap[recordCount] = SourceLocation{sourceRow, sourceColumn};
    }
    CodeRecord& stored = codeBuffer[recordCount];
    stored = record;
    if (record.opcode != op::Terminator) {
        // Whatever step the caller set, the stored step becomes the record's index. The terminator
        // is the exception: its step field carries the data-word count instead.
        stored.step = recordCount;
    }
    ++recordCount;
    return true;
}

// MakeRecord advances stepCount in step with the records. The step it sets here is overwritten by
// the index in EmitCode.
void CompilerPipeline::MakeRecord(CodeRecord record) {
    record.step = stepCount;
    ++stepCount;
    EmitCode(record);
}

void CompilerPipeline::MakeNetworkEnd() {
    CodeRecord record;
    record.opcode = op::NetworkEnd;
    record.step = stepCount;
    ++stepCount;
    // The network that follows begins at the step after this end. This is the start DIFU and DIFD
    // records of the next network read.
    networkStartStep = stepCount;
    EmitCode(record);
}

// FirstStepOfLine returns the index of the first record the line produced, or -1 if it produced
// none. For example, an RD after a coil makes [network end at 10, RD at 11] with recordCount 12,
// so it returns 11. A CODT line that made only a network end at 10 leaves recordCount at 11, so it
// returns 10.
int CompilerPipeline::FirstStepOfLine(std::uint16_t firstRecord) const {
    // A network end made before the line's own records closes the network before it, and
    // belongs there.
    if (recordCount > firstRecord + 1 && codeBuffer[firstRecord].opcode == op::NetworkEnd) {
        ++firstRecord;
    }
    return recordCount > firstRecord ? firstRecord : -1;
}

// Assemble returns -1 when COM or END2/SPE ordering is broken, and 0 as soon as any error has been
// recorded. It returns 1 once the terminator is emitted and LinkPass has run.
int CompilerPipeline::Assemble() {
    Reset();
    // The first network starts at step 0; a value left from an earlier run would reach the
    // DIFU and DIFD records of that network.
    networkStartStep = 0;
    sftCount = 0;
    bool coilWritten = false;
    bool afterEnd2 = false;

    // There is one entry per line. Blank lines and lines that emit no record keep -1.
    lineSteps.assign(lines.size(), -1);
    AssemblyLine line;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!line.Read(lines[i])) {
            continue;
        }
        const std::uint16_t firstRecord = recordCount;
        sourceRow = line.Row();
        // Lines fed to the assembler by hand have no columns.
        sourceColumn = i < lineColumns.size() ? lineColumns[i] : -1;
        const int opcode = MnemonicOpcode(line.Word(0));

        // While COM is open, every opcode numbered at or above op::Set is refused except COME, so
        // this test depends on the numbering order of the opcodes.
        if (comOpen && opcode >= op::Set && opcode != op::Come) {
            RecordError(ErrorCode::ComMisused, sourceRow);
            return -1;
        }
        // After END2 or SPE, only SP may come next. SP clears the flag again.
        if (afterEnd2 && opcode != op::Sp) {
            RecordError(ErrorCode::NotExecutable, sourceRow);
            return -1;
        }

        switch (opcode) {
        case op::Rd:
        case op::RdNot:
            // An RD that follows a coil starts a new network. The previous network's end is
            // therefore emitted before the RD's own records, which is the case FirstStepOfLine
            // steps over.
            if (coilWritten) {
                MakeNetworkEnd();
                coilWritten = false;
            }
            Encode(opcode, line);
            break;
        case op::And:
        case op::AndNot:
        case op::Or:
        case op::OrNot:
        case op::RdStk:
        case op::RdNotStk:
        case op::AndStk:
        case op::OrStk:
            Encode(opcode, line);
            break;
        case op::WrtNot:
        case op::Wrt:
            Encode(opcode, line);
            // Further WRT lines in the same network do not end it; only the next RD or RD.NOT
            // after them does.
            coilWritten = true;
            break;
        case op::End1:
            Encode(opcode, line);
            MakeNetworkEnd();
            coilWritten = false;
            // stepCount already counts the network end here, so level1End becomes that end's step.
            // The first level must finish below FirstLevelSteps.
            if (stepCount >= FirstLevelSteps) {
                RecordError(ErrorCode::FirstLevelTooLarge, sourceRow);
            } else if (program != nullptr) {
                program->level1End = static_cast<std::uint16_t>(stepCount - 1);
            }
            break;
        case op::End2:
            Encode(opcode, line);
            MakeNetworkEnd();
            coilWritten = false;
            // This is the step of END2's network end. LinkPass compares jump and label steps
            // against it.
            end2Step = static_cast<std::uint16_t>(stepCount - 1);
            afterEnd2 = true;
            break;
        case op::Spe:
            Encode(opcode, line);
            MakeNetworkEnd();
            coilWritten = false;
            afterEnd2 = true;
            break;
        case op::Sp:
            afterEnd2 = false;
            Encode(opcode, line);
            MakeNetworkEnd();
            coilWritten = false;
            break;
        case op::Set:
        case op::Rst:
        case op::Com:
        case op::Come:
        case op::Jmpb:
        case op::Call:
        case op::Lbl:
        case op::Callu:
        case op::Dec:
        case op::Andf:
        case op::Orf:
        case op::Eor:
        case op::Not:
            Encode(opcode, line);
            MakeNetworkEnd();
            coilWritten = false;
            break;
        case op::Codt:
            // The line is encoded only while codtRemaining, a count kept elsewhere, is non-zero.
            // Otherwise the line just closes the network.
            if (codtRemaining != 0) {
                Encode(opcode, line);
            } else {
                MakeNetworkEnd();
            }
            coilWritten = false;
            break;
        case op::Difu:
        case op::Difd:
        case op::Comp:
        case op::Coin:
        case op::Tmr:
        case op::Ctr:
        case op::Movn:
        case op::Cod:
        case op::Rot:
        case op::Dsch:
        case op::Add:
        case op::Sub:
        case op::Xmov:
        case op::Sft:
        case op::Tmrb:
        case op::Tmrc:
        case op::Movb:
        case op::Movw:
        case op::Axctl:
            // These function instructions leave the network open; it is closed by the next RD
            // after a coil, or by one of the ending instructions.
            Encode(opcode, line);
            break;
        default:
            break;
        }
        // The line's step is stored before the error check, so a failing line still gets its
        // entry.
        lineSteps[i] = FirstStepOfLine(firstRecord);

        // The first error stops assembly. The most recent error is given this line's row and
        // column, replacing whatever RecordError was given.
        if (errorCount >= 1) {
            errors[errorCount - 1u].row = sourceRow;
            errors[errorCount - 1u].column = sourceColumn;
            return 0;
        }
    }

    if (errorCount != 0) {
        return 0;
    }
    // A table that ends in a low half still holds data in that word.
    CodeRecord terminator;
    terminator.opcode = op::Terminator;
    terminator.format = op::Terminator;
    // For example, 3 full data words plus a filled low half give a count of 4.
    terminator.step = static_cast<std::uint16_t>(dataWordCount + (dataHighHalf != 0 ? 1 : 0));
    ++stepCount;
    EmitCode(terminator);
    LinkPass();
    return 1;
}

// LinkPass first checks that every SP has its SPE, then walks the call nesting from each
// subprogram. It then writes each CALL's target step and each JMPB's label step into the record's
// second word. The first error ends the pass.
void CompilerPipeline::LinkPass() {
    if (subprogramCount != speCount) {
        // Only the last subprogram can be left open: an SP is refused while another is open.
        RecordError(ErrorCode::SubprogramMisused, subprograms[currentSubprogram].sourceRow);
        return;
    }

    for (int i = 0; i < speCount; ++i) {
        const int sp = speRecords[static_cast<std::size_t>(i)].number;
        // The chain is emptied for each subprogram. A subprogram that calls nothing is not walked
        // at all.
        callChainDepth = 0;
        if (subprograms[static_cast<std::size_t>(sp)].calleeCount > 0) {
            callChain[callChainDepth++] = static_cast<std::uint16_t>(sp);
            if (!CheckNesting(sp)) {
                return;
            }
        }
    }

    for (int i = 0; i < callCount; ++i) {
        const CallRecord& call = calls[static_cast<std::size_t>(i)];
        const SubprogramRecord& target = subprograms[static_cast<std::size_t>(call.number)];
        if (!target.defined) {
            RecordError(ErrorCode::SubprogramMisused, call.sourceRow);
            return;
        }
        // A CALL whose record never reached the buffer is left unpatched.
        if (call.step < recordCount) {
            codeBuffer[call.step].SetSecondWord(target.step);
        }
    }

    // With no program, end1 is 0, so only step 0 lies at or below it.
    const int end1 = program != nullptr ? program->level1End : 0;
    for (int i = 0; i < jumpCount; ++i) {
        const NumberedStep& jump = jumps[static_cast<std::size_t>(i)];
        const NumberedStep* label = nullptr;
        for (int k = 0; k < labelCount; ++k) {
            if (labels[static_cast<std::size_t>(k)].number == jump.number) {
                label = &labels[static_cast<std::size_t>(k)];
                break;
            }
        }
        bool valid = label != nullptr;
        if (valid) {
            const int l = label->step;
            const int j = jump.step;
            // A jump and its label must lie on the same side of the first-level end and of END2.
            // Past END2, they must also lie on the same side of every SPE, which keeps them inside
            // one subprogram. For example, with end1 100, a label at 150 and a jump at 90 are
            // refused.
            valid = Above(l, end1) == Above(j, end1) && Above(l, end2Step) == Above(j, end2Step);
            if (valid && Above(l, end2Step)) {
                for (int k = 0; k < speCount && valid; ++k) {
                    const int spe = speRecords[static_cast<std::size_t>(k)].step;
                    valid = Above(l, spe) == Above(j, spe);
                }
            }
        }
        if (!valid) {
            RecordError(ErrorCode::JumpLabelMisused, jump.sourceRow);
            return;
        }
        if (jump.step < recordCount) {
            codeBuffer[jump.step].SetSecondWord(label->step);
        }
    }
}

// CheckNesting is a depth-first walk of calleeLists, in which callChain holds the subprograms from
// the starting one down to sp. A callee already on the chain is reported only at a CALL of it
// whose source row lies below the caller's SP row. A chain reaching MaxCallChain is refused at the
// caller's row.
bool CompilerPipeline::CheckNesting(int sp) {
    const SubprogramRecord& caller = subprograms[static_cast<std::size_t>(sp)];
    for (int k = 0; k < caller.calleeCount; ++k) {
        const int callee = calleeLists[static_cast<std::size_t>(sp)][static_cast<std::size_t>(k)];
        bool onChain = false;
        for (int d = 0; d < callChainDepth; ++d) {
            onChain = onChain || callChain[static_cast<std::size_t>(d)] == callee;
        }
        if (onChain) {
            for (int i = 0; i < callCount; ++i) {
                const CallRecord& call = calls[static_cast<std::size_t>(i)];
                if (call.number == callee && call.sourceRow > caller.sourceRow) {
                    RecordError(ErrorCode::SubprogramMisused, call.sourceRow);
                    return false;
                }
            }
        }
        if (subprograms[static_cast<std::size_t>(callee)].calleeCount > 0) {
            if (callChainDepth >= MaxCallChain) {
                RecordError(ErrorCode::SubprogramMisused, caller.sourceRow);
                return false;
            }
            callChain[callChainDepth++] = static_cast<std::uint16_t>(callee);
            if (!CheckNesting(callee)) {
                return false;
            }
            // Popping after the walk returns lets the next callee see the chain ending at sp
            // again.
            --callChainDepth;
        }
    }
    return true;
}

} // namespace velmora
