// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class LadderProgram;
class SymbolCommentTable;

// How a cell uses an address.
enum class UseRole {
    OpenContact,   // normally-open contact
    ClosedContact, // normally-closed contact
    Coil,
    InvertedCoil,
    Set,       // SET target
    Reset,     // RST target
    BoxRead,   // a box parameter the instruction reads
    BoxWrite,  // a box parameter the instruction writes
    DataTable, // a table a box reads and may write (its head, its data)
};

// Where in the program a row runs: level 1 (up to END1), level 2 (up to END2) or a subprogram
// (after END2; number -1 before the first SP).
struct ProgramLevel {
    enum class Part { Level1, Level2, Subprogram };
    Part part = Part::Level1;
    int subprogram = -1;

    bool operator==(const ProgramLevel&) const = default;
};

struct AddressUse {
    int row = 0;    // 0-based
    int column = 0; // 0-based
    UseRole role = UseRole::OpenContact;
    // For box parameters: the instruction's mnemonic and the parameter's label.
    std::string_view instruction;
    std::string_view label;
    ProgramLevel level;
};

struct AddressEntry {
    std::string address; // as the ladder stores it, e.g. "X000.2", "R010", "D0010"
    std::string comment; // the symbol comment (GBK), empty when none
    std::vector<AddressUse> uses;
};

enum class FindingKind {
    // An output written in more than one place by one kind of writer (coils, SET, RST or box
    // outputs, each counted on its own).
    WrittenMoreThanOnce,
    // An address read but never written by the ladder, other than the inputs X and F.
    ReadNeverWritten,
    // A symbol comment of the ladder's own (not one of the defaults) for an address it never uses.
    UnusedComment,
};

struct Finding {
    FindingKind kind = FindingKind::WrittenMoreThanOnce;
    std::string address;
    UseRole role = UseRole::Coil; // the writer, for WrittenMoreThanOnce
    std::vector<int> rows;        // 0-based
    std::string comment;          // GBK, for UnusedComment
};

struct CrossReference {
    std::vector<AddressEntry> addresses; // in address order
    std::vector<Finding> findings;
};

// Every address a ladder uses, whether it converts or not, with its uses in row and column
// order and its symbol comment from comments (may be null); and the findings. Comments equal
// to those of defaults (may be null) count as the defaults', not the ladder's own.
CrossReference BuildCrossReference(const LadderProgram& program, const SymbolCommentTable* comments,
                                   const SymbolCommentTable* defaults);

// The order of addresses: area letters, then number, then bit.
bool AddressLess(std::string_view a, std::string_view b);

// Short English names, as the command line prints them.
std::string_view RoleName(UseRole role);
std::string LevelName(const ProgramLevel& level);

// The listing the command line prints, UTF-8: each address with its comment and uses, then the
// findings.
std::string CrossReferenceText(const CrossReference& reference);
// The uses as CSV with a header row, UTF-8, rows and columns counted from 1.
std::string CrossReferenceCsv(const CrossReference& reference);

} // namespace velmora
