// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the large example ladder to a file, for trying the editor and velmora-cli on it.
#include "compiler/LadderCompiler.h"
#include "document/LadderFile.h"
#include "model/LadderInfo.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "tools/LargeLadder.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    using namespace velmora;
    // Exactly one argument is accepted. "--help" prints the usage to stdout and exits 0; any other
    // argument count prints it to stderr and exits 2.
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fputs("Usage: velmora-generate-ladder FILE\n"
                   "Writes a ladder of 2600 rows that mixes coil networks, every functional\n"
                   "instruction, COD tables and subprograms, and reports what it converts to.\n",
                   argc == 2 ? stdout : stderr);
        return argc == 2 ? 0 : 2;
    }
    const auto program = GenerateLargeLadder();
    auto compiler = std::make_unique<LadderCompiler>();
    // Conversion runs before anything is written, so an unconvertible ladder produces no file. The
    // compiler's lines, records and data words also feed the summary printed at the end.
    if (compiler->Convert(*program) != ConvertResult::Converted) {
        std::fprintf(stderr, "the ladder does not convert: %s\n", compiler->ReportLine().c_str());
        return 1;
    }

    LadderInfo info;
    SetField(info.version.data(), info.version.size(), "1.0");
    // The machine name is stored as GBK bytes; each SetField call receives its fixed array and
    // that array's size.
    SetField(info.machine.data(), info.machine.size(), Utf8ToGbk("示例机床"));
    SetField(info.modifier.data(), info.modifier.size(), "velmora");
    OutputPanes panes;
    // The ladder's bytes come first, followed by the row comment records; both writers are given
    // the same panes object.
    const std::string bytes =
        WriteLadder(*program, info, panes) + WriteRowCommentRecords(*program, panes);
    std::string error;
    // On failure the error text is filled in, and the exit code 2 matches the usage error.
    if (!WriteFileAtomically(argv[1], bytes, &error)) {
        std::fprintf(stderr, "cannot write %s\n", error.c_str());
        return 2;
    }
    std::printf("%s: %d rows, %zu instruction-list lines, %zu code records, %zu data words\n",
                argv[1], program->rowCount, compiler->Lines().size(), compiler->Records().size(),
                compiler->DataWords().size());
    return 0;
}
