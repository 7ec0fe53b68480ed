// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "compiler/Numbers.h"
#include "compiler/Opcodes.h"
#include "model/ElementCatalogue.h"

#include <algorithm>

namespace velmora {

namespace {

using Line = CompilerPipeline::AssemblyLine;

// A CODT value word must be exactly this many characters long; Codt refuses any other length with
// AddressDataInvalid.
constexpr int DataWordSize = 5; // characters of a COD table value

// Characters past the end of a word read as NUL, as in the fixed fields the words come from.
char CharAt(std::string_view text, std::size_t index) {
    return index < text.size() ? text[index] : '\0';
}

int Digit(char ch) { return ch - '0'; }

// The operand size of a format word: its fourth digit, 3 bytes being handled as 4.
int Size(std::string_view format) {
    // For example a format word "1002" gives size 2, and "0013" gives 3, which is stored as 4.
    const int size = Digit(CharAt(format, 3));
    return size == 3 ? 4 : size;
}

// 1: the next operand is a constant; 2: an address.
int OperandKind(std::string_view format) { return Digit(CharAt(format, 0)) + 1; }

// Words whose first character lies between B and Y count as addresses; anything else, including
// digits, a leading minus, 'A' or an empty word, counts as a constant. Rot, Movn and Move use this
// to choose format 2 or 1.
bool IsLetterWord(std::string_view word) {
    const char first = CharAt(word, 0);
    return first >= 'B' && first <= 'Y';
}

// Every field other than opcode and format keeps CodeRecord's default value.
CodeRecord Record(int opcode, int format) {
    CodeRecord record;
    record.opcode = static_cast<std::uint8_t>(opcode);
    record.format = static_cast<std::uint8_t>(format);
    return record;
}

void SetAddress(CodeRecord& record, std::string_view word) {
    record.operand = CompilerPipeline::AddressWord(word);
    record.letter = CompilerPipeline::LetterCode(word);
    // The mask is cleared so a byte or word address carries no bit selection; SetBitAddress adds
    // one afterwards.
    record.bitMask = 0;
}

void SetBitAddress(CodeRecord& record, std::string_view word) {
    SetAddress(record, word);
    record.bitMask = CompilerPipeline::BitMask(word);
}

void SetConstant(CodeRecord& record, std::string_view word) {
    // Atoi's result is cast to 32 bits unsigned, so a negative constant is stored in two's
    // complement.
    record.SetConstant(static_cast<std::uint32_t>(Atoi(word)));
}

// The second operand of a two-operand instruction, by the kind its record's format announces.
void SetValue(CodeRecord& record, std::string_view word) {
    // A format other than 1 or 2 leaves the record's operand untouched.
    if (record.format == 1) {
        SetConstant(record, word);
    } else if (record.format == 2) {
        SetAddress(record, word);
    }
}

std::uint8_t LowByte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
// Keeps the low 16 bits: 0x12345 becomes 0x2345.
std::uint16_t Word16(long long value) { return static_cast<std::uint16_t>(value & 0xFFFF); }

enum class Mover { Movn, MovbOrMovw };

// Whether count units starting at the destination stay inside the destination's area.
bool DestinationFits(std::string_view destination, long long count, bool addressSource,
                     Mover mover) {
    // The number after the area letter: destination "D250" with count 10 gives end 260, which fits
    // D only with an address source (limit 512, otherwise 256).
    const long long n = destination.empty() ? 0 : Atoi(destination.substr(1));
    const long long end = count + n;
    switch (CharAt(destination, 0)) {
    case 'A':
        return end <= 32;
    case 'C':
    case 'T':
        return end <= (addressSource ? 256 : 128);
    case 'D':
        return end <= (addressSource ? 512 : 256);
    case 'G':
        // G uses a strict bound, so an end of exactly 64 is already refused.
        return end < 64;
    case 'K':
        return end <= 64;
    case 'R':
        if (mover == Mover::Movn) {
            // A MOVN range is refused when it starts at or below 255 and reaches 256, or ends past
            // 512: R250 with count 10 ends at 260 and fails, R300 with count 10 fits.
            return !((n <= 255 && end >= 256) || end > 512);
        }
        return end <= 510;
    case 'Y':
        return end <= 48;
    // Other letters, and an empty destination, are not checked at all.
    default:
        return true;
    }
}

// Wraps one read line and the pipeline; each method turns the line's words into one or more
// records through MakeRecord, so the records follow the order of the Make calls.
class Encoder {
public:
    Encoder(CompilerPipeline& compiler, const Line& read) : c(compiler), line(read) {}

    // T gives word i as text and N the same word through Atoi; a word the line lacks reads as
    // empty.
    std::string_view T(std::size_t index) const { return line.Word(index); }
    int N(std::size_t index) const { return Atoi(line.Word(index)); }
    void Make(const CodeRecord& record) { c.MakeRecord(record); }
    void Fail(ErrorCode code, int row) { c.RecordError(code, row); }

    // One format-2 record with the address and bit mask of word 1.
    void Bit(int opcode) {
        CodeRecord record = Record(opcode, 2);
        SetBitAddress(record, T(1));
        Make(record);
    }

    void NoOperand(int opcode) { Make(Record(opcode, 0)); }

    // A DIF number may be claimed once per run, since Reset clears the DIFU registry; a repeat or
    // an out-of-range number fails with DifMisused and makes no record. The second word holds
    // networkStartStep.
    void Dif(int opcode) {
        const int number = N(1);
        if (number < 0 || number >= NumberRegistry::DifNumbers ||
            c.numbers.IsUsed(Kind::DIFU, number)) {
            Fail(ErrorCode::DifMisused, -1);
            return;
        }
        c.numbers.Claim(Kind::DIFU, number);
        CodeRecord record = Record(opcode, 0);
        record.operand = Word16(number);
        record.SetSecondWord(c.networkStartStep);
        Make(record);
    }

    void Tmr() {
        CodeRecord record = Record(op::Tmr, 5);
        // Only the low byte of the timer number is kept: 300 becomes 44.
        record.operand = LowByte(N(1));
        Make(record);
    }

    void Tmrc() {
        // TMRC takes its format from word 1 and its timer number from word 2.
        CodeRecord record = Record(op::Tmr, N(1));
        record.operand = LowByte(N(2));
        Make(record);
    }

    void Tmrb() {
        CodeRecord record = Record(op::Tmrb, N(1));
        record.operand = LowByte(N(2));
        // Word 3 goes into the second word, cut to 16 bits.
        record.SetSecondWord(Word16(N(3)));
        Make(record);
    }

    void Ctr() {
        CodeRecord record = Record(op::Ctr, 0);
        record.operand = LowByte(N(1));
        Make(record);
    }

    // The first record carries the size from the format word (word 1) and the address in word 3;
    // the second takes its format from the format's first digit plus one, so '0' makes word 2 a
    // constant and '1' an address.
    void Comp() {
        CodeRecord first = Record(op::Comp, Size(T(1)));
        SetAddress(first, T(3));
        Make(first);
        CodeRecord second = Record(op::Comp, OperandKind(T(1)));
        SetValue(second, T(2));
        Make(second);
    }

    // As COMP, except that both the compared address and an address operand carry a bit mask.
    void Coin() {
        CodeRecord first = Record(op::Coin, Size(T(1)));
        SetBitAddress(first, T(3));
        Make(first);
        CodeRecord second = Record(op::Coin, OperandKind(T(1)));
        if (second.format == 1) {
            SetConstant(second, T(2));
        } else if (second.format == 2) {
            SetBitAddress(second, T(2));
        }
        Make(second);
    }

    // ADD, SUB, ANDF, ORF, EOR: A op B -> C.
    void Arithmetic(int opcode) {
        // Word 2 goes in the first record with the operand size, word 3 in the second by its kind,
        // and word 4, the result, in a third record of format 0.
        CodeRecord first = Record(opcode, Size(T(1)));
        SetAddress(first, T(2));
        Make(first);
        CodeRecord second = Record(opcode, OperandKind(T(1)));
        SetValue(second, T(3));
        Make(second);
        Addresses(opcode, 4, 4);
    }

    void Not() {
        // Word 2 is the source and word 3 the result.
        CodeRecord first = Record(op::Not, Size(T(1)));
        SetAddress(first, T(2));
        Make(first);
        Addresses(op::Not, 3, 3);
    }

    void Xmov() {
        CodeRecord first = Record(op::Xmov, Size(T(1)));
        SetAddress(first, T(2));
        Make(first);
        Addresses(op::Xmov, 3, 5);
    }

    void Dsch() {
        const int size = N(1);
        // The size comes as a plain number in word 1, not as the fourth digit of a format word,
        // though 3 is still stored as 4.
        CodeRecord first = Record(op::Dsch, size == 3 ? 4 : size);
        SetAddress(first, T(2));
        Make(first);
        Addresses(op::Dsch, 3, 5);
    }

    void Dec() {
        // The address in word 4 comes first, then word 2 with word 1's size as format, then word 3
        // as a constant.
        CodeRecord first = Record(op::Dec, 0);
        SetAddress(first, T(4));
        Make(first);
        CodeRecord second = Record(op::Dec, N(1));
        SetAddress(second, T(2));
        Make(second);
        CodeRecord third = Record(op::Dec, 0);
        SetConstant(third, T(3));
        Make(third);
    }

    void Rot() {
        // Words 2 and 3 come first, then word 1 as a bit address or a constant, then word 4.
        Addresses(op::Rot, 2, 3);
        CodeRecord third = Record(op::Rot, IsLetterWord(T(1)) ? 2 : 1);
        if (third.format == 2) {
            SetBitAddress(third, T(1));
        } else {
            SetConstant(third, T(1));
        }
        Make(third);
        Addresses(op::Rot, 4, 4);
    }

    void Cod() {
        const int size = N(1);
        const int entries = N(2);
        // The entry count from word 2 is stored as the first record's format, so it is cut to a
        // byte there, while codtRemaining keeps it whole.
        CodeRecord first = Record(op::Cod, entries);
        SetAddress(first, T(4));
        Make(first);
        CodeRecord second = Record(op::Cod, size);
        second.operand = CompilerPipeline::AddressWord(T(3));
        // The second word carries the data address where this table's values start.
        second.SetSecondWord(c.nextDataAddress);
        Make(second);
        // Arms the following CODT lines and moves nextDataAddress past this table: from 0x8A00
        // with size 2 and 10 entries the next table starts at 0x8A14.
        c.codtRemaining = static_cast<std::uint32_t>(entries);
        c.codtElementSize = static_cast<std::uint8_t>(size);
        c.nextDataAddress = Word16(c.nextDataAddress + static_cast<long long>(size) * entries);
    }

    // Packs up to four table values into the data words: a byte table two values per word,
    // low half first, a word table one value per word, shifted by a byte when the table
    // started in a high half.
    void Codt() {
        const int size = c.codtElementSize;
        const int half = c.dataHighHalf;
        std::uint32_t taken = 0;
        // Takes at most four values and stops once none remain, so the last CODT line of a table
        // may carry fewer.
        for (std::uint32_t i = 1; i <= 4 && c.codtRemaining >= i; ++i) {
            // Checked before each value, so dataTable is never indexed at MaxDataWords.
            if (c.dataWordCount >= CompilerPipeline::MaxDataWords) {
                Fail(ErrorCode::DataAreaFull, c.sourceRow);
                return;
            }
            const std::string_view word = T(i);
            if (word.size() != DataWordSize) {
                Fail(ErrorCode::AddressDataInvalid, c.sourceRow);
                return;
            }
            const auto value = static_cast<std::uint16_t>(Atoi(word));
            const auto at = static_cast<std::size_t>(c.dataWordCount);
            // Byte table: with half 0, value 1 is stored as the low byte of a new word and value 2
            // is added as its high byte, which completes the word and advances dataWordCount. With
            // half 1, value 1 completes the word the previous line left open.
            if (size == 1) {
                const std::uint16_t byte = value & 0xFF;
                if ((i + static_cast<std::uint32_t>(half)) % 2 == 1) {
                    c.dataTable[at] = static_cast<std::int16_t>(byte);
                } else {
                    c.dataTable[at] = static_cast<std::int16_t>(
                        static_cast<std::uint16_t>(c.dataTable[at]) + (byte << 8));
                    ++c.dataWordCount;
                }
            } else if (size == 2) {
                // Word table after an odd number of bytes: the value's low byte fills the open
                // high half and its high byte starts the next word. dataWordCount advances by one,
                // so the next value is added onto that spilled word.
                if (half == 0) {
                    c.dataTable[at] = static_cast<std::int16_t>(value);
                } else {
                    // The spill needs room for one more word past the current one.
                    if (at + 1 >= CompilerPipeline::MaxDataWords) {
                        Fail(ErrorCode::DataAreaFull, c.sourceRow);
                        return;
                    }
                    c.dataTable[at] = static_cast<std::int16_t>(
                        static_cast<std::uint16_t>(c.dataTable[at]) + ((value & 0xFF) << 8));
                    c.dataTable[at + 1] = static_cast<std::int16_t>(value >> 8);
                }
                ++c.dataWordCount;
            }
            ++taken;
        }
        // Only the values stored are subtracted; a failure returns earlier and leaves
        // codtRemaining as it was.
        c.codtRemaining -= taken;
        if (size == 1) {
            // The parity of the values taken plus the starting half decides whether the next line
            // begins in a high half: half 0 with 3 values leaves 1. Word tables leave dataHighHalf
            // unchanged.
            c.dataHighHalf =
                static_cast<std::uint8_t>((taken + static_cast<std::uint32_t>(half)) % 2);
        }
    }

    void Movn() {
        // Word 1 is the count, word 2 the source and word 3 the destination; an address source
        // sets only the operand, with no letter code.
        const bool addressSource = IsLetterWord(T(2));
        CodeRecord first = Record(op::Movn, addressSource ? 2 : 1);
        if (addressSource) {
            first.operand = CompilerPipeline::AddressWord(T(2));
        } else {
            SetConstant(first, T(2));
        }
        Make(first);
        CodeRecord second = Record(op::Movn, 0);
        second.operand = CompilerPipeline::AddressWord(T(3));
        second.SetSecondWord(Word16(N(1)));
        Make(second);
        // Both records are made before the range check, so a refused destination still leaves them
        // in the buffer beside the NeedlessElement error.
        if (!DestinationFits(T(3), N(1), addressSource, Mover::Movn)) {
            Fail(ErrorCode::NeedlessElement, -1);
        }
    }

    // MOVB moves one byte, MOVW two.
    void Move(int opcode) {
        const bool addressSource = IsLetterWord(T(1));
        CodeRecord record = Record(opcode, addressSource ? 2 : 1);
        record.operand = addressSource ? CompilerPipeline::AddressWord(T(1)) : Word16(N(1));
        record.SetSecondWord(CompilerPipeline::AddressWord(T(2)));
        Make(record);
        // The count is added to the destination number: MOVW to Y47 checks end 48 and fits, while
        // MOVB checks the number itself.
        const int count = opcode == op::Movw ? 1 : 0;
        if (!DestinationFits(T(2), count, addressSource, Mover::MovbOrMovw)) {
            Fail(ErrorCode::NeedlessElement, c.sourceRow);
        }
    }

    void Sft() {
        // At most MaxSftInstructions per run, and sftCount is not cleared by Reset.
        if (c.sftCount >= CompilerPipeline::MaxSftInstructions) {
            Fail(ErrorCode::TooManyShifts, -1);
            return;
        }
        CodeRecord record = Record(op::Sft, Digit(CharAt(T(2), 3)));
        record.operand = CompilerPipeline::AddressWord(T(1));
        // The letter field holds the instruction's index among the SFTs seen so far, 0 for the
        // first; the format takes the fourth digit of word 2 and the bit mask its first digit.
        record.letter = static_cast<std::uint8_t>(c.sftCount);
        record.bitMask = static_cast<std::uint8_t>(Digit(CharAt(T(2), 0)));
        Make(record);
        ++c.sftCount;
    }

    void Axctl() {
        // Word 1 minus 4 becomes the format: 6 becomes 2.
        CodeRecord record = Record(op::Axctl, N(1) - 4);
        SetAddress(record, T(2));
        Make(record);
    }

    void Com() {
        // COM and COME share format 0x33; comOpen tracks a single open range, so a COME without a
        // COM fails, and a second COM while open only keeps it open.
        Make(Record(op::Com, 0x33));
        c.comOpen = true;
    }

    void Come() {
        if (!c.comOpen) {
            Fail(ErrorCode::ComMisused, -1);
            return;
        }
        Make(Record(op::Come, 0x33));
        c.comOpen = false;
    }

    void Jump(int opcode) {
        const bool isJump = opcode == op::Jmpb;
        std::uint16_t& count = isJump ? c.jumpCount : c.labelCount;
        if (count >= CompilerPipeline::MaxCalls) {
            Fail(ErrorCode::JumpLabelMisused, -1);
            return;
        }
        const int number = N(1);
        (isJump ? c.jumps : c.labels)[count] = NumberedStep{number, c.stepCount, c.sourceRow};
        ++count;
        CodeRecord record = Record(opcode, 0x4C);
        // The operand holds the number modulo 256 made non-negative: -1 becomes 255 and 300
        // becomes 44.
        record.operand = static_cast<std::uint16_t>(((number % 256) + 256) % 256);
        if (isJump) {
            record.SetSecondWord(c.stepCount); // until the link pass finds the label
        }
        Make(record);
    }

    bool SubprogramNumberValid(int number) {
        // Subprogram numbers run from 0 to SubprogramNumbers - 1.
        if (number < 0 || number >= CompilerPipeline::SubprogramNumbers) {
            Fail(ErrorCode::SubprogramMisused, c.sourceRow);
            return false;
        }
        return true;
    }

    void Call(int opcode) {
        const int number = N(1);
        if (!SubprogramNumberValid(number)) {
            return;
        }
        if (c.callCount >= CompilerPipeline::MaxCalls) {
            Fail(ErrorCode::SubprogramMisused, -1);
            return;
        }
        // The call is stored before the checks below, so a call refused there still counts in
        // callCount.
        c.calls[c.callCount] = CallRecord{number, c.stepCount, c.sourceRow};
        ++c.callCount;
        // After the first SP a call belongs to currentSubprogram. It is refused when that
        // subprogram already lists MaxCallees callees, when every SP has been closed by an SPE, or
        // when it calls itself; a repeated callee is listed only once.
        if (c.subprogramCount > 0) {
            SubprogramRecord& current = c.subprograms[c.currentSubprogram];
            if (current.calleeCount >= CompilerPipeline::MaxCallees ||
                c.subprogramCount == c.speCount || number == c.currentSubprogram) {
                Fail(ErrorCode::SubprogramMisused, -1);
                return;
            }
            auto& callees = c.calleeLists[c.currentSubprogram];
            const auto listed = callees.begin() + current.calleeCount;
            if (std::find(callees.begin(), listed, number) == listed) {
                callees[current.calleeCount] = static_cast<std::uint16_t>(number);
                ++current.calleeCount;
            }
        }
        CodeRecord record = Record(opcode, 0x32);
        record.operand = Word16(number);
        // Until linking the second word holds the call's own step.
        record.SetSecondWord(c.stepCount); // until the link pass finds the subprogram
        Make(record);
    }

    void Sp() {
        const int number = N(1);
        if (!SubprogramNumberValid(number)) {
            return;
        }
        // SP needs END2 already assembled (end2Step non-zero), no subprogram still open (speCount
        // equals subprogramCount) and room for another.
        if (c.end2Step == 0 || c.speCount != c.subprogramCount ||
            c.subprogramCount >= CompilerPipeline::MaxSubprograms) {
            Fail(ErrorCode::SubprogramMisused, -1);
            return;
        }
        c.currentSubprogram = static_cast<std::uint16_t>(number);
        // The record is indexed by the subprogram's number, so a later SP with the same number
        // overwrites it.
        SubprogramRecord& subprogram = c.subprograms[c.currentSubprogram];
        subprogram.defined = true;
        subprogram.step = c.stepCount;
        subprogram.sourceRow = c.sourceRow;
        ++c.subprogramCount;
        CodeRecord record = Record(op::Sp, 0x32);
        record.operand = Word16(number);
        Make(record);
    }

    void Spe() {
        // Exactly one subprogram must be open. With none, subprogramCount - 1 is -1 after
        // promotion to int, which speCount never equals, so the SPE fails.
        if (c.speCount != c.subprogramCount - 1 || c.speCount >= CompilerPipeline::MaxSubprograms) {
            Fail(ErrorCode::SubprogramMisused, -1);
            return;
        }
        c.speRecords[c.speCount] = NumberedStep{c.currentSubprogram, c.stepCount, c.sourceRow};
        ++c.speCount;
        Make(Record(op::Spe, 0));
    }

private:
    // Records of format 0 holding one address each, for the words from..to.
    void Addresses(int opcode, std::size_t from, std::size_t to) {
        // The bounds are inclusive, and a word beyond the line reads as empty yet still yields a
        // record.
        for (std::size_t i = from; i <= to; ++i) {
            CodeRecord record = Record(opcode, 0);
            SetAddress(record, T(i));
            Make(record);
        }
    }

    CompilerPipeline& c;
    const Line& line;
};

} // namespace

void CompilerPipeline::Encode(int opcode, const AssemblyLine& line) {
    // The encoder lives for this one line only; the records it makes are stored through MakeRecord
    // in the pipeline.
    Encoder encoder(*this, line);
    switch (opcode) {
    case op::Rd:
    case op::RdNot:
    case op::And:
    case op::AndNot:
    case op::WrtNot:
    case op::Wrt:
    case op::Or:
    case op::OrNot:
    case op::RdStk:
    case op::RdNotStk:
    case op::Set:
    case op::Rst:
        encoder.Bit(opcode);
        break;
    case op::AndStk:
    case op::OrStk:
    case op::End1:
    case op::End2:
        encoder.NoOperand(opcode);
        break;
    case op::Difu:
    case op::Difd:
        encoder.Dif(opcode);
        break;
    case op::Tmr:
        encoder.Tmr();
        break;
    case op::Tmrc:
        encoder.Tmrc();
        break;
    case op::Tmrb:
        encoder.Tmrb();
        break;
    case op::Ctr:
        encoder.Ctr();
        break;
    case op::Comp:
        encoder.Comp();
        break;
    case op::Coin:
        encoder.Coin();
        break;
    case op::Add:
    case op::Sub:
    case op::Andf:
    case op::Orf:
    case op::Eor:
        encoder.Arithmetic(opcode);
        break;
    case op::Not:
        encoder.Not();
        break;
    case op::Xmov:
        encoder.Xmov();
        break;
    case op::Dsch:
        encoder.Dsch();
        break;
    case op::Dec:
        encoder.Dec();
        break;
    case op::Rot:
        encoder.Rot();
        break;
    case op::Cod:
        encoder.Cod();
        break;
    case op::Codt:
        encoder.Codt();
        break;
    case op::Movn:
        encoder.Movn();
        break;
    case op::Movb:
    case op::Movw:
        encoder.Move(opcode);
        break;
    case op::Sft:
        encoder.Sft();
        break;
    case op::Axctl:
        encoder.Axctl();
        break;
    case op::Com:
        encoder.Com();
        break;
    case op::Come:
        encoder.Come();
        break;
    case op::Jmpb:
    case op::Lbl:
        encoder.Jump(opcode);
        break;
    case op::Call:
    case op::Callu:
        encoder.Call(opcode);
        break;
    case op::Sp:
        encoder.Sp();
        break;
    case op::Spe:
        encoder.Spe();
        break;
    // An opcode with no case here makes no record and records no error.
    default:
        break;
    }
}

} // namespace velmora
