// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Repainting and scrolling the ladder view on the largest ladder, rendered offscreen.
#include "document/CVelmoraDoc.h"
#include "document/SymbolComments.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "platform/Ui.h"
#include "shell/view/LadderView.h"
#include "sim/CodeImage.h"
#include "sim/Session.h"
#include "tools/LargeLadder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace velmora;

// 2600 rows, every one drawn with text: contact rows with a parallel branch, a timer box every
// twenty rows, a data table every hundred, a comment on every row.
void FillLargestLadder(LadderProgram& program) {
    program.InsertRows(0, LadderProgram::MaxRows - 1);
    program.rowCount = LadderProgram::MaxRows;
    const std::string comment = Utf8ToGbk("主轴正转 自保持");
    for (int r = 0; r < program.rowCount; ++r) {
        LadderRow& row = program.Row(r);
        char address[16];
        std::snprintf(address, sizeof address, "X%03d.%d", (r / 8) % 64, r % 8);
        if (r % 100 == 50) {
            for (int t = 0; t < 3 && r + t < program.rowCount; ++t) {
                for (int c = 0; c < ColumnsPerRow; ++c) {
                    LadderCell& cell = program.Row(r + t)[c];
                    cell.code = CellCode(Kind::CODT, t, c);
                    cell.tableRows = 3;
                    cell.SetOperand("00123");
                }
            }
            r += 2;
            program.SetComment(r, comment);
            continue;
        }
        row[0].code = Element::OpenContact;
        row[0].SetOperand(address);
        row[0].verticalLine = r % 2 == 0 ? 1 : 0;
        if (r % 20 == 0) {
            row[1].code = CellCode(Kind::TMR, 0, 0);
            row[1].SetOperand("TMR");
            row[2].code = CellCode(Kind::TMR, 0, 1);
            row[2].SetOperand("5");
        } else {
            row[1].code = Element::ClosedContact;
            row[1].SetOperand("R010.1");
            row[2].code = Element::OpenContact;
            row[2].SetOperand("Y001.2");
        }
        for (int c = 3; c < CoilColumn; ++c) {
            row[c].code = Element::Line;
        }
        row[CoilColumn].code = r % 3 == 0 ? Element::InvertedCoil : Element::Coil;
        row[CoilColumn].SetOperand("R100.0");
        program.SetComment(r, comment);
    }
}

struct Fixture {
    Fixture() : document(panes, ui), view(document, panes) {
        FillLargestLadder(document.program);
        document.selection.anchor = document.selection.cursor = {3, 1300};
        document.program.Row(1300)[3].selected = 1;
        view.resize(1280, 960);
        view.show();
        view.updateScrollSizes();
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Repaint() {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        view.paint(painter, image.rect());
    }

    OutputPanes panes;
    SilentUi ui;
    CVelmoraDoc document;
    LadderView view;
    QImage image;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_RepaintWindowInTheMiddle(benchmark::State& state) {
    Fixture& f = TheFixture();
    f.view.scrollToPosition({0, Grid::RowTop(1300)});
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    state.counters["dpi"] = f.view.scaleY() * 100;
    state.counters["width"] = f.image.width();
    state.counters["height"] = f.image.height();
}
BENCHMARK(BM_RepaintWindowInTheMiddle)->Unit(benchmark::kMillisecond);

// The same window zoomed to 200 %: fewer rows, each drawn twice the size.
void BM_RepaintWindowInTheMiddleAt200Percent(benchmark::State& state) {
    Fixture& f = TheFixture();
    f.view.setZoom(200, QPoint(0, 0));
    f.view.scrollToPosition({0, Grid::RowTop(1300)});
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    state.counters["dpi"] = f.view.scaleY() * 100;
    state.counters["width"] = f.image.width();
    state.counters["height"] = f.image.height();
    f.view.setZoom(100, QPoint(0, 0));
}
BENCHMARK(BM_RepaintWindowInTheMiddleAt200Percent)->Unit(benchmark::kMillisecond);

// The same window with every contact's and coil's symbol comment drawn under it, most of them
// too long for their cell.
void BM_RepaintWindowInTheMiddleWithSymbolNames(benchmark::State& state) {
    Fixture& f = TheFixture();
    SymbolCommentTable& comments = *f.document.symbolComments;
    const std::string name = Utf8ToGbk("主轴正转启动按钮（操作面板）");
    for (int byte = 0; byte < 64; ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            char address[16];
            std::snprintf(address, sizeof address, "X%03d.%d", byte, bit);
            SymbolComment(comments, address) = name;
        }
    }
    for (const char* address : {"R010.1", "Y001.2", "R100.0"}) {
        SymbolComment(comments, address) = Utf8ToGbk("延时到");
    }
    f.view.setSymbolNames(true);
    f.view.scrollToPosition({0, Grid::RowTop(1300, f.view.rowPitch())});
    for (auto _ : state) {
        f.Repaint();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    f.view.setSymbolNames(false);
    comments = SymbolCommentTable();
}
BENCHMARK(BM_RepaintWindowInTheMiddleWithSymbolNames)->Unit(benchmark::kMillisecond);

// Page Down from the first row to the last, each page repainted whole.
void BM_ScrollTopToBottomPageByPage(benchmark::State& state) {
    Fixture& f = TheFixture();
    QScrollBar* bar = f.view.verticalScrollBar();
    int pages = 0;
    for (auto _ : state) {
        pages = 0;
        for (int value = 0;; value += bar->pageStep()) {
            bar->setValue(value);
            f.Repaint();
            ++pages;
            if (bar->value() >= bar->maximum()) {
                break;
            }
        }
        benchmark::DoNotOptimize(f.image.constBits());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ScrollTopToBottomPageByPage)->Unit(benchmark::kMillisecond);

// A simulation of the generated 2600-row ladder shown in a maximised window, as the editor runs
// it: the inputs change before every tick, and each frame computes the last tick's look and
// paints it over the ladder.
struct LiveFixture {
    LiveFixture() : document(panes, ui), view(document, panes) {
        document.program = *GenerateLargeLadder();
        if (document.compiler.Convert(document.program) != ConvertResult::Converted) {
            return;
        }
        auto started = sim::Session::Start(sim::ImageFromCompiler(document.compiler));
        if (auto* running = std::get_if<std::unique_ptr<sim::Session>>(&started)) {
            session = std::move(*running);
        }
        view.resize(1280, 960);
        view.show();
        view.updateScrollSizes();
        view.scrollToPosition({0, Grid::RowTop(1300)});
        image = QImage(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        for (int k = 0; k < 100; ++k) {
            Tick();
        }
    }

    void Tick() {
        sim::Machine& machine = session->machine();
        const auto byte = static_cast<std::uint16_t>(ticks % 64);
        const auto value = static_cast<std::uint32_t>((ticks * 37 + ticks / 64) & 0xFF);
        machine.Write(sim::Addr{static_cast<std::uint16_t>(0x8090 + byte), -1, 1}, value);
        session->StepTick();
        ++ticks;
    }

    // One frame: the look of the last tick, painted.
    void Frame() {
        view.setLiveLook(std::make_shared<sim::LadderLook>(session->Look(document.program)));
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        view.paint(painter, image.rect());
    }

    OutputPanes panes;
    SilentUi ui;
    CVelmoraDoc document;
    LadderView view;
    QImage image;
    std::unique_ptr<sim::Session> session;
    std::uint64_t ticks = 0;
};

// The running simulation, or null after telling the benchmark why there is none.
LiveFixture* LiveOrSkip(benchmark::State& state) {
    static LiveFixture fixture;
    if (!fixture.session) {
        state.SkipWithError("the generated ladder does not convert or load");
        return nullptr;
    }
    return &fixture;
}

// The repaint of one frame of a running simulation: look and coloured ladder.
void BM_RepaintRunningSimulationInTheMiddle(benchmark::State& state) {
    LiveFixture* live = LiveOrSkip(state);
    if (!live) {
        return;
    }
    LiveFixture& f = *live;
    for (auto _ : state) {
        f.Frame();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_RepaintRunningSimulationInTheMiddle)->Unit(benchmark::kMillisecond);

// 1x: a frame every 33 ms of wall time holds four 8 ms ticks and one repaint.
void BM_FrameAtRealTime(benchmark::State& state) {
    LiveFixture* live = LiveOrSkip(state);
    if (!live) {
        return;
    }
    LiveFixture& f = *live;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            f.Tick();
        }
        f.Frame();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_FrameAtRealTime)->Unit(benchmark::kMillisecond);

// As fast as possible: the editor ticks for 30 ms of wall time, then shows one frame; ticks/s
// compares with the simulator's own speed without a window.
void BM_FastestTurns(benchmark::State& state) {
    LiveFixture* live = LiveOrSkip(state);
    if (!live) {
        return;
    }
    LiveFixture& f = *live;
    std::uint64_t ticks = 0;
    for (auto _ : state) {
        QElapsedTimer turn;
        turn.start();
        do {
            f.Tick();
            ++ticks;
        } while (turn.elapsed() < 30);
        f.Frame();
        benchmark::DoNotOptimize(f.image.constBits());
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FastestTurns)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
