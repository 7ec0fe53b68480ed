// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocumentParts.h"

#include "model/ElementCatalogue.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/ProgramDirectory.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace velmora {
namespace {

using namespace LadderFileLayout;
using testing::DocumentParts;
using testing::Hex;
using testing::Ladder;
using testing::SaveDate;

// One 13-byte cell record: code word 0, vertical-link word 0, number slot 0xFFFF (the number -1),
// then seven NUL operand bytes. The one-row golden file shows it is what a default LadderCell
// reads back as.
const std::string EmptyCellRecord = Hex("00 00 00 00 FF FF 00 00 00 00 00 00 00");

std::string Zeros(std::size_t n) { return std::string(n, '\0'); }

// The 25-byte date field: the date text that SaveTime gives under TZ=UTC, padded with NULs.
std::string DateField() { return std::string(SaveDate) + Zeros(25 - SaveDate.size()); }

// The ladder's bytes with the date field blanked, for comparing two saves.
std::string WithoutDate(std::string bytes) {
    // Blanking the date lets two saves made at different times still compare equal.
    bytes.replace(DateOffset, 25, Zeros(25));
    return bytes;
}

// A row-layout file turned into the "CON" layout: 26 bytes (not zero, to show they are skipped)
// before the coil column's record, no comment.
std::string ToConLayout(const std::string& bytes, int rows) {
    // The header is kept as is. Each row keeps its first seven cell records, gets ConSkippedBytes
    // filler bytes, then the column-7 record, and loses its 20-byte comment.
    std::string out = bytes.substr(0, HeaderSize);
    for (int r = 0; r < rows; ++r) {
        const std::string row = bytes.substr(HeaderSize + RowRecordSize * r, RowRecordSize);
        out += row.substr(0, 7 * CellRecordSize);
        out += std::string(ConSkippedBytes, '\x5A');
        out += row.substr(7 * CellRecordSize, CellRecordSize);
    }
    return out;
}

// Make sets TZ=UTC before building the document, so every later Write stamps the same date text.
std::unique_ptr<DocumentParts> Loaded(std::unique_ptr<LadderProgram> program) {
    auto doc = DocumentParts::Make();
    doc->program = *program;
    return doc;
}

TEST(WriteLadder, EmptyLadderIsTheHeaderAlone) {
    auto doc = DocumentParts::Make();
    // An empty ladder writes row-count word 0xFFFF, which is 0 rows minus one. The three header
    // words that follow are zero, then come the version (15), machine (40) and modifier (20)
    // fields and the date.
    const std::string expected = Hex("FF FF 00 00 00 00 00 00") + Zeros(15 + 40 + 20) + DateField();
    EXPECT_EQ(doc->Write(), expected);
    EXPECT_EQ(FieldText(doc->info.date.data(), 25), SaveDate);
    // Every save reports to the output pane: one line when it starts, one when it is done.
    EXPECT_EQ(doc->Output(), "正在保存文件......\r\n文件保存完成.\r\n");
}

TEST(WriteLadder, OneRowGoldenFile) {
    auto doc = DocumentParts::Make();
    LadderProgram& p = doc->program;
    p.rowCount = 1;
    p.end1Row = 1;
    p.lastStep = 0x0102;
    p.level1End = 3;
    SetField(doc->info.version.data(), 15, "V1");
    LadderCell& contact = p.Row(0)[0];
    contact.code = Element::OpenContact;
    contact.verticalLine = 1;
    contact.number = 12;
    contact.SetOperand("X012.3");
    LadderCell& coil = p.Row(0)[7];
    coil.code = Element::Coil;
    coil.number = 7; // disagrees with its text: the text's value is stored
    coil.SetOperand("Y000.1");
    p.SetComment(0, "hi");

    // The header words are rows - 1 (0), end1Row (1), lastStep 0x0102 stored low byte first as 02
    // 01, and level1End (3).
    std::string expected =
        Hex("00 00 01 00 02 01 03 00") + "V1" + Zeros(13) + Zeros(40) + Zeros(20) + DateField();
    // Code word, vertical link 1, number slot 0x000C = 12 read from the text "X012.3", then the
    // six operand characters and a NUL.
    expected += Hex("00 03 01 00 0C 00 58 30 31 32 2E 33 00");
    for (int c = 1; c < 7; ++c) {
        expected += EmptyCellRecord;
    }
    // The coil's slot is 0, the value of its text "000.1", not the 7 held in number.
    expected += Hex("00 04 00 00 00 00 59 30 30 30 2E 31 00");
    // The 20-byte comment field of the row, "hi" padded with NULs; it brings the record to 8 × 13
    // + 20 bytes.
    expected += "hi" + Zeros(18);
    ASSERT_EQ(expected.size(), HeaderSize + RowRecordSize);
    EXPECT_EQ(doc->Write(), expected);

    auto back = DocumentParts::Make();
    ASSERT_TRUE(back->Read(expected));
    EXPECT_EQ(back->program.rowCount, 1);
    EXPECT_EQ(back->program.end1Row, 1);
    EXPECT_EQ(back->program.lastStep, 0x0102);
    EXPECT_EQ(back->program.level1End, 3);
    EXPECT_EQ(back->program.Row(0)[0], contact);
    // The reader takes number from the slot, so the 7 set before the save comes back as 0.
    EXPECT_EQ(back->program.Row(0)[7].number, 0);
    // An untouched cell goes through the file and comes back equal to a default cell.
    EXPECT_EQ(back->program.Row(0)[3], LadderCell{});
    EXPECT_EQ(back->program.CommentText(0), "hi");
    EXPECT_EQ(back->info, doc->info);
}

TEST(WriteLadder, NumberSlot) {
    struct Case {
        const char* operand;
        std::int16_t number;
        std::uint16_t slot;
    };
    const Case cases[] = {
        {"X012.3", 12, 12},   // the value agrees
        {"Y000.1", 7, 0},     // a bit address: the text wins
        {"R0100", 5, 100},    // a byte address
        {"K", 5, 0},          // no digits read as 0
        {"A-12", 0, 0xFFF4},  // a sign is read
        {"", -1, 0xFFFF},     // an empty cell keeps its number
        {"DC0010", 3, 3},     // other letters keep the number
        {"T001", 9, 9},       //
        {"1000", 1000, 1000}, // constants: the first character is skipped
    };
    for (const Case& c : cases) {
        auto doc = DocumentParts::Make();
        doc->program.rowCount = 1;
        LadderCell& cell = doc->program.Row(0)[2];
        cell.code = Element::OpenContact;
        cell.number = c.number;
        cell.SetOperand(c.operand);
        const std::string bytes = doc->Write();
        // The number slot is the word at offset 4 of the column-2 record.
        const std::size_t at = HeaderSize + 2 * CellRecordSize + 4;
        // The slot is stored low byte first; "A-12" gives -12, stored as 0xFFF4.
        const auto slot = static_cast<std::uint16_t>(
            static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
        EXPECT_EQ(slot, c.slot) << c.operand;
    }
}

TEST(WriteRowCommentRecords, OneRecordPerNonEmptyField) {
    auto doc = DocumentParts::Make();
    doc->program.rowCount = 8;
    doc->program.SetComment(7, "abc");
    // Fields past the last row still hold text and are written too.
    doc->program.SetComment(2599, "12345678901234567890");
    // Each record is the marker EA 14, the row word, a zero word, the length word, then the text.
    // Row 2599 is 0x0A27, written 27 0A, and the length 20 is 0x14.
    EXPECT_EQ(WriteRowCommentRecords(doc->program, doc->panes),
              Hex("EA 14 07 00 00 00 03 00") + "abc" + Hex("EA 14 27 0A 00 00 14 00") +
                  "12345678901234567890");
    // Comment saving reports to the output pane with its own pair of lines.
    EXPECT_EQ(doc->Output(), "正在保存注释......\r\n保存注释完成\r\n");

    auto none = DocumentParts::Make();
    // With no comment text anywhere the result is empty, not a header.
    EXPECT_EQ(WriteRowCommentRecords(none->program, none->panes), "");
}

// A ladder with a bit of everything a file carries.
std::unique_ptr<LadderProgram> RichLadder() {
    auto p = Ladder({
        "X000.0+ /X000.1 -- -- -- -- -- (Y000.0) ; 启动条件",
        "X000.2 ... (/Y000.1) ; 12345678901234567890",
        "X000.3 [ADD 1 R0010 R0011 R0012] # # # # (R0001.0)",
        "",
        "CODT 1 2 3 4 5 6 7 8",
        "CODT 9 10 11 12 13 14 15 16",
        "-- -- -- -- [END1]",
    });
    // These three header words are set directly because Ladder does not derive them from the
    // pictures.
    p->end1Row = 7;
    p->lastStep = 123;
    p->level1End = 45;
    p->Row(0)[3].verticalLine = 0x1234; // kept as read
    p->Row(1)[1].number = 77;           // a line whose number disagrees with its empty text
    // Ten GBK characters of two bytes each fill all 20 bytes of the comment field, leaving no room
    // for a NUL.
    p->SetComment(3, Utf8ToGbk("二十字节的注释正好满了"));
    return p;
}

TEST(LadderFile, WriteReadWriteIsByteIdenticalApartFromTheDate) {
    auto doc = Loaded(RichLadder());
    // Exactly 15 characters, so the version field has no terminating NUL.
    SetField(doc->info.version.data(), 15, "V123456789ABCDE"); // full width, no NUL
    SetField(doc->info.machine.data(), 40, Utf8ToGbk("立式加工中心"));
    SetField(doc->info.modifier.data(), 20, "someone");
    const std::string first = doc->Write();
    // The header and seven row records; nothing follows, as no comment records are appended.
    ASSERT_EQ(first.size(), HeaderSize + 7 * RowRecordSize);

    auto back = DocumentParts::Make();
    ASSERT_TRUE(back->Read(first));
    EXPECT_EQ(back->info, doc->info);
    EXPECT_EQ(back->program.CommentText(0), doc->program.CommentText(0));
    // A comment that fills its field exactly is read back whole.
    EXPECT_EQ(back->program.CommentText(1), "12345678901234567890");
    EXPECT_EQ(back->program.Row(0)[3].verticalLine, 0x1234u);
    // Clearing the date shows that Write stamps the date from SaveTime rather than keeping the
    // loaded one.
    back->info.date = {};
    const std::string second = back->Write();
    // Comparing without the date first separates a content difference from a date difference.
    EXPECT_EQ(WithoutDate(second), WithoutDate(first));
    EXPECT_EQ(second, first); // the same clock gives the same date
}

TEST(ReadLadder, ReportsProgressAndRegistersTheNumbers) {
    auto doc = Loaded(Ladder({"X000.0 [TMR 5] # ... (Y000.0)", "", "-- -- -- -- [END1]"}));
    const std::string bytes = doc->Write();
    auto back = DocumentParts::Make();
    ASSERT_TRUE(back->Read(bytes));
    // A clean load writes its two progress lines and opens no message box.
    EXPECT_EQ(back->Output(), "正在载入文件......\r\n文件载入完成!\r\n");
    // The pre-conversion check has registered the timer number in use.
    EXPECT_TRUE(back->compiler.Numbers().IsUsed(Kind::TMR, 5));
    EXPECT_TRUE(back->ui.calls.empty());
}

// The first header word holds rows - 1. 0xFFFF loads as 0 rows, 0 as one row, 2599 as the limit of
// 2600 rows. 2600 and above fail, including 0x8000 to 0xFFFE, which would be negative as signed
// 16-bit values. The buffer always holds 2600 row records, so file length plays no part in these
// results.
TEST(ReadLadder, RowCountWord) {
    struct Case {
        std::uint16_t word;
        bool loads;
        int rows;
    };
    for (const Case c :
         {Case{0xFFFF, true, 0}, Case{0, true, 1}, Case{2599, true, 2600}, Case{2600, false, 0},
          Case{0x7FFF, false, 0}, Case{0x8000, false, 0}, Case{0xFFFE, false, 0}}) {
        auto doc = DocumentParts::Make();
        // The buffer is all zeros apart from the count word, so every row is empty.
        std::string bytes(HeaderSize + 2600 * RowRecordSize, '\0');
        bytes[0] = static_cast<char>(c.word & 0xFF);
        bytes[1] = static_cast<char>(c.word >> 8);
        EXPECT_EQ(doc->Read(bytes), c.loads) << c.word;
        EXPECT_EQ(doc->program.rowCount, c.rows) << c.word;
    }
}

TEST(ReadLadder, FormatErrorLeavesAnEmptyLadder) {
    auto source = Loaded(RichLadder());
    const std::string good = source->Write();
    // 28 0A is the word 2600, which announces 2601 rows, one past the limit.
    const std::string badCount = Hex("28 0A") + good.substr(2);
    // Too short for what the header announces, the header cut short, a lone byte.
    for (const std::string& bytes : {badCount, good.substr(0, good.size() - 1),
                                     good.substr(0, HeaderSize - 1), good.substr(0, 1)}) {
        // The document starts with a loaded row, a version field and a non-empty oldProgram, so
        // the checks show what a failed load clears and what it keeps.
        auto doc = Loaded(Ladder({"X000.0 ... (Y000.0)"}));
        SetField(doc->info.version.data(), 15, "keep");
        doc->oldProgram.rowCount = 3;
        EXPECT_FALSE(doc->Read(bytes)) << bytes.size();
        EXPECT_EQ(doc->program.rowCount, 0);
        // A failed load empties both the program and oldProgram, leaves info alone, and shows one
        // message box.
        EXPECT_EQ(doc->oldProgram.rowCount, 0);
        EXPECT_EQ(FieldText(doc->info.version.data(), 15), "keep");
        EXPECT_EQ(doc->ui.calls, std::vector<std::string>{"MessageBox: 无法打开梯形图文件!"});
        EXPECT_EQ(doc->Output(), "正在载入文件......\r\n格式错误!\r\n无法打开梯形图文件!\r\n");
    }
}

// An empty file loads with no rows and no messages, unlike the one-byte file above, which fails.
TEST(ReadLadder, EmptyFileOpensWithoutRowsAndWithoutMessages) {
    auto doc = Loaded(Ladder({"X000.0 ... (Y000.0)"}));
    EXPECT_TRUE(doc->Read(""));
    EXPECT_EQ(doc->program.rowCount, 0);
    EXPECT_EQ(doc->Output(), "");
    EXPECT_TRUE(doc->ui.calls.empty());
}

TEST(ReadLadder, IgnoresTrailingCommentRecords) {
    auto doc = Loaded(Ladder({"X000.0 ... (Y000.0) ; row", ""}));
    doc->program.SetComment(1, "second");
    std::string bytes = doc->Write();
    // Comment records appended after the row records, the way WriteRowCommentRecords produces
    // them.
    bytes += WriteRowCommentRecords(doc->program, doc->panes);
    doc->program.SetComment(1, "");
    // Puts a NUL at the start of row 1's comment field inside its row record, so that only the
    // appended record still holds "second".
    bytes[HeaderSize + RowRecordSize + 8 * CellRecordSize] = '\0';
    auto back = DocumentParts::Make();
    ASSERT_TRUE(back->Read(bytes));
    EXPECT_EQ(back->program.rowCount, 2);
    EXPECT_EQ(back->program.CommentText(0), "row");
    // The appended record is not read, so row 1 stays without a comment.
    EXPECT_EQ(back->program.CommentText(1), "");
}

TEST(ReadLadder, OperandWithoutNulIsCutToSixCharacters) {
    auto doc = Loaded(Ladder({"X000.0"}));
    std::string bytes = doc->Write();
    const std::string gbkTail = Utf8ToGbk("啊"); // two bytes at offsets 5 and 6
    for (const std::string& field : {std::string("ABCDEFG"), "ABCDE" + gbkTail}) {
        // Offset 6 of the first row record is the seven-byte operand of column 0.
        bytes.replace(HeaderSize + 6, 7, field);
        auto back = DocumentParts::Make();
        ASSERT_TRUE(back->Read(bytes));
        const LadderCell& cell = back->program.Row(0)[0];
        // A field with no NUL is cut to at most six bytes, and a NUL always ends it.
        EXPECT_EQ(cell.operand[6], '\0');
        // A GBK pair starting at offset 5 would end past six bytes, so it is dropped whole and
        // "ABCDE" is left.
        EXPECT_EQ(cell.OperandText(), field == "ABCDEFG" ? "ABCDEF" : "ABCDE");
    }
}

// Operand fields as files may hold them: the bytes a load keeps are the bytes the next save
// writes, a cell holding the field itself is written the same way, and a second save equals the
// first.
TEST(LadderFile, OperandFieldIsReadAndWrittenByOneRule) {
    struct Case {
        std::string field; // the seven bytes in the file
        std::string kept;  // the seven bytes read and written
    };
    const std::string a = Utf8ToGbk("啊");
    // Cases where a NUL falls within the seven bytes keep all seven bytes as they are. Without a
    // NUL, characters are taken from the left: a lead byte takes the next byte with it whatever it
    // is, 0xFF stands alone, and a character that would end past six bytes is dropped. NULs fill
    // the rest. For "ABCD\x81\x40\x81" the pair 81 40 ends at six bytes, and the last 81 is
    // dropped.
    const Case cases[] = {
        {"X012.3" + Zeros(1), "X012.3" + Zeros(1)},                 // as the editor writes it
        {"R1" + Zeros(1) + "junk", "R1" + Zeros(1) + "junk"},       // bytes after the NUL stand
        {Hex("FF 15 00 FF FF FF FF"), Hex("FF 15 00 FF FF FF FF")}, // so do any bytes
        {"ABCDEFG", "ABCDEF" + Zeros(1)},
        {"ABCDEF\xFF", "ABCDEF" + Zeros(1)},   // 0xFF starts no pair
        {"ABCDEF\x81", "ABCDEF" + Zeros(1)},   // a lead byte with nothing after it
        {"ABCDE" + a, "ABCDE" + Zeros(2)},     // the pair would end past six bytes
        {"ABCDE\x81\x15", "ABCDE" + Zeros(2)}, // a lead byte pairs with any byte
        {"A" + a + a + a, "A" + a + a + Zeros(2)},
        {a + a + a + "B", a + a + a + Zeros(1)},
        {"ABCD\x81\x40\x81", "ABCD\x81\x40" + Zeros(1)},
        {std::string(7, '\xFF'), std::string(6, '\xFF') + Zeros(1)},
    };
    const std::size_t at = HeaderSize + 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.field));
        ASSERT_EQ(c.field.size(), 7u);
        ASSERT_EQ(c.kept.size(), 7u);
        auto source = Loaded(Ladder({"X000.0"}));
        std::string bytes = source->Write();
        bytes.replace(at, 7, c.field);

        auto once = DocumentParts::Make();
        ASSERT_TRUE(once->Read(bytes));
        const LadderCell& cell = once->program.Row(0)[0];
        EXPECT_EQ(std::string(cell.operand.data(), 7), c.kept);
        const std::string first = once->Write();
        EXPECT_EQ(first.substr(at, 7), c.kept);

        auto twice = DocumentParts::Make();
        ASSERT_TRUE(twice->Read(first));
        // A second load and save change nothing, so the rule is stable.
        EXPECT_EQ(twice->program.Row(0)[0].operand, cell.operand);
        EXPECT_EQ(twice->Write(), first);

        // The field held by a cell rather than read: the writer keeps what the reader would.
        auto held = Loaded(Ladder({"X000.0"}));
        // The raw field is copied into the cell without a load, so only the writer's own cut
        // decides what is saved.
        std::copy(c.field.begin(), c.field.end(), held->program.Row(0)[0].operand.begin());
        EXPECT_EQ(held->Write().substr(at, 7), c.kept);
    }
}

TEST(ReadLadder, ConVariantSkipsTheGapAndHasNoComments) {
    auto doc = Loaded(Ladder({"X000.0 ... (Y000.0) ; first", "X000.1+ -- (R0000.1) ; second"}));
    const std::string plain = doc->Write();
    // The filler bytes are 0x5A rather than zero, so reading them as data would change the cells.
    const std::string con = ToConLayout(plain, 2);
    ASSERT_EQ(con.size(), HeaderSize + 2 * ConRowRecordSize);
    for (const char* name : {"LADDER.CON", "ladder.con", "/home/user/lad/Main.Con"}) {
        auto back = DocumentParts::Make();
        // The CON layout is chosen from the file name alone: upper case, lower case and a full
        // path with mixed case.
        ASSERT_TRUE(back->Read(con, name)) << name;
        ASSERT_EQ(back->program.rowCount, 2);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(back->program.Row(r), doc->program.Row(r)) << name;
            // The CON layout carries no comments, so every row comes back without one even though
            // the source rows had comments.
            EXPECT_EQ(back->program.CommentText(r), "") << name;
        }
    }
}

TEST(IsConFileName, LooksAtTheUpperCasedNameOnly) {
    struct Case {
        const char* name;
        bool con;
    };
    // The cases fit a check on the end of the upper-cased name: FALCON counts, no dot is needed,
    // and CON as a directory does not count.
    for (const Case c : {Case{"LADDER.CON", true}, Case{"ladder.con", true}, Case{"FALCON", true},
                         Case{"/tmp/x.cOn", true}, Case{"ladder.plf", false},
                         Case{"/data/CON/ladder.plf", false}, Case{"CO", false}, Case{"", false}}) {
        EXPECT_EQ(IsConFileName(c.name), c.con) << c.name;
    }
}

TEST(ReadLadder, DataTableRunsGetTheirLength) {
    auto doc = Loaded(Ladder({
        "X000.0 ... (Y000.0)",
        "CODT 1 2 3 4 5 6 7 8",
        "CODT 1 2 3 4 5 6 7 8",
        "CODT 1 2 3 4 5 6 7 8",
        "X000.1 [COD 2 4 R0010 R0011] # # # -- (R0000.1)",
        "",
        "CODT 1 2 3 4 5 6 7 8",
        "CODT 1 2 3 4 5 6 7 8",
    }));
    auto back = DocumentParts::Make();
    ASSERT_TRUE(back->Read(doc->Write()));
    // Rows 1 to 3 form a run of three CODT rows and rows 6 and 7 a run of two. Every cell of a run
    // gets the run's length, and the COD box row and other rows get 0.
    const int expected[] = {0, 3, 3, 3, 0, 0, 2, 2};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < ColumnsPerRow; ++c) {
            EXPECT_EQ(back->program.Row(r)[c].tableRows, expected[r]) << r << "," << c;
        }
    }
}

TEST(ReadLadder, DefaultSymbolCommentsAreAdded) {
    // The default file lives next to the running program, here the test executable.
    const std::string path = ProgramDirectory() + "/" + std::string(DefaultCommentFileName);
    std::string saved;
    const bool existed = ReadWholeFile(path, saved);
    ASSERT_TRUE(WriteFileAtomically(path, "X0124 from the default file\r\nend\r\n"));
    auto doc = Loaded(Ladder({"X000.0"}));
    auto back = DocumentParts::Make();
    back->comments.Slot(0, 1) = "kept";
    const bool loaded = back->Read(doc->Write());
    // The file is put back before any assertion, so a failed check cannot leave it changed.
    if (existed) {
        WriteFileAtomically(path, saved);
    } else {
        std::remove(path.c_str());
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SymbolComment(back->comments, "X012.3"), "from the default file");
    // Comments from the default file are added without clearing a slot that already held text.
    EXPECT_EQ(back->comments.Slot(0, 1), "kept");
}

TEST(ReadLadder, RandomAndDamagedBytesNeverBreakTheModel) {
    auto doc = Loaded(RichLadder());
    const std::string good = doc->Write();
    // A fixed seed makes every run try the same damaged files.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        // A third of the rounds cut the file to a random length, each round overwrites 1 to 20
        // random bytes, and every tenth round replaces every byte.
        if (round % 3 == 0) {
            bytes.resize(random() % (good.size() + 1));
        }
        const int flips = 1 + static_cast<int>(random() % 20);
        for (int i = 0; i < flips && !bytes.empty(); ++i) {
            bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        if (round % 10 == 0) {
            for (char& b : bytes) {
                b = static_cast<char>(random());
            }
        }
        auto back = DocumentParts::Make();
        // Odd rounds read the bytes in the CON layout and even rounds in the plf layout.
        const bool loaded = back->Read(bytes, round % 2 ? "x.con" : "x.plf");
        ASSERT_GE(back->program.rowCount, 0);
        ASSERT_LE(back->program.rowCount, LadderProgram::MaxRows);
        if (!loaded) {
            // A refused load must leave no rows.
            ASSERT_EQ(back->program.rowCount, 0);
            continue;
        }
        // ExpandBoxes also runs on whatever loaded, since it inserts rows and clears operands.
        ExpandBoxes(back->program, back->ui);
        for (int r = 0; r < LadderProgram::MaxRows; ++r) {
            // Every 21-byte comment array and every 7-byte operand must still hold a NUL, whatever
            // bytes were read.
            ASSERT_NE(std::memchr(back->program.rowComments[r].data(), '\0', 21), nullptr);
        }
        for (int r = 0; r < back->program.rowCount; ++r) {
            for (const LadderCell& cell : back->program.Row(r).cells) {
                ASSERT_NE(std::memchr(cell.operand.data(), '\0', 7), nullptr);
            }
        }
    }
}

// --- ExpandBoxes ----------------------------------------------------------------------------

// The ladder as older files hold it: the given lower box rows removed.
std::unique_ptr<LadderProgram> Flattened(std::unique_ptr<LadderProgram> p,
                                         std::initializer_list<int> lowerRows) {
    // Rows are deleted from the highest index down, so the earlier indices still name the intended
    // rows; the list must be in ascending order.
    for (auto row = std::rbegin(lowerRows); row != std::rend(lowerRows); ++row) {
        p->DeleteRows(*row, 1);
    }
    return p;
}

TEST(ExpandBoxes, SingleRowCompGetsItsSecondRow) {
    auto p = Flattened(Ladder({
                           "X000.0 ... (Y000.0) ; r0",
                           "",
                           "",
                           "",
                           "",
                           "X000.1 [COMP 1 R0010 R0011] # # # -- -- (R0000.1) ; r5",
                           "",
                           "X000.2 ... (Y000.2) ; r6",
                           "X000.3 ... (Y000.3) ; r7",
                       }),
                       {6});
    // Deleting row 6, the COMP box's lower row, leaves 8 rows.
    ASSERT_EQ(p->rowCount, 8);
    const LadderRow oldRow6 = p->Row(6);
    testing::FakeUi ui;
    ExpandBoxes(*p, ui);
    ASSERT_EQ(p->rowCount, 9);
    LadderRow expected;
    for (int k = 0; k < 4; ++k) {
        // The inserted row holds the lower-row codes 0x1210 to 0x1213 under the box's columns 1 to
        // 4, and nothing else.
        expected[1 + k].code = static_cast<ElementCode>(0x1210 + k);
    }
    EXPECT_EQ(p->Row(6), expected);
    EXPECT_EQ(p->CommentText(6), "");
    // Every row after the box moves down one, together with its comment.
    EXPECT_EQ(p->Row(7), oldRow6);
    EXPECT_EQ(p->CommentText(7), "r6");
    EXPECT_EQ(p->CommentText(8), "r7");
    // The box's own parameter in its top row is not touched.
    EXPECT_EQ(p->Row(5)[2].OperandText(), "1");
    EXPECT_TRUE(ui.calls.empty());
}

TEST(ExpandBoxes, FullHeightBoxLosesTheOperandsOfItsLowerRow) {
    // The TMR box already has its lower row, so no row is added.
    auto p = Ladder({"X000.0 [TMR 3] # ... (R0000.1)", "", "X000.1 ... (Y000.0)"});
    p->Row(1)[1].SetOperand("junk");
    p->Row(1)[2].SetOperand("junk");
    // Column 0 is outside the box's columns.
    p->Row(1)[0].SetOperand("X9"); // not a box cell: left alone
    const LadderRow secondRow = p->Row(1);
    testing::FakeUi ui;
    ExpandBoxes(*p, ui);
    ASSERT_EQ(p->rowCount, 3);
    EXPECT_EQ(p->Row(0)[2].OperandText(), "3");
    // The operands in the box's lower-row cells are cleared, while their codes stay.
    EXPECT_EQ(p->Row(1)[1].OperandText(), "");
    EXPECT_EQ(p->Row(1)[2].OperandText(), "");
    EXPECT_EQ(p->Row(1)[0].OperandText(), "X9");
    EXPECT_EQ(p->Row(1)[1].code, secondRow[1].code);
}

// A box widened on load is saved at full height, and a full-height box loses the operands of the
// cells in its area that stand for a lower row. A widened box loses them at once, so that the save
// after the next load writes the same bytes.
TEST(ExpandBoxes, WidenedBoxIsSavedAsItWillBeReadAgain) {
    struct Case {
        int column;
        ElementCode code;
        std::string_view kept;
    };
    // Whether the operand survives depends only on whether the column lies inside the widened box,
    // not on the cell's code.
    const Case cases[] = {
        {2, 0x1210, ""},      // a lower cell of the box itself, in its top row
        {3, 0x3430, ""},      // a lower-row code of another kind inside the box
        {6, 0x1210, "R0099"}, // outside the box's columns
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        auto p = Flattened(Ladder({"X000.0 [COMP 1 R0010 R0011] # # # ... (R0000.1)", ""}), {1});
        p->Row(0)[c.column].code = c.code;
        p->Row(0)[c.column].SetOperand("R0099");
        const std::string single = Loaded(std::move(p))->Write();

        auto once = DocumentParts::Make();
        ASSERT_TRUE(once->Read(single));
        ASSERT_EQ(once->program.rowCount, 2);
        // The load widens the box and clears the operand at once, so the first save already writes
        // what a second load would keep.
        EXPECT_EQ(once->program.Row(0)[c.column].OperandText(), c.kept);
        const std::string first = once->Write();

        auto twice = DocumentParts::Make();
        ASSERT_TRUE(twice->Read(first));
        EXPECT_EQ(twice->program.rowCount, 2);
        // The second round changes neither the row count nor a byte.
        EXPECT_EQ(twice->Write(), first);
    }
}

TEST(ExpandBoxes, BoxesInSuccessionAndInTheLastRow) {
    // MOVN directly after COMP, and a TMR in the very last row.
    auto p = Flattened(Ladder({"X000.0 [COMP 1 R0010 R0011] # # # ... (R0000.1)", "",
                               "X000.1 [MOVN 2 R0012 R0013] # # # ... (R0000.2)", "",
                               "X000.2 [TMR 1] # ... (R0000.3)", ""}),
                       {1, 3, 5});
    // Removing rows 1, 3 and 5 leaves the three top rows.
    ASSERT_EQ(p->rowCount, 3);
    testing::FakeUi ui;
    ExpandBoxes(*p, ui);
    ASSERT_EQ(p->rowCount, 6);
    const int kinds[] = {Kind::COMP, Kind::COMP, Kind::MOVN, Kind::MOVN, Kind::TMR, Kind::TMR};
    for (int r = 0; r < 6; ++r) {
        // Each box gets its lower row right after it, so top and lower rows alternate down the
        // column.
        EXPECT_EQ(p->Row(r)[1].code, CellCode(kinds[r], r % 2, 0)) << r;
    }
    // The TMR lower row covers two columns, so column 3 stays empty.
    EXPECT_EQ(p->Row(5)[2].code, 0x1911);
    EXPECT_EQ(p->Row(5)[3].code, 0);
}

TEST(ExpandBoxes, LeavesOtherRowsAlone) {
    auto p = Ladder({
        "X000.0 [ADD 1 R0010 R0011 R0012] # # # # (R0000.1)", // two rows, does not expand
        "",
        "X000.1 [COM] ... (R0000.2)", // one-row kind that expands: nothing to add
        "[COME] ... (R0000.3)",
        "CODT 1 2 3 4 5 6 7 8",
    });
    // A lower-row code with no box above it is left as it is.
    p->Row(4)[0].code = 0x1210; // a lone lower-row cell
    auto before = std::make_unique<LadderProgram>(*p);
    testing::FakeUi ui;
    ExpandBoxes(*p, ui);
    ASSERT_EQ(p->rowCount, before->rowCount);
    for (int r = 0; r < p->rowCount; ++r) {
        EXPECT_EQ(p->Row(r), before->Row(r)) << r;
    }
}

TEST(ExpandBoxes, BoxNearTheRightEdgeStaysInsideTheRow) {
    auto p = Ladder({"X000.0"});
    // A COMP top row of only two cells, in the last two columns.
    p->Row(0)[6].code = CellCode(Kind::COMP, 0, 0);
    p->Row(0)[7].code = CellCode(Kind::COMP, 0, 1);
    testing::FakeUi ui;
    ExpandBoxes(*p, ui);
    ASSERT_EQ(p->rowCount, 2);
    // The inserted row copies only those two columns and does not run past column 7.
    EXPECT_EQ(p->Row(1)[6].code, 0x1210);
    EXPECT_EQ(p->Row(1)[7].code, 0x1211);
}

TEST(ExpandBoxes, AtTheRowLimitBoxesStaySingleAndTheRefusalIsShownOnce) {
    struct Case {
        int rows;
        int expandedBoxes;
    };
    // With 2599 rows no box expands. With 2598 rows the box at row 10 expands, and the boxes at
    // rows 20 and 30 are refused.
    for (const Case c : {Case{2599, 0}, Case{2598, 1}}) {
        auto p = std::make_unique<LadderProgram>();
        p->rowCount = static_cast<std::int16_t>(c.rows);
        for (int r = 0; r < c.rows; ++r) {
            p->Row(r)[0].code = Element::OpenContact;
            // Each contact's number records its original row, so the order can be checked after
            // the insert.
            p->Row(r)[0].number = static_cast<std::int16_t>(r);
        }
        for (int boxRow : {10, 20, 30}) {
            for (int k = 0; k < 4; ++k) {
                p->Row(boxRow)[1 + k].code = CellCode(Kind::COMP, 0, k);
            }
        }
        testing::FakeUi ui;
        ExpandBoxes(*p, ui);
        EXPECT_EQ(p->rowCount, c.rows + c.expandedBoxes);
        // The refusal shows one message box, however many boxes are left single.
        EXPECT_EQ(ui.calls, std::vector<std::string>{"MessageBox: 行数超出范围!"});
        // Every original row is still there, in order, after the one inserted row (if any).
        int original = 0;
        for (int r = 0; r < p->rowCount; ++r) {
            if (p->Row(r)[0].code == Element::Empty) {
                // The only empty-column-0 row is the one inserted under the box at row 10.
                EXPECT_EQ(r, 11);
                EXPECT_EQ(p->Row(r)[1].code, 0x1210);
                continue;
            }
            EXPECT_EQ(p->Row(r)[0].number, original++);
        }
        EXPECT_EQ(original, c.rows);
    }
}

} // namespace
} // namespace velmora
