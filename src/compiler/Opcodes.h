// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/ElementCatalogue.h"

#include <array>
#include <string_view>

namespace velmora::op {

// Instruction numbers of the code records: the index of each mnemonic in the assembler's table.
// Spare13, Spare15 and NetworkEnd are placeholders whose table entries hold their digits.
enum : int {
    No,
    Rd,
    RdNot,
    And,
    AndNot,
    WrtNot,
    Wrt,
    Or,
    OrNot,
    RdStk,
    RdNotStk,
    Get,
    Reg,
    Spare13,
    AndStk,
    Spare15,
    OrStk,
    End1,
    End2,
    Spe,
    Com,
    Come,
    NetworkEnd,
    Difu,
    Difd,
    Set,
    Rst,
    Jmpb,
    Call,
    Lbl,
    Sp,
    Comp,
    Coin,
    Tmr,
    Ctr,
    Movn,
    Dec,
    Cod,
    Rot,
    Dsch,
    Add,
    Sub,
    Xmov,
    Andf,
    Orf,
    Eor,
    Not,
    Sft,
    Codt,
    Tmrb,
    Tmrc,
    Callu,
    Movb,
    Movw,
    Axctl,
    Stop,
};

// The assembler's mnemonic table, indexed by opcode. Its lookup stops at STOP, which is never
// found itself.
inline constexpr std::array<std::string_view, 56> MnemonicTable = {
    "NO",     "RD",     "RD.NOT",     "AND",   "AND.NOT", "WRT.NOT", "WRT",     "OR",
    "OR.NOT", "RD.STK", "RD.NOT.STK", "GET",   "REG",     "13",      "AND.STK", "15",
    "OR.STK", "END1",   "END2",       "SPE",   "COM",     "COME",    "22",      "DIFU",
    "DIFD",   "SET",    "RST",        "JMPB",  "CALL",    "LBL",     "SP",      "COMP",
    "COIN",   "TMR",    "CTR",        "MOVN",  "DEC",     "COD",     "ROT",     "DSCH",
    "ADD",    "SUB",    "XMOV",       "ANDF",  "ORF",     "EOR",     "NOT",     "SFT",
    "CODT",   "TMRB",   "TMRC",       "CALLU", "MOVB",    "MOVW",    "AXCTL",   "STOP",
};
static_assert(MnemonicTable.size() == Stop + 1);

constexpr int Terminator = 0xFE;

// The functional instructions: opcode, kind (the box's high byte) and the number of code records
// the assembler makes of one. TMRC has an opcode of its own here but is assembled as TMR.
struct FunctionRecords {
    int opcode;
    int kind;
    int records;
};

inline constexpr std::array<FunctionRecords, 36> FunctionRecordTable = {{
    {End1, Kind::END1, 1},   {End2, Kind::END2, 1}, {Spe, Kind::SPE, 1},   {Com, Kind::COM, 1},
    {Come, Kind::COME, 1},   {Difu, Kind::DIFU, 1}, {Difd, Kind::DIFD, 1}, {Set, Kind::SET, 1},
    {Rst, Kind::RST, 1},     {Jmpb, Kind::JMPB, 1}, {Call, Kind::CALL, 1}, {Lbl, Kind::LBL, 1},
    {Sp, Kind::SP, 1},       {Comp, Kind::COMP, 2}, {Coin, Kind::COIN, 2}, {Tmr, Kind::TMR, 1},
    {Ctr, Kind::CTR, 1},     {Movn, Kind::MOVN, 2}, {Dec, Kind::DEC, 3},   {Cod, Kind::COD, 2},
    {Rot, Kind::ROT, 4},     {Dsch, Kind::DSCH, 4}, {Add, Kind::ADD, 3},   {Sub, Kind::SUB, 3},
    {Xmov, Kind::XMOV, 4},   {Andf, Kind::ANDF, 3}, {Orf, Kind::ORF, 3},   {Eor, Kind::EOR, 3},
    {Not, Kind::NOT, 2},     {Sft, Kind::SFT, 1},   {Tmrb, Kind::TMRB, 1}, {Tmrc, Kind::TMRC, 1},
    {Callu, Kind::CALLU, 1}, {Movb, Kind::MOVB, 1}, {Movw, Kind::MOVW, 1}, {Axctl, Kind::AXCTL, 1},
}};

} // namespace velmora::op
