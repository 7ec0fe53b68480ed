// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Imports arbitrary text as a symbol-comment file, once from memory and once through a file,
// which must agree, then exports the result. The export must read back as the comments it was
// made of, and a ladder's comment file, read on top of its defaults, must give the table back.
#include "document/SymbolComments.h"
#include "platform/DialogData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("comments", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    static const SymbolCommentTable empty;
    static SymbolCommentTable fromText;
    static SymbolCommentTable fromFile;
    static SymbolCommentTable defaults;
    static SymbolCommentTable reread;
    static SymbolCommentTable typed;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    fromText = empty;
    ParseSymbolComments(fromText, text);

    // The first half of the input stands for the default file.
    defaults = empty;
    ParseSymbolComments(defaults, text.substr(0, text.size() / 2));
    reread = defaults;
    ParseSymbolComments(reread, WriteLadderComments(fromText, defaults));
    if (!(reread == fromText)) {
        std::abort();
    }

    // The export of comments as long as a typed one at most reads back as they were, for the
    // addresses it writes; slot 0 never goes out.
    typed = fromText;
    for (int index = 0; index < SymbolCommentTable::AddressCount; ++index) {
        typed.Slot(index, 0).clear();
        for (int slot = 1; slot < SymbolCommentTable::SlotCount; ++slot) {
            if (typed.Slot(index, slot).size() > NoteData::CommentSize) {
                typed.Slot(index, slot).clear();
            }
        }
    }
    reread = empty;
    ParseSymbolComments(reread, ExportSymbolComments(typed));
    for (char letter : std::string_view("XYAFGKR")) {
        for (int byte = 0; byte < 512; ++byte) {
            const int index = AddressIndex(letter, byte);
            if (index < 0) {
                continue;
            }
            const bool exported = letter == 'X'   ? byte <= 6
                                  : letter == 'Y' ? byte <= 5
                                  : letter == 'K' ? byte >= 6
                                                  : letter == 'A' || letter == 'R';
            for (int slot = 1; slot < SymbolCommentTable::SlotCount; ++slot) {
                const std::string expected = exported ? typed.Slot(index, slot) : std::string();
                if (reread.Slot(index, slot) != expected) {
                    std::abort();
                }
            }
        }
    }

    if (fd >= 0 && ftruncate(fd, 0) == 0 &&
        pwrite(fd, data, size, 0) == static_cast<ssize_t>(size)) {
        fromFile = empty;
        if (ImportSymbolComments(fromFile, path) || !(fromFile == fromText)) {
            std::abort();
        }
    }
    return 0;
}
