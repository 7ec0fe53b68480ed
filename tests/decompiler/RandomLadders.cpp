// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RandomLadders.h"

#include "model/ElementCatalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace velmora::testing {

namespace {

constexpr int MarkerColumn = 4;
// Add gives up on a network after this many rejected drafts.
constexpr int Attempts = 40;

// The buffer holds 31 characters, so snprintf cuts longer text. A pattern with one conversion just
// ignores b.
std::string Format(const char* pattern, int a, int b = 0) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Non-digits are skipped up to the first digit, and atoi reads up to the next non-digit: "R300"
// gives 300, "DC012" gives 12, "X001.3" gives 1. Text with no digit gives 0.
std::int16_t NumberOf(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] < '0' || text[i] > '9')) {
        ++i;
    }
    return static_cast<std::int16_t>(std::atoi(text.c_str() + i));
}

// The cell keeps both its text and the number read from that text.
void SetText(LadderCell& cell, const std::string& text) {
    cell.SetOperand(text);
    cell.number = NumberOf(text);
}

// Boxes that take conditions and stand anywhere a user may put them.
constexpr std::array ConditionBoxes{
    Kind::CTR,  Kind::ROT,  Kind::COMP, Kind::MOVN,  Kind::DSCH, Kind::COIN, Kind::TMR,
    Kind::ADD,  Kind::SUB,  Kind::XMOV, Kind::DEC,   Kind::DIFU, Kind::DIFD, Kind::EOR,
    Kind::ANDF, Kind::ORF,  Kind::NOT,  Kind::RST,   Kind::SET,  Kind::SFT,  Kind::TMRB,
    Kind::TMRC, Kind::MOVB, Kind::MOVW, Kind::AXCTL, Kind::COD};

} // namespace

RandomLadder::RandomLadder(unsigned seed) : random(seed + 1) {}

// The letter is drawn from the six in Letters. R numbers are drawn below 500 and the others below
// 40, with a bit below 8, as in "X012.5". Inputs may repeat within a ladder.
std::string RandomLadder::Input() {
    static constexpr std::array<char, 6> Letters{'X', 'F', 'R', 'Y', 'G', 'K'};
    const char letter = Letters[static_cast<std::size_t>(Draw(6))];
    char text[16];
    std::snprintf(text, sizeof text, "%c%03d.%d", letter, Draw(letter == 'R' ? 500 : 40), Draw(8));
    return text;
}

// Distinct outputs in Y, then R.
std::string RandomLadder::Output() {
    const int n = outputs++;
    if (n < 48 * 8) {
        return Format("Y%03d.%d", n / 8, n % 8);
    }
    return Format("R%03d.%d", (n - 48 * 8) / 8 % 250, n % 8);
}

std::vector<std::string> RandomLadder::Parameters(int kind) {
    // Source gives a DC address for one of four draws, an X byte for another, and a D address for
    // the other two.
    const auto D = [&] { return Format("D%03d", Draw(250)); };
    const auto Dest = [&] { return Draw(2) ? Format("R%03d", 300 + Draw(200)) : D(); };
    const auto Source = [&] {
        switch (Draw(4)) {
        case 0:
            return Format("DC%03d", Draw(128));
        case 1:
            return Format("X%03d", Draw(64));
        default:
            return D();
        }
    };
    // format, constant and value are drawn for every kind, so each call uses the same draws before
    // the switch whatever kind it is given.
    const std::string format = Draw(2) ? "0001" : "0002";
    const bool constant = Chance(40);
    // wide is the format with its first digit set to 1 for a constant operand: "0002" becomes
    // "1002" when constant, and stays "0002" otherwise.
    std::string wide(constant ? "1" : "0");
    wide.append(format, 1);
    const std::string value = constant ? Format("%04d", Draw(10000)) : Source();
    switch (kind) {
    case Kind::CTR:
        // Counter, timer and edge numbers come from running counts, so each box in a ladder gets
        // its own number.
        return {Format("%04d", counters++)};
    case Kind::TMR:
        return {Format("%04d", timers++)};
    case Kind::TMRC:
        return {Format("%04d", Draw(5)), Format("%04d", timers++)};
    case Kind::TMRB:
        return {Format("%04d", Draw(6)), Format("%04d", timersB++), Format("%04d", Draw(10000))};
    case Kind::DIFU:
    case Kind::DIFD:
        return {Format("%04d", edges++)};
    case Kind::ROT:
        return {D(), D(), D(), Dest()};
    case Kind::COMP:
    case Kind::COIN:
        return {wide, value, Source()};
    case Kind::MOVN:
        return {Format("%04d", 1 + Draw(8)), constant ? value : Source(),
                Format("R%03d", 300 + Draw(200))};
    case Kind::DSCH:
    case Kind::XMOV:
        return {format, D(), D(), D(), D()};
    case Kind::ADD:
    case Kind::SUB:
    case Kind::EOR:
    case Kind::ANDF:
    case Kind::ORF:
        return {wide, Source(), value, Dest()};
    case Kind::DEC:
        return {format, Source(), Format("%04d", Draw(10000)), Dest()};
    case Kind::NOT:
        return {format, Source(), Dest()};
    case Kind::RST:
    case Kind::SET:
        return {Format("R%03d.%d", 100 + Draw(100), Draw(8))};
    case Kind::SFT:
        // The second parameter is a value below 9, with 1000 added for half of the draws, such as
        // 1005 or 0003.
        return {Format("R%03d", 300 + Draw(200)), Format("%04d", Draw(2) * 1000 + Draw(9))};
    case Kind::MOVB:
        return {Draw(2) ? Format("%04d", Draw(256)) : Source(), Format("R%03d", 300 + Draw(200))};
    case Kind::MOVW:
        return {Draw(2) ? Format("%04d", Draw(10000)) : Source(), Format("R%03d", 300 + Draw(200))};
    case Kind::AXCTL:
        return {"0005", D()};
    case Kind::COD:
        // The second parameter is the table's entry count, 0001 to 0020, which the COD branch
        // below reads back to size the table.
        return {format, Format("%04d", 1 + Draw(20)), D(), Dest()};
    default:
        // Kinds with no parameters get an empty list, and no parameter cells are set.
        return {};
    }
}

void RandomLadder::Contact(LadderCell& cell) {
    // One contact in four is normally closed.
    cell.code = Chance(25) ? Element::ClosedContact : Element::OpenContact;
    SetText(cell, Input());
}

// Row 0 fills every column before last. Each lower row ends at a drawn column and starts at a
// drawn column before that, and each cell is a contact 70% of the time and a plain line otherwise.
// When links is set, every row except the last gets one to three vertical links down at drawn
// columns.
void RandomLadder::Logic(Rows& rows, int count, int last, bool links) {
    for (int r = 0; r < count; ++r) {
        // The first row is mostly filled, lower rows often end early.
        const int filled = r == 0 ? last : Draw(last + 1);
        // The max keeps the draw above zero when a lower row is drawn empty; the loop then places
        // nothing.
        const int start = r == 0 ? 0 : Draw(std::max(filled, 1));
        for (int c = start; c < filled; ++c) {
            if (Chance(70)) {
                Contact(rows[static_cast<std::size_t>(r)][c]);
            } else {
                rows[static_cast<std::size_t>(r)][c].code = Element::Line;
            }
        }
        if (links && r + 1 < count) {
            const int n = 1 + Draw(3);
            for (int i = 0; i < n; ++i) {
                rows[static_cast<std::size_t>(r)][Draw(last)].verticalLine = 1;
            }
        }
    }
}

RandomLadder::Rows RandomLadder::RelayNetwork() {
    // Half of the networks have one or two rows, and the rest one to four.
    const int count = 1 + Draw(Chance(50) ? 2 : 4);
    Rows rows(static_cast<std::size_t>(count));
    Logic(rows, count, CoilColumn, true);
    // Each coil after the first hangs one row below the previous one. It is joined by a link on
    // the row above in the column before the coils, which is the shape the layout test "coils hang
    // below each other" expects.
    const int coils = Chance(70) ? 1 : 1 + Draw(count);
    for (int r = 0; r < coils; ++r) {
        LadderCell& coil = rows[static_cast<std::size_t>(r)][CoilColumn];
        coil.code = Chance(15) ? Element::InvertedCoil : Element::Coil;
        SetText(coil, Output());
        if (r > 0) {
            rows[static_cast<std::size_t>(r - 1)][CoilColumn - 1].verticalLine = 1;
        }
    }
    return rows;
}

RandomLadder::Rows RandomLadder::BoxNetwork(int kind) {
    const FunctionInfo& info = *FindFunction(kind);
    const std::vector<std::string> parameters = Parameters(kind);
    // The box starts at column 1 or later, so at least one condition cell stands before it, and it
    // ends before the coil column.
    const int column = 1 + Draw(CoilColumn - info.width);
    // A box of one row takes parallel conditions over further rows.
    const int conditionRows =
        info.inputRows > 1 ? info.inputRows : (info.height == 1 ? 1 + Draw(3) : info.height);
    const int count = std::max(info.height, conditionRows);
    Rows rows(static_cast<std::size_t>(count));
    // Boxes that take several condition rows get one series row each, with no links between them.
    // Other boxes may have parallel conditions joined by links. The conditions stop at the box's
    // first column.
    Logic(rows, info.inputRows > 1 ? info.inputRows : conditionRows, column, info.inputRows == 1);
    for (int i = 0; i < info.height; ++i) {
        for (int j = 0; j < info.width; ++j) {
            rows[static_cast<std::size_t>(i)][column + j].code = CellCode(kind, i, j);
        }
    }
    // The name cell holds the mnemonic, and the parameters go in order into the cells to its
    // right.
    rows[0][column].SetOperand(info.mnemonic);
    for (std::size_t j = 0; j < parameters.size(); ++j) {
        SetText(rows[0][column + 1 + static_cast<int>(j)], parameters[j]);
    }
    for (int c = column + info.width; c < CoilColumn; ++c) {
        rows[0][c].code = Element::Line;
    }
    // A box with an output drives a coil with a fresh output name; otherwise the rung is carried
    // to the coil column by a line.
    if (LadderCompiler::HasOutput(CellCode(kind, 0, 0))) {
        rows[0][CoilColumn].code = Element::Coil;
        SetText(rows[0][CoilColumn], Output());
    } else {
        rows[0][CoilColumn].code = Element::Line;
    }
    if (kind == Kind::COD) {
        // The entry count is read from the last two digits of the second parameter: "0013" gives
        // 13 entries. That makes (13 + 7) / 8 = 2 table rows of eight values, with bytes below 256
        // for format 0001 and words below 65536 otherwise.
        const int entries = parameters[1][3] - '0' + 10 * (parameters[1][2] - '0');
        const int tableRows = (entries + 7) / 8;
        const bool bytes = parameters[0] == "0001";
        for (int i = 0; i < tableRows; ++i) {
            LadderRow row;
            for (int c = 0; c < ColumnsPerRow; ++c) {
                row[c].code = CellCode(Kind::CODT, i, c);
                row[c].tableRows = tableRows;
                SetText(row[c], Format("%05d", Draw(bytes ? 256 : 65536)));
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The marker row is a line across every column, with the box laid over it from column 4. Its name
// cell holds the mnemonic and its parameters follow to the right.
RandomLadder::Rows RandomLadder::Marker(int kind, const std::vector<std::string>& parameters) {
    const FunctionInfo& info = *FindFunction(kind);
    Rows rows(1);
    for (int c = 0; c < ColumnsPerRow; ++c) {
        rows[0][c].code = Element::Line;
    }
    for (int j = 0; j < info.width; ++j) {
        rows[0][MarkerColumn + j].code = CellCode(kind, 0, j);
    }
    rows[0][MarkerColumn].SetOperand(info.mnemonic);
    for (std::size_t j = 0; j < parameters.size(); ++j) {
        SetText(rows[0][MarkerColumn + 1 + static_cast<int>(j)], parameters[j]);
    }
    return rows;
}

// The network is tried on its own, between END1 and END2, in the shared scratch program. Only
// networks the compiler converts are kept.
bool RandomLadder::Converts(const Rows& network) {
    const Rows end1 = Marker(Kind::END1, {});
    const Rows end2 = Marker(Kind::END2, {});
    int n = 0;
    for (const Rows* part : {&network, &end1, &end2}) {
        for (const LadderRow& row : *part) {
            scratch->Row(n++) = row;
        }
    }
    scratch->rowCount = static_cast<std::int16_t>(n);
    return compiler.Convert(*scratch) == ConvertResult::Converted;
}

// A rejected draft gives its output names back, so the outputs of kept networks stay consecutive.
// Counter, timer and edge numbers are not given back. The caller ignores false, so a network that
// never converts is simply left out.
template <typename MakeNetwork> bool RandomLadder::Add(Rows& ladder, MakeNetwork make) {
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const int savedOutputs = outputs;
        Rows network = make();
        if (Converts(network)) {
            ladder.insert(ladder.end(), network.begin(), network.end());
            return true;
        }
        outputs = savedOutputs;
    }
    return false;
}

std::unique_ptr<LadderProgram> RandomLadder::Make() {
    Rows ladder;
    const auto someNetworks = [&](int n) {
        for (int i = 0; i < n; ++i) {
            if (Chance(60)) {
                Add(ladder, [&] { return RelayNetwork(); });
            } else {
                const int kind =
                    ConditionBoxes[static_cast<std::size_t>(Draw(ConditionBoxes.size()))];
                // sfts counts every time SFT is chosen, and once it has reached 100, further SFT
                // picks are skipped without a network.
                if (kind == Kind::SFT && sfts++ >= 100) {
                    continue;
                }
                Add(ladder, [&] { return BoxNetwork(kind); });
            }
        }
    };
    // The ladder is built as main networks, an optional COM range, and END1. Then come an optional
    // JMPB with its networks and LBL, an optional CALLU, and END2. After END2 the called
    // subprogram follows between SP and SPE.
    someNetworks(1 + Draw(4));
    if (Chance(20)) {
        // A COM range holds relays only.
        Rows com = Marker(Kind::COM, {});
        // A COM marker has a contact in column 0 in place of the leading line.
        com[0][0].code = Element::OpenContact;
        SetText(com[0][0], Input());
        ladder.insert(ladder.end(), com.begin(), com.end());
        Add(ladder, [&] { return RelayNetwork(); });
        const Rows come = Marker(Kind::COME, {});
        ladder.insert(ladder.end(), come.begin(), come.end());
    }
    const Rows end1 = Marker(Kind::END1, {});
    ladder.insert(ladder.end(), end1.begin(), end1.end());
    const bool call = Chance(25);
    const bool jump = Chance(25);
    if (jump) {
        // A jump row has a contact, a two-cell JMPB box with label 0007 and lines to the end. The
        // LBL marker placed after the next networks carries the same label.
        Rows jmpb(1);
        jmpb[0][0].code = Element::OpenContact;
        SetText(jmpb[0][0], Input());
        jmpb[0][1].code = CellCode(Kind::JMPB, 0, 0);
        jmpb[0][1].SetOperand("JMPB");
        jmpb[0][2].code = CellCode(Kind::JMPB, 0, 1);
        SetText(jmpb[0][2], "0007");
        for (int c = 3; c < ColumnsPerRow; ++c) {
            jmpb[0][c].code = Element::Line;
        }
        ladder.insert(ladder.end(), jmpb.begin(), jmpb.end());
    }
    someNetworks(1 + Draw(5));
    if (jump) {
        const Rows lbl = Marker(Kind::LBL, {"0007"});
        ladder.insert(ladder.end(), lbl.begin(), lbl.end());
    }
    if (call) {
        Rows callu = Marker(Kind::CALLU, {"0003"});
        ladder.insert(ladder.end(), callu.begin(), callu.end());
    }
    const Rows end2 = Marker(Kind::END2, {});
    ladder.insert(ladder.end(), end2.begin(), end2.end());
    if (call) {
        const Rows sp = Marker(Kind::SP, {"0003"});
        ladder.insert(ladder.end(), sp.begin(), sp.end());
        someNetworks(1 + Draw(2));
        const Rows spe = Marker(Kind::SPE, {});
        ladder.insert(ladder.end(), spe.begin(), spe.end());
    }
    ladder.emplace_back();
    auto program = std::make_unique<LadderProgram>();
    // Rows past MaxRows are dropped, which can cut off the end markers of a long ladder.
    const int rows = std::min<int>(static_cast<int>(ladder.size()), LadderProgram::MaxRows);
    for (int r = 0; r < rows; ++r) {
        program->Row(r) = ladder[static_cast<std::size_t>(r)];
    }
    program->rowCount = static_cast<std::int16_t>(rows);
    return program;
}

} // namespace velmora::testing
