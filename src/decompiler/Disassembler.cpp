// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "decompiler/Disassembler.h"

#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"
#include "model/ElementCatalogue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

namespace velmora {

namespace {

// An address area: the letters of its text, the letter code the assembler stores, the address
// word of number 0, the bytes one number spans, and how many numbers the area has.
struct Area {
    // The text printed before the number; records are matched on letterCode, not on this text, so
    // DT and DC are told apart from D by their own codes 't' and 'c'.
    std::string_view prefix;
    std::uint8_t letterCode;
    // An address word is base + number × unit: for DT, number 2 is 0x8100 + 2 × 2 = 0x8104.
    std::uint16_t base;
    int unit;
    int count;
};

// Order matters when a record has no letter, because AddressText takes the first area whose range
// holds the word. T spans 256 two-byte numbers, so its numbers from 128 on lie at 0x8700 + 2 × 128
// = 0x8800 and above, which is C's base; AddressText skips those T numbers there so the word reads
// as a C address.
constexpr std::array<Area, 12> Areas{{
    {"F", 'F', 0x8010, 1, 64},
    {"G", 'G', 0x8050, 1, 64},
    {"X", 'X', 0x8090, 1, 64},
    {"Y", 'Y', 0x80D0, 1, 48},
    {"DT", 't', 0x8100, 2, 128},
    {"DC", 'c', 0x8200, 2, 128},
    {"D", 'D', 0x8300, 2, 256},
    {"R", 'R', 0x8500, 1, 512},
    {"T", 'T', 0x8700, 2, 256},
    {"C", 'C', 0x8800, 2, 256},
    {"A", 'A', 0x8C00, 1, 32},
    {"K", 'K', 0x8C80, 1, 64},
}};

// COD table addresses count from this word: a table word minus it is a byte offset into the data
// image.
constexpr std::uint16_t FirstDataAddress = 0x8A00;
constexpr int TableColumns = ColumnsPerRow;
// Values per CODT line; Table emits a line each time it has collected this many, independent of
// the row width.
constexpr int ValuesPerTableLine = 4;

// The number of an address word inside an area, or -1.
int NumberIn(const Area& area, std::uint16_t word) {
    // Words below the base would give a negative offset, so they name no number in this area.
    if (word < area.base) {
        return -1;
    }
    const int offset = word - area.base;
    // The offset must fall on the start of a number and inside the area's count: for D (unit 2),
    // 0x8301 is refused as odd and 0x8500 as number 256, one past the end.
    if (offset % area.unit != 0 || offset / area.unit >= area.count) {
        return -1;
    }
    return offset / area.unit;
}

// Four digits, zero-padded, as the editor stores numbers and constants: 7 gives "0007"; a value
// over 9999 prints all its digits.
std::string Number(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04u", value);
    return text;
}

// Five digits for CODT values, which hold up to two bytes: 300 gives "00300", and 65535 just fits.
std::string TableValue(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%05u", value);
    return text;
}

// A format word of the two-operand instructions: the kind digit first (0 constant, 1 address),
// the operand size last.
std::string FormatWord(int kind, int size) {
    // The stored kind byte is one above the printed digit: kind 2 with size 1 gives 1 × 1000 + 1 =
    // "1001", kind 1 with size 2 gives "0002". Kind 0, or any digit above 9, gives an empty text,
    // which Format turns into a refusal.
    const int kindDigit = kind - 1;
    if (kindDigit < 0 || kindDigit > 9 || size < 0 || size > 9) {
        return {};
    }
    return Number(static_cast<unsigned>(kindDigit * 1000 + size));
}

// Builds lines in the compiler's layout: a relay mnemonic padded to 10 characters before its
// operand, a box name padded to 9 characters before its blank-separated parameters.
class LineMaker {
public:
    // Lines in the order written; Disassembly keeps one LineMaker for the output and one for
    // held-back CODT lines.
    std::vector<InstructionLine> lines;

    void Relay(std::string_view mnemonic, const std::string& operand, int step) {
        // A mnemonic of ten characters or more still needs a blank before its operand.
        std::string text(mnemonic);
        // Pads to 10 characters, or adds one blank to a longer mnemonic: "RD" gets 8 blanks,
        // "RD.NOT.STK" (10 characters) gets 1.
        text.resize(std::max<std::size_t>(text.size() + 1, 10), ' ');
        text += operand;
        lines.push_back({std::move(text), step});
    }
    void Box(std::string_view name, const std::vector<std::string>& parameters, int step) {
        std::string text(name);
        for (const std::string& p : parameters) {
            // Only the first parameter is preceded by padding to 9 characters; later ones find the
            // text already longer and get the single blank. "SET" with one parameter becomes
            // "SET", six blanks, one more blank, then the parameter.
            text.resize(std::max<std::size_t>(text.size(), 9), ' ');
            text += ' ';
            text += p;
        }
        lines.push_back({std::move(text), step});
    }
};

class Disassembly {
public:
    // records and data are held by reference, so the CodeFileContents must outlive this object.
    // The data words are unpacked into image low byte first, so COD tables can be read at byte
    // offsets.
    explicit Disassembly(const CodeFileContents& code) : records(code.records), data(code.data) {
        for (const std::uint16_t word : data) {
            image.push_back(static_cast<std::uint8_t>(word & 0xFF));
            image.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    }

    std::variant<std::vector<InstructionLine>, DecompileRefusal> Run() {
        // Without the terminator there is no end marker for the loop; the refusal points one past
        // the last record.
        if (records.empty() || records.back().opcode != op::Terminator) {
            return Refuse(records.size(), "the records end without the terminator (opcode 0xFE)");
        }
        // A record reported here stops the disassembly before any line is made, at the step and
        // with the reason it reports.
        if (auto problem = FindUnreadableRecord(records)) {
            return Refuse(problem->step, problem->reason);
        }
        const std::size_t last = records.size() - 1; // the terminator
        // i advances by each instruction's record count, so every record before the terminator is
        // read as part of exactly one instruction.
        for (std::size_t i = 0; i < last;) {
            const int count = RecordCount(records[i].opcode);
            for (int k = 1; k < count; ++k) {
                // Every record of a multi-record instruction repeats its opcode and must end
                // before the terminator: an instruction of 3 records at step 10 whose step 12
                // holds another opcode is refused at step 10 as having 2 of its 3 records.
                if (i + k >= last || records[i + k].opcode != records[i].opcode) {
                    return Refuse(i, std::string(op::MnemonicTable[records[i].opcode]) + " has " +
                                         std::to_string(k) + " of its " + std::to_string(count) +
                                         " records");
                }
            }
            // Lines and the Format and SFT refusals take the step of the instruction's first
            // record.
            step = static_cast<int>(i);
            // A data table follows the coils of its COD box, as the ladder has it.
            if (records[i].opcode != op::Wrt && records[i].opcode != op::WrtNot) {
                // Any instruction other than a coil ends the COD box's coils, so the held-back
                // CODT lines are written before it.
                FlushTable();
            }
            // A false return has already stored its refusal through Refuse.
            if (!Instruction(&records[i])) {
                return refusal;
            }
            i += static_cast<std::size_t>(count);
        }
        // The last COD table may still be held when the terminator is reached.
        FlushTable();
        return std::move(out.lines);
    }

private:
    // Opcodes absent from the function table take one record.
    static int RecordCount(int opcode) {
        for (const op::FunctionRecords& f : op::FunctionRecordTable) {
            if (f.opcode == opcode) {
                return f.records;
            }
        }
        return 1;
    }

    // Stores the refusal as well as returning it, so helpers that only return false leave it for
    // Run to hand back.
    DecompileRefusal Refuse(std::size_t at, std::string reason) {
        refusal = {DecompileRefusal::Place::Step, static_cast<int>(at), std::move(reason)};
        return refusal;
    }

    // An address operand; false after refusing one the editor's forms cannot write.
    bool Address(const CodeRecord& r, std::uint8_t letter, std::uint8_t bitMask,
                 std::string& text) {
        // A number where the encoder expected an address is stored as address word 0 without
        // a letter; any number gives that again.
        text = r.operand == 0 && letter == 0 && bitMask == 0
                   ? Number(0)
                   : AddressText(r.operand, letter, bitMask);
        // An empty text means no area holds the word, or the bit mask has more than one bit set;
        // the refusal shows the word in hex.
        if (text.empty()) {
            char word[16];
            std::snprintf(word, sizeof word, "0x%04X", r.operand);
            // This refusal uses the record's own step field rather than the instruction's first
            // step.
            Refuse(static_cast<std::size_t>(r.step),
                   std::string("the address word ") + word + " names no address the editor writes");
            return false;
        }
        return true;
    }
    bool Bit(const CodeRecord& r, std::string& text) {
        // Bit address: letter and mask both go to AddressText, so a mask of 0x08 adds ".3".
        return Address(r, r.letter, r.bitMask, text);
    }
    // Byte address: the letter still picks the area, but the bit mask is dropped.
    bool Byte(const CodeRecord& r, std::string& text) { return Address(r, r.letter, 0, text); }
    // An address stored as its word alone.
    bool Word(const CodeRecord& r, std::string& text) { return Address(r, 0, 0, text); }
    // The second operand of the two-operand instructions, by the kind its format announces.
    bool Value(const CodeRecord& r, bool withBit, std::string& text) {
        // Format 1 marks a constant; any other format is read as an address.
        if (r.format == 1) {
            text = Number(r.Constant());
            return true;
        }
        return withBit ? Bit(r, text) : Byte(r, text);
    }
    bool Format(int kind, int size, std::string& text) {
        text = FormatWord(kind, size);
        if (text.empty()) {
            Refuse(static_cast<std::size_t>(step), "the format bytes " + std::to_string(kind) +
                                                       " and " + std::to_string(size) +
                                                       " make no format word");
            return false;
        }
        return true;
    }

    bool Instruction(const CodeRecord* r) {
        const int opcode = r[0].opcode;
        // The name comes from the opcode; some cases below print a different name, such as TMRC.
        const std::string_view name = op::MnemonicTable[static_cast<std::size_t>(opcode)];
        std::string a, b, c, d, e;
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
            // A relay instruction is one line: its mnemonic padded and its bit address.
            if (!Bit(r[0], a)) {
                return false;
            }
            out.Relay(name, a, step);
            return true;
        case op::Set:
        case op::Rst:
            if (!Bit(r[0], a)) {
                return false;
            }
            out.Box(name, {a}, step);
            return true;
        case op::NetworkEnd:
            // Network ends give no line; Run still advances past their records.
            return true;
        case op::AndStk:
        case op::OrStk:
        case op::End1:
        case op::End2:
        case op::Spe:
        case op::Com:
        case op::Come:
            out.Box(name, {}, step);
            return true;
        case op::Difu:
        case op::Difd:
        case op::Jmpb:
        case op::Lbl:
        case op::Call:
        case op::Callu:
        case op::Sp:
            // These print their operand word as a plain number, not as an address.
            out.Box(name, {Number(r[0].operand)}, step);
            return true;
        case op::Tmr:
            // A resolution other than 5 was written as TMRC.
            if (r[0].format == 5) {
                out.Box(name, {Number(r[0].operand & 0xFF)}, step);
            } else {
                out.Box("TMRC", {Number(r[0].format), Number(r[0].operand & 0xFF)}, step);
            }
            return true;
        case op::Tmrb:
            // TMRB prints format, the low byte of the operand and the record's second word.
            out.Box(name,
                    {Number(r[0].format), Number(r[0].operand & 0xFF), Number(r[0].SecondWord())},
                    step);
            return true;
        case op::Ctr:
            out.Box(name, {Number(r[0].operand & 0xFF)}, step);
            return true;
        case op::Comp:
        case op::Coin: {
            const bool coin = opcode == op::Coin;
            // The format word takes its kind from the second record and its size from the first;
            // COIN reads bit addresses, COMP byte addresses.
            if (!Format(r[1].format, r[0].format, a) || !Value(r[1], coin, b) ||
                !(coin ? Bit(r[0], c) : Byte(r[0], c))) {
                return false;
            }
            out.Box(name, {a, b, c}, step);
            return true;
        }
        case op::Add:
        case op::Sub:
        case op::Andf:
        case op::Orf:
        case op::Eor:
            // Parameters are the format word, the first record's address, the second record's
            // value and the third record's address.
            if (!Format(r[1].format, r[0].format, a) || !Byte(r[0], b) || !Value(r[1], false, c) ||
                !Byte(r[2], d)) {
                return false;
            }
            out.Box(name, {a, b, c, d}, step);
            return true;
        case op::Not:
            if (!Byte(r[0], b) || !Byte(r[1], c)) {
                return false;
            }
            // The first record's format byte is printed as a number of its own before the two
            // addresses.
            out.Box(name, {Number(r[0].format), b, c}, step);
            return true;
        case op::Xmov:
        case op::Dsch:
            if (!Byte(r[0], b) || !Byte(r[1], c) || !Byte(r[2], d) || !Byte(r[3], e)) {
                return false;
            }
            out.Box(name, {Number(r[0].format), b, c, d, e}, step);
            return true;
        case op::Dec:
            if (!Byte(r[1], b) || !Byte(r[0], d)) {
                return false;
            }
            // The printed order differs from the record order: the second record's format and
            // address, the third's constant, then the first record's address last.
            out.Box(name, {Number(r[1].format), b, Number(r[2].Constant()), d}, step);
            return true;
        case op::Rot:
            if (!Byte(r[0], b) || !Byte(r[1], c) || !Byte(r[3], d)) {
                return false;
            }
            // Format 2 on the third record makes its operand a bit address; otherwise it is a
            // constant. Either way it is printed first.
            if (r[2].format == 2) {
                if (!Bit(r[2], a)) {
                    return false;
                }
            } else {
                a = Number(r[2].Constant());
            }
            out.Box(name, {a, b, c, d}, step);
            return true;
        case op::Movn:
            // Format 2 marks an address word, any other a constant; the number printed first is
            // the second record's second word.
            if (r[0].format == 2) {
                if (!Word(r[0], b)) {
                    return false;
                }
            } else {
                b = Number(r[0].Constant());
            }
            if (!Word(r[1], c)) {
                return false;
            }
            out.Box(name, {Number(r[1].SecondWord()), b, c}, step);
            return true;
        case op::Movb:
        case op::Movw: {
            if (r[0].format == 2) {
                if (!Word(r[0], a)) {
                    return false;
                }
            } else {
                // Here the constant is the raw operand word, not Constant() as in Value.
                a = Number(r[0].operand);
            }
            // One record carries both operands: a copy with its operand replaced by the second
            // word lets Word read the destination.
            CodeRecord destination = r[0];
            destination.operand = r[0].SecondWord();
            if (!Word(destination, b)) {
                return false;
            }
            out.Box(name, {a, b}, step);
            return true;
        }
        case op::Sft:
            if (!Word(r[0], a)) {
                return false;
            }
            // The bit mask and format bytes are the two digits of the format word: mask 1 and
            // format 2 give "1002".
            if (r[0].bitMask > 9 || r[0].format > 9) {
                Refuse(static_cast<std::size_t>(step), "the SFT format bytes make no format word");
                return false;
            }
            out.Box(name, {a, Number(r[0].bitMask * 1000u + r[0].format)}, step);
            return true;
        case op::Axctl:
            if (!Byte(r[0], b)) {
                return false;
            }
            // The printed number is the format byte plus 4.
            out.Box(name, {Number(r[0].format + 4u), b}, step);
            return true;
        case op::Cod:
            return Table(r);
        default:
            // Any opcode without a case ends the disassembly here.
            Refuse(static_cast<std::size_t>(step),
                   "opcode " + std::to_string(opcode) + " is not an instruction");
            return false;
        }
    }

    // A COD box and its data table: as many rows of eight values as the count needs, the values
    // beyond the count written as zeros.
    bool Table(const CodeRecord* r) {
        std::string c;
        std::string d;
        // The second record's word address and the first record's byte address become the COD's
        // third and fourth parameters.
        if (!Word(r[1], c) || !Byte(r[0], d)) {
            return false;
        }
        // The first record's format is the number of entries, the second's the entry size in
        // bytes.
        const int count = r[0].format;
        const int size = r[1].format;
        out.Box("COD",
                {Number(static_cast<unsigned>(size)), Number(static_cast<unsigned>(count)), c, d},
                step);
        // A byte offset into image: a table word of 0x8A10 gives 0x10 = 16.
        const int at = r[1].SecondWord() - FirstDataAddress;
        // Sizes other than 1 and 2 read no bytes, so every value of such a table is written as
        // zero.
        const int entryBytes = size == 1 || size == 2 ? size : 0;
        // The last entry must end inside the image: 10 two-byte entries at offset 16 need 36
        // bytes.
        if (at < 0 || at + count * entryBytes > static_cast<int>(image.size())) {
            Refuse(static_cast<std::size_t>(step), "the COD table reaches past the data words");
            return false;
        }
        // Counts round up to whole rows: 10 entries in rows of eight make 2 rows and 16 values,
        // the last 6 zeros.
        const int rows = (count + TableColumns - 1) / TableColumns;
        std::vector<std::string> values;
        for (int i = 0; i < rows * TableColumns; ++i) {
            unsigned value = 0;
            if (i < count && entryBytes == 1) {
                value = image[static_cast<std::size_t>(at + i)];
            } else if (i < count && entryBytes == 2) {
                // Two-byte values are little-endian: bytes 0x34 then 0x12 give 0x1234, printed
                // "04660".
                value = image[static_cast<std::size_t>(at + 2 * i)] |
                        static_cast<unsigned>(image[static_cast<std::size_t>(at + 2 * i + 1)]) << 8;
            }
            values.push_back(TableValue(value));
            if (values.size() == ValuesPerTableLine) {
                // CODT lines go to the held-back table rather than to out, so coils that follow
                // the COD box come before them.
                table.Box("CODT", values, step);
                values.clear();
            }
        }
        return true;
    }

    const std::vector<CodeRecord>& records;
    const std::vector<std::uint16_t>& data;
    // The data words as bytes, low byte first; Table indexes it by byte offset.
    std::vector<std::uint8_t> image;
    // Moves the held-back CODT lines to the output and empties the holder, so each table is
    // written once.
    void FlushTable() {
        for (InstructionLine& line : table.lines) {
            out.lines.push_back(std::move(line));
        }
        table.lines.clear();
    }

    LineMaker out;
    LineMaker table; // the CODT lines of the last COD box, until its coils are written
    // The step of the instruction being read, set by Run.
    int step = 0;
    // The last refusal; Run returns it when an instruction fails.
    DecompileRefusal refusal;
};

} // namespace

std::string DecompileRefusal::Describe() const {
    char head[32];
    switch (place) {
    case Place::Step:
        std::snprintf(head, sizeof head, "step %04d: ", at);
        return head + reason;
    case Place::Line:
        std::snprintf(head, sizeof head, "line %d: ", at);
        return head + reason;
    case Place::Whole:
        break;
    }
    return reason;
}

std::string AddressText(std::uint16_t word, std::uint8_t letter, std::uint8_t bitMask) {
    const Area* area = nullptr;
    int number = -1;
    for (const Area& candidate : Areas) {
        // With a letter code only areas of that code are tried; letter 0 tries every area in table
        // order.
        if (letter != 0 && candidate.letterCode != letter) {
            continue;
        }
        // Without a letter, the byte ranges decide: T and C reach only to number 127 there.
        const int n = NumberIn(candidate, word);
        if (n < 0 || (letter == 0 && (candidate.letterCode == 'T' || candidate.letterCode == 'C') &&
                      n >= 128)) {
            continue;
        }
        area = &candidate;
        number = n;
        break;
    }
    // A bit mask must have exactly one bit set; 0x0C names two bits and gives no address.
    if (area == nullptr || (bitMask != 0 && !std::has_single_bit(bitMask))) {
        return {};
    }
    char text[16];
    if (bitMask != 0) {
        // The bit number is the mask's trailing zero count: word 0x8094 with letter 'X' and mask
        // 0x08 gives number 4, printed "X004.3".
        std::snprintf(text, sizeof text, "%s%03d.%d", std::string(area->prefix).c_str(), number,
                      std::countr_zero(bitMask));
    } else {
        std::snprintf(text, sizeof text, "%s%03d", std::string(area->prefix).c_str(), number);
    }
    return text;
}

std::variant<std::vector<InstructionLine>, DecompileRefusal>
Disassemble(const CodeFileContents& code) {
    // Each call uses a fresh Disassembly, so no refusal or held-back table carries over from an
    // earlier call.
    return Disassembly(code).Run();
}

} // namespace velmora
