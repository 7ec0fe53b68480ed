// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/DocumentSession.h"
#include "platform/Gbk.h"

#include <cstdio>

namespace velmora::cli {

namespace {

// Implements info. It loads a ladder without converting it, prints its four information text
// fields converted from GBK to UTF-8, then prints the row count and three header words of the
// program, one "name: value" line each.
constexpr std::string_view Help =
    "Usage: velmora-cli info LADDER\n"
    "\n"
    "Prints the ladder information and the header words of a ladder file, one\n"
    "\"name: value\" line each: version, machine, modifier, date, rows (after boxes kept in\n"
    "a single row by older files are widened), end1Row, lastStep, level1End.\n"
    "\n"
    "Exit status: 0 printed, 2 a file that could not be read or parsed, or bad arguments.\n";

// Each field is passed with its array size as the width, and its text is converted from GBK to
// UTF-8 before printing.
void PrintField(const char* name, const char* field, std::size_t width) {
    const std::string text = GbkToUtf8(FieldText(field, width));
    std::printf("%s: %s\n", name, text.c_str());
}

} // namespace

int RunInfo(std::span<const std::string> arguments) {
    CommandParser parser("info", Help);
    std::string ladder;
    parser.AddOperand("LADDER", ladder);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    DocumentSession document;
    if (!document.Open(ladder)) {
        return ExitTrouble;
    }
    const CVelmoraDoc& doc = *document.doc;
    PrintField("version", doc.info.version.data(), doc.info.version.size());
    PrintField("machine", doc.info.machine.data(), doc.info.machine.size());
    PrintField("modifier", doc.info.modifier.data(), doc.info.modifier.size());
    PrintField("date", doc.info.date.data(), doc.info.date.size());
    // The header words are cast to unsigned to match %u whatever their stored type; rowCount is
    // printed with %d.
    std::printf("rows: %d\nend1Row: %u\nlastStep: %u\nlevel1End: %u\n", doc.program.rowCount,
                static_cast<unsigned>(doc.program.end1Row),
                static_cast<unsigned>(doc.program.lastStep),
                static_cast<unsigned>(doc.program.level1End));
    return ExitSuccess;
}

} // namespace velmora::cli
