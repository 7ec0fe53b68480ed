// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Simulation.h"

#include "document/CVelmoraDoc.h"
#include "document/LadderFile.h"
#include "editor/GridGeometry.h"
#include "gui/GuiTest.h"
#include "model/ElementCatalogue.h"
#include "platform/AtomicFile.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/WatchDock.h"
#include "shell/view/LadderView.h"
#include "shell/view/LivePainter.h"
#include "support/FakeUi.h"
#include "support/LadderPicture.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace velmora::testing {
namespace {

// The real application with a small ladder open: X000.0 and not X000.1 drive Y000.0.
class SimulationTest : public GuiTest {
protected:
    // Each test gets a fresh application, with real ladder documents, a fake UI and a memory
    // profile. The process id in the channel name keeps test processes that run side by side on
    // separate channels.
    void SetUp() override {
        GuiTest::SetUp();
        velmora = std::make_unique<Application>(ui, profile);
        velmora->setChannelName(
            QStringLiteral("velmora-sim-test-%1").arg(QCoreApplication::applicationPid()));
        velmora->setDocumentFactory(ladderDocumentFactory(*velmora, ui));
        ASSERT_TRUE(velmora->initInstance({}));
        frame().activateWindow();
        // Key clicks go to the active window, so the tests wait until the frame really is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    // The application is destroyed here, while the folder, fake UI and profile it uses still
    // exist.
    void TearDown() override { velmora.reset(); }

    // The rows are turned into a ladder, written to sim.plf in the temporary folder and opened
    // through the application like a user's file. The writer's messages go to a scratch set of
    // panes, so the frame's output pane holds only what the application itself prints.
    void Open(std::initializer_list<std::string_view> rows) {
        LadderInfo info;
        OutputPanes scratch;
        PutFile(folder.File("sim.plf"), WriteLadder(*Ladder(rows), info, scratch));
        ASSERT_TRUE(velmora->openDocumentFile(QString::fromStdString(folder.File("sim.plf"))));
        ASSERT_NE(frame().activeLadderWindow(), nullptr);
        view = qobject_cast<LadderView*>(frame().activeLadderWindow()->widget());
        ASSERT_NE(view, nullptr);
        // Wide enough for the coil column.
        frame().resize(1280, 900);
        // The resize must be handled before any cell position is worked out from the view.
        QCoreApplication::processEvents();
        view->setFocus();
    }
    void OpenMotorLadder() {
        // Row 0 holds X000.0 open, X000.1 closed and the coil Y000.0; the tests find the coil at
        // column 7. The END1 and END2 rows let the ladder convert.
        Open({"X000.0 /X000.1 ... (Y000.0)", ". . . . [END1] ...", ". . . . [END2] ..."});
    }

    MainWindow& frame() { return *velmora->mainWindow(); }
    Simulation& simulation() { return *frame().simulation(); }
    CVelmoraDoc& doc() { return frame().activeLadderWindow()->document().ladder(); }
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the main window, so they pass through its shortcuts and command table as a
        // user's keys would.
        QTest::keyClick(&frame(), static_cast<Qt::Key>(key), modifiers);
    }
    std::uint32_t Read(const char* address) {
        // Reading works only while a simulation session exists; the address text is parsed with
        // the simulator's own parser.
        return simulation().session()->machine().Read(*sim::ParseAddr(address));
    }
    // The centre of a cell in the view's viewport.
    QPoint CellCentre(int row, int column) {
        // CellArea takes the column before the row, and it takes the view's current row pitch,
        // which grows when symbol names are shown.
        return view->logicalToDevice(CellArea(column, row, view->rowPitch())).center();
    }
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, CellCentre(row, column));
    }
    // Each call grabs the whole viewport again, so the pixel reflects the latest paint.
    QColor PixelAt(QPoint point) { return view->viewport()->grab().toImage().pixelColor(point); }

    TempFolder folder;
    FakeUi ui;
    MemoryProfile profile;
    std::unique_ptr<Application> velmora;
    LadderView* view = nullptr;
};

TEST_F(SimulationTest, F5ConvertsStartsAndLocksTheLadderUntilShiftF5) {
    OpenMotorLadder();
    ASSERT_FALSE(doc().IsConverted());
    Press(Qt::Key_F5);
    EXPECT_TRUE(doc().IsConverted());
    EXPECT_TRUE(simulation().isRunning());
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(frame().simulationLabel()->isVisible());

    // Every editing command is refused, from keys and from menus.
    for (int id : {Cmd::InsertRow, Cmd::DeleteRow, Cmd::OpenContact, Cmd::EditPaste, Cmd::EditUndo,
                   Cmd::Convert, Cmd::FunctionPicker, 32783}) {
        // Each id must be both shown as disabled and refused when run directly, so neither menus
        // nor code paths can edit a running ladder.
        EXPECT_FALSE(frame().action(id)->isEnabled()) << id;
        EXPECT_FALSE(frame().runCommand(id)) << id;
    }
    const int rows = doc().program.rowCount;
    // Insert, Ctrl+Q, Delete and a double-click on a cell are each tried. An unchanged row count,
    // an untouched cell 2 and an unmodified document show that none of them acted.
    Press(Qt::Key_Insert);
    Press(Qt::Key_Q, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCentre(0, 2));
    EXPECT_EQ(doc().program.rowCount, rows);
    EXPECT_EQ(doc().program.Row(0)[2].code, Element::Line);
    EXPECT_FALSE(doc().IsModified());

    // A second F5 pauses the simulation without ending it: the session stays active but stops
    // running.
    Press(Qt::Key_F5); // pause
    EXPECT_TRUE(simulation().isActive());
    EXPECT_FALSE(simulation().isRunning());

    // Shift+F5 ends the session and gives editing back, and the run leaves the document
    // unmodified.
    Press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_FALSE(simulation().isActive());
    EXPECT_FALSE(view->isReadOnly());
    EXPECT_FALSE(frame().simulationLabel()->isVisible());
    EXPECT_FALSE(doc().IsModified());
    EXPECT_TRUE(frame().action(Cmd::InsertRow)->isEnabled());
    EXPECT_TRUE(frame().action(Cmd::OpenContact)->isEnabled());
}

TEST_F(SimulationTest, F10StepsATickAndAClickedInputDrivesTheCoil) {
    OpenMotorLadder();
    // F10 from an idle ladder starts a paused session and runs exactly one tick, which the label
    // shows as k=1.
    Press(Qt::Key_F10);
    ASSERT_TRUE(simulation().isActive());
    EXPECT_FALSE(simulation().isRunning());
    EXPECT_EQ(simulation().session()->machine().Ticks(), 1u);
    EXPECT_TRUE(frame().simulationLabel()->text().contains(QStringLiteral("k=1")));
    // A point of the coil's cell between its operand and its wire.
    const int coilY = Grid::RowTop(0) - 27;
    const QPoint coil =
        view->logicalToDevice({Grid::CellLeft(7) + 4, coilY, Grid::CellLeft(7) + 5, coilY - 1})
            .topLeft();
    // Before any input the coil is open, so its sampled pixel is not in the closed colour.
    EXPECT_NE(PixelAt(coil).rgb(), QColor(LiveColours::Closed).rgb());
    EXPECT_FALSE(view->liveLook()->At(0, 7).closed);

    // The input changes at once in the machine's memory, but the coil follows only when the next
    // tick runs.
    ClickCell(0, 0); // X000.0 on, read from the next tick
    EXPECT_EQ(Read("X000.0"), 1u);
    EXPECT_EQ(Read("Y000.0"), 0u);
    Press(Qt::Key_F10);
    EXPECT_EQ(Read("Y000.0"), 1u);
    const sim::LadderLook& look = *view->liveLook();
    EXPECT_TRUE(look.At(0, 0).closed);
    EXPECT_TRUE(look.At(0, 1).closed); // a closed contact on a 0 passes power
    EXPECT_TRUE(look.At(0, 4).powerIn);
    EXPECT_TRUE(look.At(0, 7).closed);
    EXPECT_TRUE(look.At(0, 7).powerIn);
    // The coil's cell is filled and its wire drawn in the power colour.
    const QColor fill = PixelAt(coil);
    EXPECT_GT(fill.red(), 200) << fill.name().toStdString();
    EXPECT_LT(fill.blue(), 200);
    // The wire of row 0 lies WireOffset below the row's top, and it is sampled at column 4's
    // centre, between the contacts and the coil.
    const int wireY = view->logicalToDevice({0, Grid::RowTop(0) - Grid::WireOffset, 1,
                                             Grid::RowTop(0) - Grid::WireOffset - 1})
                          .top();
    EXPECT_EQ(PixelAt(QPoint(CellCentre(0, 4).x(), wireY)).rgb(), LiveColours::Power.rgb());

    // Ctrl+click forces X000.1 to 1, then 0, then frees it.
    ClickCell(0, 1, Qt::ControlModifier);
    Press(Qt::Key_F10);
    EXPECT_EQ(Read("Y000.0"), 0u);
    EXPECT_TRUE(view->liveLook()->At(0, 1).forced);
    ClickCell(0, 1, Qt::ControlModifier);
    EXPECT_TRUE(simulation().session()->machine().IsForced(*sim::ParseAddr("X000.1")));
    EXPECT_EQ(Read("X000.1"), 0u);
    ClickCell(0, 1, Qt::ControlModifier);
    EXPECT_FALSE(view->liveLook()->At(0, 1).forced);

    Press(Qt::Key_F10);
    EXPECT_EQ(Read("Y000.0"), 1u);
    // A plain click on an output changes nothing.
    ClickCell(0, 7);
    EXPECT_EQ(Read("Y000.0"), 1u);

    // Reset: back to the power-on state.
    Press(Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(simulation().session()->machine().Ticks(), 0u);
    EXPECT_EQ(Read("Y000.0"), 0u);
}

// With symbol names under the elements the rows stand further apart: clicks and colours follow.
TEST_F(SimulationTest, ClicksAndColoursFollowTheTallerRowsOfSymbolNames) {
    Open(
        {"X000.0 ... (Y000.0)", "X000.1 ... (Y000.1)", ". . . . [END1] ...", ". . . . [END2] ..."});
    frame().action(Cmd::ViewSymbolNames)->trigger();
    // The rows must really be taller than the plain row height, or this test would prove nothing
    // about the pitch.
    ASSERT_GT(view->rowPitch(), Grid::RowHeight);
    Press(Qt::Key_F10);
    // With the taller pitch, row 1's centre must hit X000.1. A click placed with the plain pitch
    // could land on row 0's X000.0 instead.
    ClickCell(1, 0);
    EXPECT_EQ(Read("X000.0"), 0u);
    EXPECT_EQ(Read("X000.1"), 1u);
    Press(Qt::Key_F10);
    EXPECT_EQ(Read("Y000.1"), 1u);
    const QColor fill =
        PixelAt(view->logicalToDevice(CellArea(7, 1, view->rowPitch())).topLeft() + QPoint(6, 6));
    EXPECT_GT(fill.red(), 200) << fill.name().toStdString();
    EXPECT_LT(fill.blue(), 200);
    // Symbol names are turned off again.
    frame().action(Cmd::ViewSymbolNames)->trigger();
}

TEST_F(SimulationTest, F11RunsUntilTheEndOfALevel2Scan) {
    // X000.1's rung lies between END1 and END2, the part of the ladder the F11 command runs to the
    // end of.
    Open(
        {"X000.0 ... (Y000.0)", ". . . . [END1] ...", "X000.1 ... (Y000.1)", ". . . . [END2] ..."});
    Press(Qt::Key_F11);
    ASSERT_TRUE(simulation().isActive());
    ASSERT_TRUE(simulation().session()->lastReport());
    EXPECT_TRUE(simulation().session()->lastReport()->scanEnded);
    EXPECT_GT(simulation().session()->scanTicks(), 0u);
    EXPECT_TRUE(frame().simulationLabel()->text().contains(QStringLiteral("L2")));
}

TEST_F(SimulationTest, ALadderThatDoesNotConvertLeadsToItsErrorAndStaysEditable) {
    Open({"X000.0 ... (Y000.0)"});
    Press(Qt::Key_F5);
    EXPECT_FALSE(simulation().isActive());
    EXPECT_FALSE(view->isReadOnly());
    // A ladder without its END rows fails to convert, and the converter's message with this number
    // reaches the output pane.
    EXPECT_NE(frame().panes().Output().text.find("1005"), std::string::npos);
    EXPECT_TRUE(frame().action(Cmd::InsertRow)->isEnabled());
}

TEST_F(SimulationTest, TheWatchPaneShowsWritesAndForcesAndKeepsItsListBesideTheLadder) {
    OpenMotorLadder();
    frame().runCommand(Cmd::SimWatch);
    WatchDock& watch = *frame().watchDock();
    ASSERT_TRUE(watch.isVisible());
    // Each address is typed, given a format and added with Return, in that order; the list keeps
    // the order of adding.
    for (const auto& [address, format] :
         {std::pair{"X000.1", "bit"}, {"Y000.0", "bit"}, {"R010", "hex"}}) {
        QTest::keyClicks(watch.addressEdit(), QString::fromLatin1(address));
        watch.formatBox()->setCurrentText(QString::fromLatin1(format));
        QTest::keyClick(watch.addressEdit(), Qt::Key_Return);
    }
    QTest::keyClicks(watch.addressEdit(), QStringLiteral("X000.1"));
    watch.formatBox()->setCurrentText(QStringLiteral("dec")); // a bit shown as a number: refused
    // Showing a bit address as a decimal number is refused, so the list stays at three rows.
    EXPECT_FALSE(watch.addTyped());
    ASSERT_EQ(watch.table()->rowCount(), 3);
    const QString file = QString::fromStdString(folder.File("sim.watch"));
    std::string text;
    ASSERT_TRUE(ReadWholeFile(file.toStdString(), text));
    // The list is saved beside the ladder as sim.watch, one line of address and format per entry.
    EXPECT_EQ(text, "X000.1 bit\nY000.0 bit\nR010 hex\n");

    Press(Qt::Key_F10);
    ClickCell(0, 0);
    Press(Qt::Key_F10);
    // Row 1 of the table is Y000.0, which X000.0 has driven on.
    EXPECT_EQ(watch.table()->item(1, WatchDock::ValueColumn)->text(), QStringLiteral("1"));

    // Typing a value writes it; typing a force forces the bit from the next tick.
    watch.table()->item(2, WatchDock::ValueColumn)->setText(QStringLiteral("0x3C"));
    EXPECT_EQ(Read("R010"), 0x3Cu);
    EXPECT_EQ(watch.table()->item(2, WatchDock::ValueColumn)->text(), QStringLiteral("0x3C"));
    watch.table()->item(0, WatchDock::ForceColumn)->setText(QStringLiteral("1"));
    Press(Qt::Key_F10);
    EXPECT_EQ(Read("Y000.0"), 0u);
    EXPECT_TRUE(view->liveLook()->At(0, 1).forced);
    ASSERT_TRUE(ReadWholeFile(file.toStdString(), text));
    // A force is stored in the file as force=<value> after the format.
    EXPECT_EQ(text, "X000.1 bit force=1\nY000.0 bit\nR010 hex\n");

    // Opened again, the ladder brings its list and its forces back.
    Press(Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_TRUE(frame().runCommand(Cmd::FileClose));
    // The closed window is deleted later, so deferred deletes are flushed here before checking
    // that no ladder window is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame().activeLadderWindow(), nullptr);
    OpenMotorLadder();
    // The list is reloaded from sim.watch beside the reopened ladder, force included.
    watch.refresh();
    ASSERT_EQ(watch.table()->rowCount(), 3);
    EXPECT_EQ(watch.table()->item(0, WatchDock::ForceColumn)->text(), QStringLiteral("1"));
    Press(Qt::Key_F10);
    ClickCell(0, 0);
    Press(Qt::Key_F10);
    // The reloaded force of 1 on X000.1 keeps the rung open, so X000.0 on no longer drives the
    // coil.
    EXPECT_EQ(Read("Y000.0"), 0u);
}

// The lines of the output pane, without their line breaks.
std::vector<std::string> OutputLines(const OutputPanes& panes) {
    std::vector<std::string> lines;
    const std::string& text = panes.Output().text;
    // The text is split at each '\n', and a '\r' before it is dropped. For "a\r\n\nb" the loop
    // gives "a", "" and "b". A final newline adds no empty line, because start then equals the
    // size and the loop ends.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The index of the first output line that starts with the text; -1 for none.
int LineStarting(const OutputPanes& panes, std::string_view text) {
    const std::vector<std::string> lines = OutputLines(panes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Using rfind with position 0 looks only at the start of the line, so it is a prefix test.
        if (lines[i].rfind(text, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST_F(SimulationTest, AScriptThatPassesPrintsItsResultAndStaysPausedAtItsEnd) {
    OpenMotorLadder();
    // The script sets X000.0 at 0 ms, expects Y000.0 at 16 ms and ends at 40 ms. The expected
    // count of 6 ticks fits ticks at 0, 8, 16, 24, 32 and 40 ms.
    PutFile(folder.File("pass.sim"), "at 0ms set X000.0=1\nat 16ms expect Y000.0=1\nend 40ms\n");
    // The queued answer stands in for the user picking the file. The recorded request must be an
    // open dialog filtered to .sim files.
    ui.fileAnswers.push_back(folder.File("pass.sim"));
    ASSERT_TRUE(frame().action(Cmd::SimScript)->isEnabled());
    ASSERT_TRUE(frame().runCommand(Cmd::SimScript));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_FALSE(ui.fileRequests[0].save);
    EXPECT_NE(ui.fileRequests[0].filter.find("*.sim"), std::string::npos);

    ASSERT_TRUE(simulation().isActive());
    EXPECT_FALSE(simulation().isRunning());
    EXPECT_TRUE(view->isReadOnly());
    EXPECT_TRUE(doc().IsConverted());
    EXPECT_EQ(simulation().session()->machine().Ticks(), 6u);
    EXPECT_GE(LineStarting(frame().panes(), "pass.sim: 1 passed, 0 failed"), 0)
        << frame().panes().Output().text;
    EXPECT_EQ(frame().panes().Output().text.find("FAIL"), std::string::npos);
    // A run that passes adds nothing to the watch list and leaves the watch pane hidden.
    EXPECT_TRUE(simulation().watchList(frame().activeLadderWindow()->document()).empty());
    EXPECT_FALSE(frame().watchDock()->isVisible());

    // A cancelled dialog runs nothing.
    Press(Qt::Key_F5, Qt::ShiftModifier);
    // With no file answer queued, the dialog counts as cancelled. The command still succeeds, but
    // no session starts.
    ASSERT_TRUE(frame().runCommand(Cmd::SimScript));
    EXPECT_FALSE(simulation().isActive());
}

TEST_F(SimulationTest, AFailingScriptStopsAtTheFirstFailingTickAndLeadsToTheRowThatDrivesIt) {
    Open({"X000.0 /X000.1 ... (Y000.0)", "X000.2 ... (Y000.1)", ". . . . [END1] ...",
          ". . . . [END2] ..."});
    // The watch list's forces stay out of a script run: X000.2 forced on would drive Y000.1.
    LadderDocument& document = frame().activeLadderWindow()->document();
    // X000.2 is forced on in the watch list. The test then expects Y000.1 to stay 0 at 8 ms, which
    // shows the force is left out of the script run.
    simulation().setWatchList(document, {{*sim::ParseAddr("X000.2"), sim::WatchFormat::Bit, true}});
    PutFile(folder.File("fail.sim"), "at 0ms set X000.0=1\n"
                                     "at 24ms set X000.1=1\n"
                                     "at 40ms set X000.1=0\n"
                                     "during 0ms..80ms expect Y000.0=1\n"
                                     "at 8ms expect Y000.1=0\n");
    ui.fileAnswers.push_back(folder.File("fail.sim"));
    ASSERT_TRUE(frame().runCommand(Cmd::SimScript));

    // Paused after the tick at 24 ms: the later stimulus has not acted.
    ASSERT_TRUE(simulation().isActive());
    EXPECT_FALSE(simulation().isRunning());
    // Four ticks, at 0, 8, 16 and 24 ms, have run.
    EXPECT_EQ(simulation().session()->machine().Ticks(), 4u);
    EXPECT_EQ(Read("X000.1"), 1u);
    EXPECT_EQ(Read("Y000.0"), 0u);
    EXPECT_EQ(Read("Y000.1"), 0u);
    EXPECT_FALSE(view->liveLook()->At(0, 7).closed);
    EXPECT_FALSE(view->liveLook()->At(0, 1).closed);
    EXPECT_TRUE(frame().simulationLabel()->text().contains(QStringLiteral("k=4")));

    const OutputPanes& panes = frame().panes();
    const int line = LineStarting(panes, "fail.sim: FAIL line 4: at 24ms Y000.0 expected 1 got 0");
    ASSERT_GE(line, 0) << panes.Output().text;
    // The failure line links to the coil that drives Y000.0, at row 0, column 7. The editor cursor
    // is moved to the same cell.
    EXPECT_EQ(panes.Output().Link(static_cast<std::size_t>(line)).row, 0);
    EXPECT_EQ(panes.Output().Link(static_cast<std::size_t>(line)).column, 7);
    EXPECT_EQ(LineStarting(panes, "fail.sim: 1 passed"), -1) << "no summary while paused";
    EXPECT_EQ(doc().selection.cursor, (GridPoint{7, 0}));

    // The watch pane shows the failing address beside the list's own entry.
    EXPECT_TRUE(frame().watchDock()->isVisible());
    EXPECT_EQ(frame().watchDock()->table()->rowCount(), 2);
    const std::vector<sim::WatchEntry>& list = simulation().watchList(document);
    ASSERT_EQ(list.size(), 2u);
    // The failing address is added after the list's own entry, as a bit.
    EXPECT_EQ(list[1].addr, *sim::ParseAddr("Y000.0"));
    EXPECT_EQ(list[1].format, sim::WatchFormat::Bit);

    // Going on from the failing tick is the ordinary simulation.
    Press(Qt::Key_F10);
    EXPECT_EQ(simulation().session()->machine().Ticks(), 5u);
    Press(Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(SimulationTest, ScriptsThatDoNotReadOrFaultReportInTheOutputPane) {
    Open({". . . . [END1] ...", "X000.0 ... (Y000.0)", "X000.1 [MOVW D020 Y047] ... (R054.0)", "",
          ". . . . [END2] ..."});
    PutFile(folder.File("bad.sim"), "at 0ms set X000.0=1\nat 8ms frobnicate\n");
    PutFile(folder.File("fault.sim"), "at 0ms set X000.0=1\nat 16ms set X000.1=1\n"
                                      "at 40ms expect Y000.0=1\n");
    ui.fileAnswers.push_back(folder.File("bad.sim"));
    ASSERT_TRUE(frame().runCommand(Cmd::SimScript));
    EXPECT_FALSE(simulation().isActive());
    EXPECT_GE(LineStarting(frame().panes(), "bad.sim:2: "), 0) << frame().panes().Output().text;

    ui.fileAnswers.push_back(folder.File("fault.sim"));
    ASSERT_TRUE(frame().runCommand(Cmd::SimScript));
    ASSERT_TRUE(simulation().isActive()) << frame().panes().Output().text;
    // The fault stops the run after two ticks. The fault line links to row 2, where the MOVW is,
    // and moves the cursor there.
    EXPECT_EQ(simulation().session()->machine().Ticks(), 2u);
    const int line = LineStarting(frame().panes(), "仿真运行错误: at 16ms k=2");
    ASSERT_GE(line, 0) << frame().panes().Output().text;
    EXPECT_EQ(frame().panes().Output().Link(static_cast<std::size_t>(line)).row, 2);
    EXPECT_EQ(doc().selection.cursor.row, 2);
}

TEST_F(SimulationTest, ARunTimeFaultStopsTheRunAndLeadsToItsRow) {
    Open({". . . . [END1] ...", "X000.0 ... (Y000.0)", "X000.1 [MOVW D020 Y047] ... (R054.0)", "",
          ". . . . [END2] ..."});
    Press(Qt::Key_F10);
    // Row 2's first cell is X000.1, and turning it on runs the MOVW on the next tick.
    ClickCell(2, 0); // X000.1: the MOVW runs and overruns Y
    Press(Qt::Key_F5);
    // The run goes on in the event loop, so the check is retried while events are handled until
    // the fault stops it.
    QTRY_VERIFY(!simulation().isRunning());
    ASSERT_TRUE(simulation().session()->machine().CurrentFault());
    const OutputPanes& panes = frame().panes();
    const int line = LineStarting(panes, "仿真运行错误: at 8ms k=1, step");
    ASSERT_GE(line, 0) << panes.Output().text;
    EXPECT_NE(OutputLines(panes)[static_cast<std::size_t>(line)].find("area overrun"),
              std::string::npos);
    EXPECT_EQ(panes.Output().Link(static_cast<std::size_t>(line)).row, 2);
    EXPECT_EQ(doc().selection.cursor.row, 2);
    EXPECT_TRUE(frame().simulationLabel()->text().contains(QStringLiteral("故障")));
    // A faulted machine does not start again until it is reset.
    Press(Qt::Key_F5);
    EXPECT_FALSE(simulation().isRunning());
}

TEST_F(SimulationTest, ASecondWindowOnASimulatedLadderIsLiveAndReadOnly) {
    OpenMotorLadder();
    Press(Qt::Key_F10);
    // The new window is opened on the same simulated document and becomes the active ladder
    // window.
    ASSERT_TRUE(frame().runCommand(Cmd::WindowNew));
    auto* second = qobject_cast<LadderView*>(frame().activeLadderWindow()->widget());
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, view);
    EXPECT_TRUE(second->isReadOnly());
    ASSERT_NE(second->liveLook(), nullptr);
    Press(Qt::Key_F10);
    // Both views share the one live look, so a tick updates both.
    EXPECT_EQ(second->liveLook(), view->liveLook());
    Press(Qt::Key_F5, Qt::ShiftModifier);
    // Stopping gives editing back to every window on the ladder, not only the first.
    EXPECT_FALSE(second->isReadOnly());
}

TEST_F(SimulationTest, ACtrlClickForceGoesIntoTheWatchList) {
    OpenMotorLadder();
    frame().runCommand(Cmd::SimWatch);
    WatchDock& watch = *frame().watchDock();
    Press(Qt::Key_F10);
    // A Ctrl+click on a contact not yet in the list adds it, with the force shown in the force
    // column.
    ClickCell(0, 1, Qt::ControlModifier);
    ASSERT_EQ(watch.table()->rowCount(), 1);
    EXPECT_EQ(watch.table()->item(0, WatchDock::AddressColumn)->text(), QStringLiteral("X000.1"));
    EXPECT_EQ(watch.table()->item(0, WatchDock::ForceColumn)->text(), QStringLiteral("1"));
    ClickCell(0, 1, Qt::ControlModifier);
    EXPECT_EQ(watch.table()->item(0, WatchDock::ForceColumn)->text(), QStringLiteral("0"));
    EXPECT_EQ(Read("X000.1"), 0u);
    EXPECT_TRUE(simulation().session()->machine().IsForced(*sim::ParseAddr("X000.1")));
    ClickCell(0, 1, Qt::ControlModifier);
    // The third click frees the bit and clears the force column but keeps the entry. The saved
    // file then has the address and format with no force.
    EXPECT_EQ(watch.table()->item(0, WatchDock::ForceColumn)->text(), QString());
    EXPECT_FALSE(simulation().session()->machine().IsForced(*sim::ParseAddr("X000.1")));
    std::string text;
    ASSERT_TRUE(ReadWholeFile(folder.File("sim.watch"), text));
    EXPECT_EQ(text, "X000.1 bit\n");
}

TEST_F(SimulationTest, ABoxShowsTheValuesOfItsByteAndWordParameters) {
    Open({". . . . [END1] ...", "X000.0 [MOVW D020 R100] ... (R054.0)", "", ". . . . [END2] ..."});
    Press(Qt::Key_F10);
    // D020 is written before the tick, so the MOVW moves this value once X000.0 is on.
    simulation().session()->machine().Write(*sim::ParseAddr("D020"), 1234);
    ClickCell(1, 0);
    Press(Qt::Key_F10);
    EXPECT_EQ(Read("R100:w"), 1234u);
    const sim::LadderLook& look = *view->liveLook();
    std::vector<std::uint32_t> shown;
    // Every cell of row 1 that carries a value is collected. Both word parameters, D020 and R100,
    // must show all of 1234, not its low byte.
    for (int column = 0; column < ColumnsPerRow; ++column) {
        if (look.At(1, column).value) {
            shown.push_back(*look.At(1, column).value);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{1234, 1234})) << "the word, not its low byte";

    // A script failing on a box's result leads to the parameter that names it.
    PutFile(folder.File("move.sim"), "at 0ms set D020=7\nat 0ms set X000.0=1\n"
                                     "at 8ms expect R101=1\n");
    ui.fileAnswers.push_back(folder.File("move.sim"));
    ASSERT_TRUE(frame().runCommand(Cmd::SimScript));
    const int line =
        LineStarting(frame().panes(), "move.sim: FAIL line 3: at 8ms R101 expected 1 got 0");
    ASSERT_GE(line, 0) << frame().panes().Output().text;
    EXPECT_EQ(frame().panes().Output().Link(static_cast<std::size_t>(line)).row, 1);
    EXPECT_EQ(doc().selection.cursor, (GridPoint{3, 1})) << "R100:w holds R101";
}

} // namespace
} // namespace velmora::testing
