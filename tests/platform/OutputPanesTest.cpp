// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/OutputPanes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmora {
namespace {

TEST(OutputPanes, StartWithAVisibleOutputPaneAndAHiddenListing) {
    // A pane holds visible, text and textLimit, plus the line links read through Link().
    const OutputPanes panes;
    EXPECT_TRUE(panes.Output().visible);
    EXPECT_EQ(panes.Output().text, "");
    EXPECT_FALSE(panes.InstructionList().visible);
    EXPECT_EQ(panes.InstructionList().text, "");
}

TEST(OutputPanes, AppendOutputLineAddsCrLfAndShowsThePane) {
    OutputPanes panes;
    // The output pane is hidden first to show that appending shows it again; each appended line
    // ends in "\r\n".
    panes.SetOutputVisible(false);
    panes.AppendOutputLine("Converting...");
    EXPECT_TRUE(panes.Output().visible);
    panes.AppendOutputLine("梯图第0001行  错误代号 1006 网络中存在非法的输出");
    EXPECT_EQ(panes.Output().text,
              "Converting...\r\n梯图第0001行  错误代号 1006 网络中存在非法的输出\r\n");
}

TEST(OutputPanes, SetAndClearReplaceTheTextWithoutTouchingVisibility) {
    // Each check runs once with the pane hidden and once shown, so Set and Clear are seen to keep
    // either state.
    for (const bool visible : {false, true}) {
        OutputPanes panes;
        panes.AppendOutputLine("old");
        panes.SetOutputVisible(visible);
        panes.SetOutputText("Loading...");
        EXPECT_EQ(panes.Output().text, "Loading...");
        EXPECT_EQ(panes.Output().visible, visible);
        panes.ClearOutput();
        EXPECT_EQ(panes.Output().text, "");
        EXPECT_EQ(panes.Output().visible, visible);
    }
}

TEST(OutputPanes, ShowInstructionListReplacesTheTextAndEndsEveryLine) {
    OutputPanes panes;
    // The leftover text is dropped and the hidden pane is shown again by ShowInstructionList.
    panes.AppendInstructionText("left over");
    panes.SetInstructionVisible(false);
    // The third number of each link is printed as a four-digit, zero-padded column and two spaces
    // before the text, so {0, 7, 1} gives "0001  ". A default link prints six blanks, even for
    // empty text.
    panes.ShowInstructionList({{"RD        X000.0", {0, 0, 0}},
                               {"WRT       Y000.0", {0, 7, 1}},
                               {"END1", {1, -1, 2}},
                               {"", {}},
                               {"", {}}});
    EXPECT_TRUE(panes.InstructionList().visible);
    // One CR LF after every line and one more from the append itself; a line without a step
    // keeps the column blank.
    EXPECT_EQ(panes.InstructionList().text, "0000  RD        X000.0\r\n0001  WRT       Y000.0\r\n"
                                            "0002  END1\r\n      \r\n      \r\n\r\n");
}

// The pane follows the document in front without being shown or hidden.
TEST(OutputPanes, SetAndClearTheListingWithoutTouchingVisibility) {
    for (const bool visible : {false, true}) {
        OutputPanes panes;
        panes.ShowInstructionList({{"RD        X000.0", {0, 0, 0}}});
        panes.SetInstructionVisible(visible);
        // SetInstructionList rewrites text and links as ShowInstructionList does, but leaves
        // visibility as it was.
        panes.SetInstructionList({{"WRT       Y000.0", {0, 7, 4}}, {"CODT      0002", {}}});
        EXPECT_EQ(panes.InstructionList().text,
                  "0004  WRT       Y000.0\r\n      CODT      0002\r\n\r\n");
        EXPECT_EQ(panes.InstructionList().Link(0), (OutputPanes::LineLink{0, 7, 4}));
        EXPECT_EQ(panes.InstructionList().visible, visible);
        panes.ClearInstructionList();
        EXPECT_EQ(panes.InstructionList().text, "");
        // After clearing, Link returns a default LineLink for any line.
        EXPECT_EQ(panes.InstructionList().Link(0), OutputPanes::LineLink{});
        EXPECT_EQ(panes.InstructionList().visible, visible);
    }
}

TEST(OutputPanes, AnEmptyListingStillEndsTheLine) {
    OutputPanes panes;
    panes.ShowInstructionList({});
    // With no lines, only the CR LF that the append adds remains.
    EXPECT_EQ(panes.InstructionList().text, "\r\n");
    EXPECT_TRUE(panes.InstructionList().visible);
}

TEST(OutputPanes, CloseInstructionPaneEmptiesAndHidesIt) {
    OutputPanes panes;
    panes.AppendInstructionText("RD X000.0");
    // Each AppendInstructionText call ends its text with CR LF.
    panes.AppendInstructionText("WRT Y000.0");
    EXPECT_EQ(panes.InstructionList().text, "RD X000.0\r\nWRT Y000.0\r\n");
    panes.CloseInstructionPane();
    EXPECT_EQ(panes.InstructionList().text, "");
    EXPECT_FALSE(panes.InstructionList().visible);
}

// A listing of thousands of lines is far longer than the default limit and must arrive whole.
TEST(OutputPanes, TheListingLimitGrowsToFitTheWholeListing) {
    OutputPanes panes;
    // Each listed line is a 6-character column, 17 characters of text and CR LF, so 25 bytes. 6000
    // lines plus the final CR LF give 150002 bytes, which is far past the default limit.
    std::vector<OutputPanes::ListedLine> lines(6000, {"AND.NOT   R0123.4", {12, 3, 4698}});
    panes.ShowInstructionList(lines);
    const std::string& text = panes.InstructionList().text;
    EXPECT_EQ(text.size(), 6000u * (6 + 17 + 2) + 2);
    // The limit is raised to at least the listing's size instead of cutting it.
    EXPECT_GE(panes.InstructionList().textLimit, text.size());
    // The last 27 bytes are the last 25-byte line and the closing CR LF; 4698 already has four
    // digits, so it is not padded.
    EXPECT_EQ(text.substr(text.size() - 27), "4698  AND.NOT   R0123.4\r\n\r\n");

    panes.AppendInstructionText(std::string(40000, 'x'));
    // Text appended later is also kept whole: 150002 + 40000 + 2 bytes for its CR LF.
    EXPECT_EQ(panes.InstructionList().text.size(), 6000u * 25 + 2 + 40000 + 2);
}

// The output pane behaves like an edit control at its default limit: what does not fit is cut,
// counted in characters, never inside a character.
TEST(OutputPanes, TheOutputPaneKeepsTheDefaultLimit) {
    OutputPanes panes;
    // With limit - 1 characters plus "\r\n", one character too many is offered, so the '\r' fits
    // and the '\n' is cut.
    const std::string longLine(OutputPanes::DefaultTextLimit - 1, 'a');
    panes.AppendOutputLine(longLine);
    EXPECT_EQ(panes.Output().text, longLine + "\r");
    EXPECT_EQ(panes.Output().textLimit, OutputPanes::DefaultTextLimit);
    panes.AppendOutputLine("more");
    // More text fills the pane to exactly the limit, counted in UTF-8 characters by Utf8Length.
    EXPECT_EQ(Utf8Length(panes.Output().text), OutputPanes::DefaultTextLimit);

    std::string chinese;
    // Each "梯" is 3 UTF-8 bytes. Ten more than the limit are set, so the cut keeps limit
    // characters, which is limit * 3 bytes, and never splits one.
    for (std::size_t i = 0; i < OutputPanes::DefaultTextLimit + 10; ++i) {
        chinese += "梯";
    }
    panes.SetOutputText(chinese);
    EXPECT_EQ(panes.Output().text.size(), OutputPanes::DefaultTextLimit * 3);
    EXPECT_EQ(Utf8Length(panes.Output().text), OutputPanes::DefaultTextLimit);
    EXPECT_EQ(panes.Output().textLimit, OutputPanes::DefaultTextLimit);
}

using Link = OutputPanes::LineLink;

// Lines are counted at LF, as the window shows them, so a line that continues the previous
// text or spans several lines still finds its link.
TEST(OutputPanes, OutputLinesKeepTheRowTheyLeadTo) {
    OutputPanes panes;
    panes.SetOutputText("正在保存文件...");
    // The optional numbers after the text become the link, and any number left out is -1, so (4,
    // 2) gives {4, 2, -1}.
    panes.AppendOutputLine("梯图第0005行  错误代号 1006", 4, 2);
    panes.AppendOutputLine("梯形图转换失败!");
    panes.AppendOutputLine("格式错误!\r\n第二行", 9);
    panes.AppendOutputLine("no row");
    const OutputPanes::Pane& output = panes.Output();
    const std::vector<Link> expected = {{4, 2, -1}, {}, {9, -1, -1}, {9, -1, -1}, {}, {}};
    for (std::size_t line = 0; line < expected.size(); ++line) {
        EXPECT_EQ(output.Link(line), expected[line]) << "line " << line;
    }

    for (const auto& reset : std::vector<std::function<void()>>{
             [&] { panes.ClearOutput(); }, [&] { panes.SetOutputText("Loading...\r\n"); }}) {
        panes.AppendOutputLine("error", 4);
        reset();
        panes.AppendOutputLine("next");
        EXPECT_EQ(panes.Output().Link(0), Link{});
        EXPECT_EQ(panes.Output().Link(1), Link{});
    }
}

// What the limit cuts off leads nowhere; a line cut short still leads to its row.
TEST(OutputPanes, ALineTheLimitCutsLeadsOnlyIfPartOfItIsShown) {
    OutputPanes panes;
    // This line with its CR LF uses limit - 3 characters. Only the first three characters of the
    // next line fit, so that line keeps its link {2, -1, -1}, and the line after it is cut away
    // whole and keeps no link.
    panes.AppendOutputLine(std::string(OutputPanes::DefaultTextLimit - 5, 'a'));
    panes.AppendOutputLine("梯图第0003行  错误代号 1006", 2);
    panes.AppendOutputLine("梯图第0004行  错误代号 1006", 3);
    EXPECT_EQ(panes.Output().Link(1), (Link{2, -1, -1}));
    EXPECT_EQ(panes.Output().Link(2), Link{});
    EXPECT_LE(panes.Output().links.size(), 2u);
}

TEST(OutputPanes, ListedLinesLeadToTheirStepAndRowUntilTheListingGoes) {
    OutputPanes panes;
    panes.ShowInstructionList({{"RD        X000.0", {3, 1, 7}}, {"CODT      0002", {}}});
    EXPECT_EQ(panes.InstructionList().Link(0), (Link{3, 1, 7}));
    EXPECT_EQ(panes.InstructionList().Link(1), Link{});
    EXPECT_EQ(panes.InstructionList().Link(2), Link{});
    panes.ShowInstructionList({{"WRT       Y000.0", {0, 7, 0}}});
    EXPECT_EQ(panes.InstructionList().Link(0), (Link{0, 7, 0}));
    EXPECT_EQ(panes.InstructionList().Link(1), Link{});
    // Closing the pane drops the links along with the text.
    panes.CloseInstructionPane();
    EXPECT_EQ(panes.InstructionList().Link(0), Link{});
}

TEST(OutputPanes, EveryOperationTellsTheWindow) {
    OutputPanes panes;
    int changes = 0;
    // onChange is called to tell the window to redraw.
    panes.onChange = [&changes] { ++changes; };
    // The list covers ten operations, some of which change nothing: ClearOutput runs on an empty
    // pane and still has to notify.
    const std::vector<std::function<void()>> operations = {
        [&] { panes.ClearOutput(); },
        [&] { panes.AppendOutputLine("a"); },
        [&] { panes.SetOutputText("b"); },
        [&] {
            panes.ShowInstructionList({{"RD        X000.0", {}}});
        },
        [&] { panes.AppendInstructionText("c"); },
        [&] {
            panes.SetInstructionList({{"WRT       Y000.0", {}}});
        },
        [&] { panes.ClearInstructionList(); },
        [&] { panes.CloseInstructionPane(); },
        [&] { panes.SetOutputVisible(false); },
        [&] { panes.SetInstructionVisible(true); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i) {
        // Each operation is measured against the count just before it, so each one must notify on
        // its own.
        const int before = changes;
        operations[i]();
        EXPECT_GT(changes, before) << "operation " << i;
    }
}

} // namespace
} // namespace velmora
