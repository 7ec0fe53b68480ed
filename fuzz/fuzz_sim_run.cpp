// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random ladders through the conversion and, when they convert, onto the virtual controller:
// the code, now and then with a few of its bytes changed, is loaded and run for random ticks
// under random inputs and forces. Whatever the program, the machine keeps to its memory image
// (ASan watches it), never changes the inputs or the COD tables, reports a fault instead of
// throwing and stays stopped after one.

#include "FuzzInput.h"
#include "compiler/LadderCompiler.h"
#include "compiler/Numbers.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "sim/CodeImage.h"
#include "sim/Machine.h"
#include "sim/Program.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <variant>

namespace {

using namespace velmora;
using namespace velmora::fuzzing;

// Bits for contacts: inputs, outputs, relays, ends of areas and word areas' low bytes.
constexpr std::array<const char*, 16> Bits = {
    "X000.0", "X000.1", "X001.7", "F000.2", "Y000.0", "Y047.7", "R010.1", "R509.7",
    "K063.0", "A031.7", "D010.0", "C005.1", "T005.2", "G000.1", "X002.3", "R100.0"};

// Parameter sets of each box kind, some at the ends of their areas, some with numbers the
// compiler may find taken.
struct Parameters {
    // One of the Kind values; Box looks up its width, height and condition rows.
    int kind;
    // Parameter texts for the top row's columns 1 onwards. Box stops at the first null entry or at
    // the box's width.
    std::array<const char*, 5> words;
};
// Box kinds appear more than once, with small numbers, numbers at the ends of their areas and
// numbers shared between entries, so the compiler meets both free and taken numbers.
constexpr std::array<Parameters, 58> Boxes = {{
    {Kind::CTR, {"0003"}},
    {Kind::CTR, {"0127"}},
    {Kind::TMR, {"0005"}},
    {Kind::TMR, {"0000"}},
    {Kind::TMRB, {"0005", "0002", "0020"}},
    {Kind::TMRB, {"0000", "0127", "9999"}},
    {Kind::TMRC, {"0001", "0006"}},
    {Kind::TMRC, {"0004", "0007"}},
    {Kind::DIFU, {"0003"}},
    {Kind::DIFD, {"0004"}},
    {Kind::DIFU, {"0255"}},
    {Kind::ROT, {"D000", "D001", "D002", "R100"}},
    {Kind::ROT, {"D010", "D255", "D254", "Y047"}},
    {Kind::COMP, {"0001", "0100", "R100"}},
    {Kind::COMP, {"1002", "D010", "D255"}},
    {Kind::COIN, {"0002", "1234", "D010"}},
    {Kind::COIN, {"1001", "R100", "K063"}},
    {Kind::MOVN, {"0004", "R100", "R110"}},
    {Kind::MOVN, {"0256", "4660", "D000"}},
    {Kind::MOVN, {"0002", "R511", "R100"}},
    {Kind::MOVN, {"0003", "D254", "K062"}},
    {Kind::DSCH, {"0002", "D040", "D050", "D060", "D061"}},
    {Kind::DSCH, {"0001", "D255", "D200", "D001", "D002"}},
    {Kind::XMOV, {"0002", "D040", "D050", "D060", "D061"}},
    {Kind::XMOV, {"0001", "D255", "D250", "D001", "D002"}},
    {Kind::ADD, {"0001", "R100", "0100", "R102"}},
    {Kind::ADD, {"1002", "D010", "D011", "D012"}},
    {Kind::SUB, {"0002", "D010", "0005", "D012"}},
    {Kind::SUB, {"1002", "D255", "D254", "D255"}},
    {Kind::ANDF, {"0001", "R100", "0015", "R101"}},
    {Kind::ORF, {"1002", "D010", "D011", "Y047"}},
    {Kind::EOR, {"0002", "D010", "0255", "K063"}},
    {Kind::NOT, {"0001", "R100", "R101"}},
    {Kind::NOT, {"0002", "D255", "A031"}},
    {Kind::DEC, {"0001", "R050", "0010", "R051"}},
    {Kind::DEC, {"0002", "D010", "0100", "Y047"}},
    {Kind::COD, {"0001", "0004", "R030", "R031"}},
    {Kind::COD, {"0002", "0003", "R100", "D020"}},
    {Kind::COD, {"0002", "0008", "X000", "K063"}},
    {Kind::SET, {"Y002.0"}},
    {Kind::RST, {"Y002.0"}},
    {Kind::SET, {"R510.0"}},
    {Kind::SFT, {"R040", "0001"}},
    {Kind::SFT, {"R042", "1008"}},
    {Kind::SFT, {"R511", "1002"}},
    {Kind::MOVB, {"0171", "R130"}},
    {Kind::MOVB, {"R100", "Y047"}},
    {Kind::MOVW, {"4660", "D030"}},
    {Kind::MOVW, {"D020", "Y047"}},
    {Kind::MOVW, {"R100", "K063"}},
    {Kind::AXCTL, {"0005", "D030"}},
    {Kind::AXCTL, {"0005", "D254"}},
    {Kind::JMPB, {"0001"}},
    {Kind::LBL, {"0001"}},
    {Kind::JMPB, {"0002"}},
    {Kind::LBL, {"0002"}},
    {Kind::CALL, {"0001"}},
    {Kind::CALLU, {"0002"}},
}};

// Draws networks row by row as the editor stores them.
class Drawer {
public:
    Drawer(LadderProgram& ladder, Bytes& bytes) : p(ladder), in(bytes) {}

    // The next free row; every drawing method writes from here and moves it down.
    int row = 0;

    // Only rows below Limit count as room; Networks checks this before each network.
    bool Room(int rows) const { return row + rows <= Limit; }

    // A cell with its operand and the number the editor keeps beside it.
    void Cell(int c, ElementCode code, std::string_view operand = {}, int r = -1) {
        // A negative r means the current row.
        LadderCell& cell = p.Row(r < 0 ? row : r)[c];
        cell.code = code;
        cell.SetOperand(operand);
        // The kept number is Atoi of the operand from its first digit on, or −1 when the operand
        // has no digit, as for lines.
        const std::size_t digits = operand.find_first_of("0123456789");
        cell.number = static_cast<std::int16_t>(
            digits == std::string_view::npos ? -1 : Atoi(operand.substr(digits)));
    }

    void Coil(int r) {
        char address[8];
        // Outputs are numbered in order. For example, the 18th coil (outputs = 17) gets "Y002.1",
        // and after 320 coils the numbering starts again at Y000.0.
        std::snprintf(address, sizeof address, "Y%03d.%d", outputs / 8 % 40, outputs % 8);
        ++outputs;
        // One coil in five is inverted.
        Cell(CoilColumn, in.Next() % 5 == 0 ? Element::InvertedCoil : Element::Coil, address, r);
    }

    // Contacts in series, sometimes the first with a contact in parallel below, and a coil.
    void Relays() {
        // One to four contacts, then lines up to the coil column, so every row reaches its coil.
        const int contacts = 1 + in.Next() % 4;
        for (int c = 0; c < CoilColumn; ++c) {
            if (c < contacts) {
                Cell(c, in.Next() % 4 == 0 ? Element::ClosedContact : Element::OpenContact,
                     Bits[in.Next() % Bits.size()]);
            } else {
                Cell(c, Element::Line);
            }
        }
        Coil(row);
        // In one case of three, when two rows fit, a vertical line at column 0 joins a contact on
        // the next row in parallel with the first contact. That uses up an extra row.
        if (Room(2) && in.Next() % 3 == 0) {
            p.Row(row)[0].verticalLine = 1;
            Cell(0, Element::OpenContact, Bits[in.Next() % Bits.size()], row + 1);
            ++row;
        }
        ++row;
    }

    // A whole box with contacts in its condition rows, lines to its coil or to the end.
    void Box(const Parameters& box) {
        // Every kind in Boxes, COM and the markers is assumed to be in the catalogue; the result
        // is used without a null check.
        const FunctionInfo& f = *FindFunction(box.kind);
        const bool conditions = LadderCompiler::NeedsCondition(CellCode(box.kind, 0, 0));
        // A box with conditions ends just before the coil column, with one empty column in between
        // when it is narrower than 6; a width of 3 gives column CoilColumn − 4. A box without
        // conditions starts at column 4.
        const int column = conditions ? CoilColumn - f.width - (f.width < 6 ? 1 : 0) : 4;
        const int height = std::max(f.height, conditions ? f.inputRows : 1);
        // One row is kept beyond the box for the table row that a COD box adds.
        if (column < 1 || !Room(height + 1)) {
            return;
        }
        // Every cell of the box gets its position's code first; only the top row then gets texts.
        for (int i = 0; i < f.height; ++i) {
            for (int j = 0; j < f.width; ++j) {
                Cell(column + j, CellCode(box.kind, i, j), {}, row + i);
            }
        }
        Cell(column, CellCode(box.kind, 0, 0), f.mnemonic);
        for (int j = 1; j < f.width && box.words[static_cast<std::size_t>(j - 1)]; ++j) {
            Cell(column + j, CellCode(box.kind, 0, j), box.words[static_cast<std::size_t>(j - 1)]);
        }
        if (conditions) {
            // Each condition row has a contact at column 0 and lines up to the box.
            for (int i = 0; i < f.inputRows; ++i) {
                for (int c = 0; c < column; ++c) {
                    Cell(c, c == 0 ? Element::OpenContact : Element::Line,
                         c == 0 ? Bits[in.Next() % Bits.size()] : "", row + i);
                }
            }
        }
        for (int c = column + f.width; c < CoilColumn; ++c) {
            Cell(c, Element::Line);
        }
        if (LadderCompiler::HasOutput(CellCode(box.kind, 0, 0))) {
            Coil(row);
        } else {
            Cell(CoilColumn, Element::Line);
        }
        row += height;
        // A COD box is followed by a row of CODT cells. Each value is byte × 257, which stays
        // within 16 bits (255 gives 65535), written with five digits; a byte of 2 gives "00514".
        if (box.kind == Kind::COD) {
            const int entries = Atoi(box.words[1]);
            for (int c = 0; c < ColumnsPerRow; ++c) {
                LadderCell& cell = p.Row(row)[c];
                cell.code = CellCode(Kind::CODT, 0, c);
                cell.tableRows = 1;
                char value[8];
                std::snprintf(value, sizeof value, "%05d", in.Next() * 257 % 65536);
                cell.SetOperand(value);
                cell.number = static_cast<std::int16_t>(c);
            }
            // Rows advance by the table size rounded up to whole rows of eight; for the COD
            // entries in Boxes, with at most 8 entries, that is the single row filled above.
            row += (entries + 7) / 8;
        }
    }

    // Draws a one-row marker at column 4 with lines to the right edge; a number, when given,
    // replaces the line at column 5.
    void Marker(int kind, const char* number = nullptr) {
        for (int c = 5; c < ColumnsPerRow; ++c) {
            Cell(c, Element::Line);
        }
        Cell(4, CellCode(kind, 0, 0), FindFunction(kind)->mnemonic);
        if (number) {
            Cell(5, CellCode(kind, 0, 1), number);
        }
        ++row;
    }

    // Stops early when fewer than 8 rows remain, so no network is cut off by Limit.
    void Networks(int count) {
        for (int n = 0; n < count && Room(8); ++n) {
            const std::uint8_t choice = in.Next();
            // 96 choices of 256 draw relays, 8 draw a COM block around a relay network, and the
            // rest draw a box from Boxes.
            if (choice < 96) {
                Relays();
            } else if (choice < 104) {
                Box({Kind::COM, {}});
                Relays();
                Marker(Kind::COME);
            } else {
                Box(Boxes[choice % Boxes.size()]);
            }
        }
    }

    // Drawing room for networks; markers may go up to the 20 spare rows above it.
    static constexpr int Limit = 120;

private:
    LadderProgram& p;
    Bytes& in;
    int outputs = 0;
};

// Bit −1 and size 1 read the whole byte at that word address.
std::uint8_t ByteAt(const sim::Machine& m, std::uint16_t word) {
    return static_cast<std::uint8_t>(m.Read(sim::Addr{word, -1, 1}));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto program = std::make_unique<LadderProgram>();
    static auto compiler = std::make_unique<LadderCompiler>();
    Bytes in(data, size);

    // Two levels of a few networks each, and two subprograms.
    *program = LadderProgram{};
    // The count is set high while drawing, so markers past Limit stay inside the program. The real
    // count replaces it afterwards.
    program->rowCount = Drawer::Limit + 20;
    Drawer d(*program, in);
    d.Networks(in.Next() % 4);
    d.Marker(Kind::END1);
    d.Networks(1 + in.Next() % 12);
    d.Marker(Kind::END2);
    // The subprogram numbers are those that CALL and CALLU boxes in Boxes name.
    for (const char* number : {"0001", "0002"}) {
        d.Marker(Kind::SP, number);
        d.Networks(1 + in.Next() % 3);
        d.Marker(Kind::SPE);
    }
    const int rows = d.row;
    program->rowCount = static_cast<std::int16_t>(rows);
    // Ladders that do not convert end the input; only converted code reaches the machine.
    if (compiler->Convert(*program) != ConvertResult::Converted) {
        return 0;
    }
    sim::CodeImage image = sim::ImageFromCompiler(*compiler);

    // Now and then a few bytes of the code changed: the load checks must keep the machine safe
    // from whatever they let through.
    const int patches = in.Next() % 8 < 2 ? 1 + in.Next() % 4 : 0;
    for (int p = 0; p < patches; ++p) {
        // The record is picked by a 16-bit number modulo the record count.
        const std::size_t step = (in.Next() | in.Next() << 8) % image.records.size();
        CodeRecord& record = image.records[step];
        const std::uint8_t value = in.Next();
        switch (in.Next() % 6) {
        case 0:
            record.opcode = value;
            break;
        case 1:
            record.format = value;
            break;
        case 2:
            // Changes only the low byte of the operand, keeping the high byte.
            record.operand = static_cast<std::uint16_t>((record.operand & 0xFF00) | value);
            break;
        case 3:
            record.operand = static_cast<std::uint16_t>((record.operand & 0x00FF) | value << 8);
            break;
        case 4:
            record.letter = value;
            break;
        default:
            record.bitMask = value;
            break;
        }
    }
    auto loaded = sim::Program::Load(image);
    if (const auto* error = std::get_if<sim::LoadError>(&loaded)) {
        // The step in a load error may be one past the last record, but not further, and a reason
        // must be given.
        if (error->step > image.records.size() || error->reason.empty()) {
            Fail("a load error outside the code");
        }
        return 0;
    }

    sim::Options options;
    // Level 2 runs no steps per tick in one case of four; otherwise it runs 1 to 64.
    options.level2StepsPerTick = in.Next() % 4 == 0 ? 0 : 1 + in.Next() % 64;
    // The step limit per tick is 200 to 10400; the tick report is checked against it below.
    options.maxStepsPerTick = 200 + in.Next() * 40;
    // The axis time is 0, 40 or 80 ms.
    options.axisTimeMs = in.Next() % 3 * 40;
    sim::Machine machine(std::get<sim::Program>(std::move(loaded)), options);
    // The reference points into image, which lives until the end of this function.
    const std::vector<std::uint16_t>& cod = image.data;

    // Mirrors of the X and F bytes as written here, to compare with what the machine holds after
    // each tick.
    std::array<std::uint8_t, 64> x{};
    std::array<std::uint8_t, 64> f{};
    const int ticks = 1 + in.Next() % 64;
    for (int t = 0; t < ticks; ++t) {
        const int writes = in.Next() % 4;
        for (int w = 0; w < writes; ++w) {
            const std::uint8_t what = in.Next();
            const std::uint8_t value = in.Next();
            // Only the first four bytes of each area are written, so the other entries of x and f
            // stay 0 and must read back as 0.
            const std::uint8_t byte = what & 0x03;
            // This test comes first, so a byte with both 0x30 bits set is always a data write. For
            // example, what = 0x3A and value = 0x85 write 10 × 4099 = 40990 to data[5], which is
            // 0x851E.
            if ((what & 0x30) == 0x30) {
                // Data the boxes read: table sizes, indexes, positions, codes, presets.
                static constexpr std::array<std::uint16_t, 8> data = {
                    0x8300, 0x8302, 0x8304, 0x8314, 0x8350, 0x8564, 0x851E, 0x8706};
                machine.Write(sim::Addr{data[value % data.size()], -1, 2},
                              static_cast<std::uint32_t>(what & 0x0F) * (value & 0x80 ? 4099 : 1));
            } else if (what & 0x80) {
                // Forces and unforces hit X bits only; the bit number is value & 7 and the forced
                // state is bit 3 of value.
                const sim::Addr bit{static_cast<std::uint16_t>(0x8090 + byte),
                                    static_cast<std::int8_t>(value & 7), 1};
                if (what & 0x40) {
                    machine.Force(bit, (value & 8) != 0);
                } else {
                    machine.Unforce(bit);
                }
            } else if (what & 0x40) {
                machine.Write(sim::Addr{static_cast<std::uint16_t>(0x8010 + byte), -1, 1}, value);
                f[byte] = value;
            } else {
                machine.Write(sim::Addr{static_cast<std::uint16_t>(0x8090 + byte), -1, 1}, value);
                x[byte] = value;
            }
        }
        // The tick count before this tick, used to check the fault's tick and the count after it.
        const std::uint64_t before = machine.Ticks();
        const sim::TickReport report = machine.Tick();
        // The machine logs one entry per record on every tick, whatever ran.
        if (machine.LastTick().size() != image.records.size()) {
            Fail("a step log that is not one entry per record");
        }
        for (std::size_t i = 0; i < x.size(); ++i) {
            const sim::Addr xi{static_cast<std::uint16_t>(0x8090 + i), -1, 1};
            const std::uint8_t forced = ByteAt(machine, xi.word);
            // Forced bits read their force; the rest is what this loop wrote.
            std::uint8_t mask = 0;
            for (int b = 0; b < 8; ++b) {
                if (machine.IsForced(sim::Addr{xi.word, static_cast<std::int8_t>(b), 1})) {
                    mask = static_cast<std::uint8_t>(mask | 1 << b);
                }
            }
            // Outside forced bits, each X byte must equal what was written, and each F byte must
            // match exactly.
            if ((forced & ~mask) != (x[i] & ~mask) || ByteAt(machine, 0x8010 + i) != f[i]) {
                Fail("the program changed an input");
            }
        }
        // The COD tables are 16-bit words from CodTableBase, two addresses apart, and must keep
        // the image's values.
        for (std::size_t i = 0; i < cod.size(); ++i) {
            const std::uint16_t word = static_cast<std::uint16_t>(sim::CodTableBase + 2 * i);
            if (machine.Read(sim::Addr{word, -1, 2}) != cod[i]) {
                Fail("the program changed a COD table");
            }
        }
        if (report.fault) {
            // A fault must name a record in the code, the tick that was running, and a row of the
            // drawn ladder.
            if (report.fault->step >= image.records.size() || report.fault->tick != before ||
                report.fault->at.row >= rows) {
                Fail("a fault that names no place of the program");
            }
            // Once faulted, the machine must report the same step again and not count a new tick.
            const sim::TickReport again = machine.Tick();
            if (!again.fault || again.fault->step != report.fault->step ||
                machine.Ticks() != before) {
                Fail("a stopped machine ran on");
            }
            return 0;
        }
        // A tick without a fault adds exactly one to the count and stays within the step limit.
        if (machine.Ticks() != before + 1 ||
            report.level1Steps + report.level2Steps >
                static_cast<std::uint32_t>(options.maxStepsPerTick)) {
            Fail("a tick that ran beyond its limits");
        }
    }
    return 0;
}
