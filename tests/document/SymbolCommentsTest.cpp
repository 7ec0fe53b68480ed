// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentParts.h"

#include "model/EditorSelection.h"
#include "model/ElementCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/DialogData.h"
#include "platform/ProgramDirectory.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cerrno>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

using testing::Ladder;

// A fresh, all-empty table. Comparing against another EmptyTable shows that nothing was stored.
std::unique_ptr<SymbolCommentTable> EmptyTable() { return std::make_unique<SymbolCommentTable>(); }

// AddressIndex lays the ranges end to end: X 0–63 → 0–63, Y 0–47 → 64–111, A 0–31 → 112–143, F →
// 144–207, G → 208–271, K → 272–335, R 0–511 → 336–847. It returns -1 for a byte outside its
// range, another letter, or lower case, e.g. R511 = 336 + 511 = 847.
TEST(AddressIndex, LettersAndByteRanges) {
    struct Case {
        char letter;
        int byte;
        int index;
    };
    for (const Case c :
         {Case{'X', 0, 0},    Case{'X', 63, 63},   Case{'X', 64, -1},  Case{'X', -1, -1},
          Case{'Y', 0, 64},   Case{'Y', 47, 111},  Case{'Y', 48, -1},  Case{'A', 0, 112},
          Case{'A', 31, 143}, Case{'A', 32, -1},   Case{'F', 0, 144},  Case{'F', 63, 207},
          Case{'G', 0, 208},  Case{'G', 63, 271},  Case{'K', 0, 272},  Case{'K', 63, 335},
          Case{'R', 0, 336},  Case{'R', 511, 847}, Case{'R', 512, -1}, Case{'C', 0, -1},
          Case{'x', 0, -1}}) {
        EXPECT_EQ(AddressIndex(c.letter, c.byte), c.index) << c.letter << c.byte;
    }
}

// Text "Lbbb.d" names slot d + 1 of the letter's index. For example, K006.0 gives 272 + 6 = 278,
// slot 1. Anything after the address is ignored.
TEST(SymbolComment, ByTextNamesTheBitSlot) {
    auto table = EmptyTable();
    EXPECT_EQ(&SymbolComment(*table, "X012.3"), &table->Slot(12, 4));
    EXPECT_EQ(&SymbolComment(*table, "R511.7"), &table->Slot(847, 8));
    EXPECT_EQ(&SymbolComment(*table, "G000.0"), &table->Slot(208, 1));
    EXPECT_EQ(&SymbolComment(*table, "K006.0 and more"), &table->Slot(278, 1));

    // Each of these throws SymbolCommentError: a bad letter, a non-digit or blank in the byte, a
    // byte out of range, bit 8, a missing bit, or an empty text. FindSymbolComment gives nullptr
    // for the same inputs instead of throwing.
    for (const char* bad : {"C000.0", "T001.0", "x000.0", "X01a.0", "X 12.0", "X064.0", "Y048.0",
                            "A032.0", "R512.0", "X000.8", "X000.", "X000", "", "1000.0"}) {
        try {
            SymbolComment(*table, bad);
            ADD_FAILURE() << bad << " was accepted";
        } catch (const SymbolCommentError& error) {
            EXPECT_STREQ(error.what(), "Error Note!");
        }
        EXPECT_EQ(FindSymbolComment(*table, bad), nullptr) << bad;
    }
    EXPECT_EQ(FindSymbolComment(*table, "X012.3"), &table->Slot(12, 4));
}

// Row 0's cells are X012.3, /X000.1, a line, the TMR box and its # cell, two lines, and coil
// Y000.0 at column 7. Only contacts and coils name an address, negated or not.
TEST(SymbolComment, ByCursorNeedsAContactOrCoil) {
    auto program = Ladder({
        "X012.3 /X000.1 -- [TMR 1] # -- -- (Y000.0)",
        "",
        "C001.0 X064.0",
    });
    auto table = EmptyTable();
    auto at = [](int column, int row) {
        EditorSelection selection;
        selection.cursor = {column, row};
        return selection;
    };
    EXPECT_EQ(&SymbolComment(*table, *program, at(0, 0)), &table->Slot(12, 4));
    EXPECT_EQ(&SymbolComment(*table, *program, at(1, 0)), &table->Slot(0, 2));
    // The coil Y000.0 maps to index 64, slot 1.
    EXPECT_EQ(&SymbolComment(*table, *program, at(7, 0)), &table->Slot(64, 1));
    // No cursor counts as the first cell.
    EXPECT_EQ(&SymbolComment(*table, *program, at(-1, -1)), &table->Slot(12, 4));
    // A negative row alone makes the cursor count as none, so column 3 is ignored here.
    EXPECT_EQ(&SymbolComment(*table, *program, at(3, -1)), &table->Slot(12, 4));

    // A line, box cells, an empty cell, addresses without comments, cells that do not exist.
    for (const EditorSelection& bad : {at(2, 0), at(3, 0), at(4, 0), at(3, 1), at(0, 1), at(0, 2),
                                       at(1, 2), at(0, 3), at(8, 0), at(0, 2600)}) {
        EXPECT_THROW(SymbolComment(*table, *program, bad), SymbolCommentError)
            << bad.cursor.column << "," << bad.cursor.row;
    }
    // With no rows, even the first cell does not exist, so the no-cursor case throws too.
    auto none = std::make_unique<LadderProgram>();
    EXPECT_THROW(SymbolComment(*table, *none, at(-1, -1)), SymbolCommentError);
}

// The stored text stays GBK, while the output pane shows it as UTF-8. A failing cursor leaves
// table and pane as they were and shows the error text in a message box.
TEST(SetSymbolComment, StoresAndShowsTheTextOrReportsTheFailure) {
    auto program = Ladder({"X012.3 ... (Y000.0)"});
    auto table = EmptyTable();
    OutputPanes panes;
    testing::FakeUi ui;
    EditorSelection selection;
    selection.cursor = {7, 0};
    const std::string text = Utf8ToGbk("主轴正转");
    EXPECT_TRUE(SetSymbolComment(*table, *program, selection, text, panes, ui));
    EXPECT_EQ(SymbolComment(*table, "Y000.0"), text);
    EXPECT_EQ(panes.Output().text, "主轴正转");
    EXPECT_TRUE(ui.calls.empty());

    selection.cursor = {1, 0};
    EXPECT_FALSE(SetSymbolComment(*table, *program, selection, "lost", panes, ui));
    EXPECT_EQ(ui.calls, std::vector<std::string>{"MessageBox: Error Note!"});
    EXPECT_EQ(panes.Output().text, "主轴正转");
    // Equality with a table holding only Y000.0 proves the failed "lost" wrote nothing anywhere.
    EXPECT_EQ(*table, [&] {
        auto expected = EmptyTable();
        SymbolComment(*expected, "Y000.0") = text;
        return *expected;
    }());
}

// Template lines read as letter, three byte digits, slot digit, one separator, then text from
// character 7. A line may be 127 characters, 121 of them text. A longer line keeps its first 121
// text characters and ends the import.
TEST(ImportSymbolComments, LineRules) {
    struct Slot {
        int index;
        int slot;
        std::string text;
    };
    struct Case {
        const char* what;
        std::string file;
        std::vector<Slot> expected; // every other slot stays empty
    };
    const std::string longText(200, 'x');
    const Case cases[] = {
        {"a % line ends the import", "%\r\nX0001 a\r\n", {}},
        {"lower-case letter; digit d is bit d-1", "x0123 text\r\n", {{12, 3, "text"}}},
        {"I lines are skipped", "I0001 i\r\nX0001 a\r\n", {{0, 1, "a"}}},
        {"other letters end the import", "M0001 m\r\nX0001 a\r\n", {}},
        {"a byte out of range is skipped", "Y0481 y\r\nY0471 ok\r\nR5128 r\r\n", {{111, 1, "ok"}}},
        {"digit 9 ends the import", "X0009 nine\r\nX0001 a\r\n", {}},
        {"digit 0 and a non-digit fill slot 0",
         "X0000 zero\r\nX001x other\r\n",
         {{0, 0, "zero"}, {1, 0, "other"}}},
        {"the byte number stops at a non-digit", "X01a1 a\r\n", {{1, 1, "a"}}},
        {"a short line ends the import", "ab\r\nX0001 a\r\n", {}},
        {"an empty line ends the import", "X0001 a\r\n\r\nX0002 b\r\n", {{0, 1, "a"}}},
        {"end ends the import", "X0001 a\nend\nX0002 b\n", {{0, 1, "a"}}},
        {"a three-character line is read", "X00\r\nX0002 b", {{0, 0, ""}, {0, 2, "b"}}},
        {"the text starts at character 7",
         "R5118     spaced text\r\n",
         {{847, 8, "    spaced text"}}},
        {"GBK text", "K0061 " + Utf8ToGbk("急停") + "\n", {{278, 1, Utf8ToGbk("急停")}}},
        {"a leading blank ends the import", " X0001 a\r\n", {}},
        {"text stops at a NUL",
         std::string("X0001 a\0b\r\nX0002 c\r\n", 20),
         {{0, 1, "a"}, {0, 2, "c"}}},
        {"a long line is cut and ends the import",
         "R0001 " + longText + "\nR0002 b\n",
         {{336, 1, std::string(121, 'x')}}},
        {"127 characters are still a whole line",
         "R0001 " + std::string(121, 'y') + "\r\nR0002 b",
         {{336, 1, std::string(121, 'y')}, {336, 2, "b"}}},
        {"later lines win", "A0311 one\r\nA0311 two\r\n", {{143, 1, "two"}}},
    };
    // Each case runs twice, parsed from memory and imported from a file. The import returns false
    // when the file was read.
    for (const Case& c : cases) {
        auto table = EmptyTable();
        ParseSymbolComments(*table, c.file);
        auto expected = EmptyTable();
        for (const Slot& s : c.expected) {
            expected->Slot(s.index, s.slot) = s.text;
        }
        EXPECT_TRUE(*table == *expected) << c.what;

        // The file reader applies the same rules.
        const std::string path =
            ::testing::TempDir() + "velmora_import_" + std::to_string(getpid()) + ".txt";
        ASSERT_TRUE(WriteFileAtomically(path, c.file));
        auto fromFile = EmptyTable();
        EXPECT_FALSE(ImportSymbolComments(*fromFile, path)) << c.what;
        EXPECT_TRUE(*fromFile == *expected) << c.what;
        std::remove(path.c_str());
    }
}

// Importing only replaces the slots its lines name; other slots keep their text.
TEST(ImportSymbolComments, AddsToWhatTheTableHolds) {
    auto table = EmptyTable();
    SymbolComment(*table, "X000.0") = "kept";
    SymbolComment(*table, "X000.1") = "replaced";
    ParseSymbolComments(*table, "X0002 new\r\n");
    EXPECT_EQ(SymbolComment(*table, "X000.0"), "kept");
    EXPECT_EQ(SymbolComment(*table, "X000.1"), "new");
}

// A path that cannot be read as a file makes the import return true and leaves the table empty.
TEST(ImportSymbolComments, MissingFileOrAFolderFails) {
    for (const std::string& path :
         {::testing::TempDir() + "no/such/file.txt", ::testing::TempDir()}) {
        SCOPED_TRACE(path);
        auto table = EmptyTable();
        EXPECT_TRUE(ImportSymbolComments(*table, path));
        EXPECT_TRUE(*table == *EmptyTable());
    }
}

// A comment file is read only as far as any sensible one reaches; the rest is not read.
TEST(ImportSymbolComments, ReadsNoFurtherThanTheLimit) {
    // Whole lines up to exactly the limit (the first one longer), then one more.
    const std::string line = "X0002 a\r\n";
    // The first line is 9 + MaxCommentFileBytes % 9 bytes, so whole 9-byte lines then reach the
    // limit exactly. With a limit of 100, it would be 10 bytes followed by ten lines.
    std::string file = "X0002 " + std::string(1 + MaxCommentFileBytes % line.size(), 'b') + "\r\n";
    while (file.size() < MaxCommentFileBytes) {
        file += line;
    }
    ASSERT_EQ(file.size(), MaxCommentFileBytes);
    file += "X0001 late\r\n";
    const std::string path =
        ::testing::TempDir() + "velmora_bound_" + std::to_string(getpid()) + ".txt";
    ASSERT_TRUE(WriteFileAtomically(path, file));
    auto table = EmptyTable();
    EXPECT_FALSE(ImportSymbolComments(*table, path));
    // X000.1 holds "a" because later lines overwrite the long first one. "late" lies past the
    // limit, so X000.0 stays empty.
    EXPECT_EQ(SymbolComment(*table, "X000.1"), "a");
    EXPECT_EQ(SymbolComment(*table, "X000.0"), "");
    std::remove(path.c_str());
}

// The shipped default file, copied next to the executables by the build.
std::string ShippedDefaultFile() {
    // VELMORA_CLI is an executable's path; everything up to and including its last slash is that
    // folder.
    const std::string cli = VELMORA_CLI;
    return cli.substr(0, cli.rfind('/') + 1) + std::string(DefaultCommentFileName);
}

TEST(DefaultCommentFile, ShipsBesideTheProgramAndAddsNothing) {
    auto table = EmptyTable();
    // The file is read (false) but adds nothing, since its first "%" line stops a template import.
    ASSERT_FALSE(ImportSymbolComments(*table, ShippedDefaultFile()));
    EXPECT_TRUE(*table == *EmptyTable());
}

TEST(DefaultCommentFile, ExamplesFollowTheImportFormat) {
    // Its "%" line ends the import at once; without it the example signals load.
    std::string text;
    ASSERT_TRUE(ReadWholeFile(ShippedDefaultFile(), text));
    ASSERT_EQ(text.substr(0, 3), "%\r\n");
    EXPECT_EQ(text.substr(text.size() - 5), "end\r\n");
    auto table = EmptyTable();
    // Dropping the leading "%\r\n" lets the example lines be parsed as a template.
    ParseSymbolComments(*table, text.substr(3));
    EXPECT_EQ(SymbolComment(*table, "X000.0"), Utf8ToGbk("急停按钮"));
    EXPECT_EQ(SymbolComment(*table, "Y000.0"), Utf8ToGbk("主轴正转"));
    EXPECT_EQ(SymbolComment(*table, "R000.0"), Utf8ToGbk("自动运行中"));
}

// An export is always a "%" line and an "end" line, with CRLF endings, around the comment lines.
TEST(ExportSymbolComments, EmptyTable) {
    EXPECT_EQ(ExportSymbolComments(*EmptyTable()), "%\r\nend\r\n");
}

// Export lines write the bit digit, not the slot: R511.7 (slot 8) becomes "R5117". Five blanks
// follow before the text.
TEST(ExportSymbolComments, OneLine) {
    auto table = EmptyTable();
    SymbolComment(*table, "R511.7") = Utf8ToGbk("最后一位");
    EXPECT_EQ(ExportSymbolComments(*table),
              "%\r\nR5117     " + Utf8ToGbk("最后一位") + "\r\nend\r\n");
}

TEST(ExportSymbolComments, RangesAndOrder) {
    // Every slot of every address holds a text naming it.
    auto table = EmptyTable();
    for (char letter : std::string("XYAFGKR")) {
        for (int byte = 0; byte < 512; ++byte) {
            const int index = AddressIndex(letter, byte);
            if (index < 0) {
                continue;
            }
            for (int slot = 0; slot < SymbolCommentTable::SlotCount; ++slot) {
                char text[32];
                std::snprintf(text, sizeof text, "%c%d/%d", letter, byte, slot);
                table->Slot(index, slot) = text;
            }
        }
    }
    std::istringstream in(ExportSymbolComments(*table));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline removes only the '\n', so each line must still end in '\r' for CRLF output.
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), (7 + 6 + 58 + 32 + 512) * 8 + 2u);
    EXPECT_EQ(lines.front(), "%");
    EXPECT_EQ(lines.back(), "end");
    // Each range starts where the one before ends; slot 0 never goes out.
    const std::vector<std::pair<std::size_t, std::string>> marks = {
        {1, "X0000     X0/1"},   {56, "X0067     X6/8"},
        {57, "Y0000     Y0/1"},  {104, "Y0057     Y5/8"},
        {105, "K0060     K6/1"}, {568, "K0637     K63/8"},
        {569, "A0000     A0/1"}, {824, "A0317     A31/8"},
        {825, "R0000     R0/1"}, {lines.size() - 2, "R5117     R511/8"},
    };
    for (const auto& [at, text] : marks) {
        EXPECT_EQ(lines[at], text) << at;
    }
    // Names end in "/slot", so "/0" would reveal an exported slot 0.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        EXPECT_EQ(lines[i].find("/0"), std::string::npos) << lines[i];
        EXPECT_TRUE(lines[i][0] != 'F' && lines[i][0] != 'G') << lines[i];
    }
}

// n copies of a character, in GBK.
std::string Repeated(std::string_view utf8, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += Utf8ToGbk(utf8);
    }
    return text;
}

// Every slot of every address names itself; only the export's ranges when exportedOnly.
std::unique_ptr<SymbolCommentTable> FullTable(bool exportedOnly) {
    struct Range {
        char letter;
        int first;
        int last;
    };
    const std::vector<Range> exported = {
        {'X', 0, 6}, {'Y', 0, 5}, {'K', 6, 63}, {'A', 0, 31}, {'R', 0, 511}};
    const std::vector<Range> all = {{'X', 0, 63}, {'Y', 0, 47}, {'A', 0, 31}, {'F', 0, 63},
                                    {'G', 0, 63}, {'K', 0, 63}, {'R', 0, 511}};
    const std::string bit = Utf8ToGbk("位");
    auto table = EmptyTable();
    for (const Range& range : exportedOnly ? exported : all) {
        for (int byte = range.first; byte <= range.last; ++byte) {
            for (int slot = exportedOnly ? 1 : 0; slot < SymbolCommentTable::SlotCount; ++slot) {
                char name[32];
                std::snprintf(name, sizeof name, "%c%d %s %d", range.letter, byte, bit.c_str(),
                              slot);
                table->Slot(AddressIndex(range.letter, byte), slot) = name;
            }
        }
    }
    return table;
}

// An export of a full table, read into an empty one, restores exactly the exported slots.
TEST(ExportSymbolComments, ReadsBackIntoAnEmptyTable) {
    auto imported = EmptyTable();
    ParseSymbolComments(*imported, ExportSymbolComments(*FullTable(false)));
    EXPECT_TRUE(*imported == *FullTable(true));

    // The longest comment that can be typed, double-byte characters up to the last byte.
    auto longest = EmptyTable();
    // 1 + 58 × 2 = 117 bytes, so the last byte is the second half of a double-byte character.
    // "next" checks that the following line is still read.
    const std::string text = "a" + Repeated("轴", 58);
    ASSERT_EQ(text.size(), NoteData::CommentSize);
    SymbolComment(*longest, "R511.7") = text;
    SymbolComment(*longest, "X000.0") = "next";
    auto back = EmptyTable();
    ParseSymbolComments(*back, ExportSymbolComments(*longest));
    EXPECT_TRUE(*back == *longest);
}

// Export lines count only after a first line of exactly "%" and with exactly five blanks. An empty
// text stores nothing; an unknown letter, bit 8, "end" or a line of another shape stops the
// import.
TEST(ImportSymbolComments, ExportLayoutRules) {
    struct Case {
        const char* what;
        std::string file;
        std::string address; // "" when nothing is stored
        std::string text;
    };
    const Case cases[] = {
        {"an export line", "%\r\nX0123     a b\r\nend\r\n", "X012.3", "a b"},
        {"line feeds alone", "%\nK0067     k\n", "K006.7", "k"},
        {"an empty text", "%\r\nX0000     \r\n", "", ""},
        {"a template line has one blank", "%\r\nX0001 text\r\n", "", ""},
        {"four blanks are no export", "%\r\nX0123    a\r\n", "", ""},
        {"a first line other than %", "%%\r\nX0123     a\r\n", "", ""},
        {"nothing after %", "%\r\n", "", ""},
        {"an unknown letter ends it", "%\r\nM0001     m\r\nX0001     a\r\n", "", ""},
        {"bit 8 ends it", "%\r\nX0008     b\r\nX0001     a\r\n", "", ""},
        {"a line of another shape ends it", "%\r\nX0001     a\r\nX0002 b\r\n", "X000.1", "a"},
        {"a byte out of range is skipped", "%\r\nY0480     y\r\nY0001     a\r\n", "Y000.1", "a"},
        {"end ends it", "%\r\nend\r\nX0001     a\r\n", "", ""},
    };
    for (const Case& c : cases) {
        auto table = EmptyTable();
        ParseSymbolComments(*table, c.file);
        auto expected = EmptyTable();
        if (!c.address.empty()) {
            SymbolComment(*expected, c.address) = c.text;
        }
        EXPECT_TRUE(*table == *expected) << c.what;
    }
}

// ".MEA" is appended to the whole name. A final component equal to PBitCh01, in any case and with
// no extension, gets "_.MEA" instead.
TEST(LadderCommentFileName, AddsMeaToTheWholeName) {
    const std::pair<std::string, std::string> cases[] = {
        {"spindle.plf", "spindle.plf.MEA"},
        {"/work/spindle.grp", "/work/spindle.grp.MEA"},
        {"/work/spindle.bak", "/work/spindle.bak.MEA"},
        {"/opt/velmora/PBitCh01", "/opt/velmora/PBitCh01_.MEA"},
        {"pbitch01", "pbitch01_.MEA"},
        {"PBitCh01.plf", "PBitCh01.plf.MEA"},
        {"/a/PBitCh01/x", "/a/PBitCh01/x.MEA"},
    };
    for (const auto& [ladder, comments] : cases) {
        EXPECT_EQ(LadderCommentFileName(ladder), comments);
    }
}

// Every non-empty slot is written in index order as a template line, G and slot 0 included. A slot
// emptied relative to the defaults gets a bare "X0001" line; two empty tables give "".
TEST(WriteLadderComments, ImportLinesAndBareLinesForEmptiedDefaults) {
    auto defaults = EmptyTable();
    ParseSymbolComments(*defaults, "X0001 default\r\nY0012 kept\r\nR5110 zero\r\n");
    auto table = EmptyTable();
    *table = *defaults;
    SymbolComment(*table, "X000.0") = "";
    SymbolComment(*table, "X012.3") = Utf8ToGbk("主轴 启动");
    SymbolComment(*table, "G063.7") = "g";
    EXPECT_EQ(WriteLadderComments(*table, *defaults),
              "X0001\r\nX0124 " + Utf8ToGbk("主轴 启动") +
                  "\r\nY0012 kept\r\nG0638 g\r\nR5110 zero\r\n");
    EXPECT_EQ(WriteLadderComments(*EmptyTable(), *EmptyTable()), "");
}

// Parsing the defaults and then the written lines must rebuild the table. This includes cleared
// defaults, a 121-character text and a text ending in '\r'.
TEST(WriteLadderComments, ReadOnTopOfTheDefaultsGivesTheTableBack) {
    const std::string defaultFile = "X0001 default\r\nY0012 kept\r\nK0068 k\r\n";
    auto defaults = EmptyTable();
    ParseSymbolComments(*defaults, defaultFile);

    auto table = FullTable(false);
    SymbolComment(*table, "X000.0") = "";
    SymbolComment(*table, "K006.7") = "";
    SymbolComment(*table, "Y001.1") = "changed";
    SymbolComment(*table, "R511.7") = std::string(121, 'x'); // the longest an import line holds
    SymbolComment(*table, "R511.6") = Utf8ToGbk("尾随") + "\r";

    auto reopened = EmptyTable();
    ParseSymbolComments(*reopened, defaultFile);
    ParseSymbolComments(*reopened, WriteLadderComments(*table, *defaults));
    EXPECT_TRUE(*reopened == *table);
}

// Written lines stay parseable. Text is cut at a line feed or NUL, and 61 double-byte characters
// are cut to 120 bytes, so "last" is still read.
TEST(WriteLadderComments, LinesStayReadable) {
    // Texts no import gives: a line feed, a NUL, or more than a line holds.
    auto table = EmptyTable();
    SymbolComment(*table, "X000.0") = "two\nlines";
    SymbolComment(*table, "X000.1") = std::string("nul\0tail", 8);
    SymbolComment(*table, "X000.2") = Repeated("轴", 61);
    SymbolComment(*table, "X000.3") = "last";
    auto back = EmptyTable();
    ParseSymbolComments(*back, WriteLadderComments(*table, *EmptyTable()));
    EXPECT_EQ(SymbolComment(*back, "X000.0"), "two");
    EXPECT_EQ(SymbolComment(*back, "X000.1"), "nul");
    EXPECT_EQ(SymbolComment(*back, "X000.2"), SymbolComment(*table, "X000.2").substr(0, 120));
    EXPECT_EQ(SymbolComment(*back, "X000.3"), "last");
}

// The directory must be absolute, have no trailing slash, and hold the running test binary as a
// regular file.
TEST(ProgramDirectory, IsTheFolderOfTheRunningExecutable) {
    const std::string directory = ProgramDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.front(), '/');
    EXPECT_NE(directory.back(), '/');
    struct stat info {};
    ASSERT_EQ(::stat((directory + "/" + program_invocation_short_name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
}

} // namespace
} // namespace velmora
