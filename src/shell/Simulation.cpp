// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Simulation.h"

#include "document/CVelmoraDoc.h"
#include "model/ElementCatalogue.h"
#include "platform/AtomicFile.h"
#include "shell/CommandTable.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/view/LadderView.h"
#include "sim/CodeImage.h"
#include "sim/Script.h"
#include "sim/ScriptRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace velmora {

namespace {
// Ticks one turn of the clock may run at most, so that the window keeps answering.
constexpr std::uint64_t MaxTicksPerTurn = 5000;
// How long one turn of the fastest clock runs ticks, in milliseconds of the host's time.
constexpr qint64 FastestTurnMs = 30;
// The clock's period: how often the views show the running state.
constexpr int ClockMs = 16;
} // namespace

// The QObject parent ties the simulation's lifetime to the main window; each timeout of the
// precise clock lands in onClock.
Simulation::Simulation(MainWindow& frame) : QObject(&frame), mFrame(frame) {
    mClock.setTimerType(Qt::PreciseTimer);
    connect(&mClock, &QTimer::timeout, this, &Simulation::onClock);
}

Simulation::~Simulation() = default;

bool Simulation::begin(LadderDocument& document, const sim::Options& options, bool forces) {
    // A session already open for this document is kept with its state, so calling begin again for
    // the same document starts nothing anew; any other document ends the current session first.
    if (mSession && mDocument == &document) {
        return true;
    }
    stop();
    // The ladder is converted as the convert command does it; an error leads to its row.
    const CommandMap::Entry* convert = document.commands().find(Cmd::Convert);
    if (!convert || !convert->handler) {
        return false;
    }
    convert->handler();
    if (!document.isConverted()) {
        return false;
    }
    // Start yields either a load error or the session; the error's row and column go with the
    // output line, and a negative row means there is no cell to lead to.
    auto started = sim::Session::Start(sim::ImageFromCompiler(document.ladder().compiler), options);
    if (auto* error = std::get_if<sim::LoadError>(&started)) {
        mFrame.panes().AppendOutputLine(tr("仿真无法开始: ").toStdString() + error->Describe(),
                                        error->at.row, error->at.column);
        if (error->at.row >= 0) {
            mFrame.leadToCell(document, error->at.row, error->at.column, true);
        }
        return false;
    }
    mSession = std::get<std::unique_ptr<sim::Session>>(std::move(started));
    mDocument = &document;
    mFaultShown = false;
    // If the document is destroyed the session ends, so mDocument does not outlive it; stop
    // disconnects this again.
    connect(&document, &QObject::destroyed, this, [this] { stop(); });
    // With forces, the forces saved in the watch list are put on the new machine; the empty
    // before-list means nothing is unforced first. runScript passes false.
    if (forces) {
        applyForces({}, watchList(document));
    }
    refresh();
    attachViews(true);
    return true;
}

void Simulation::runOrPause(LadderDocument& document) {
    // A run of this document pauses by stopping the clock alone; the session and its state remain
    // for the next run or step.
    if (isRunning() && mDocument == &document) {
        mClock.stop();
        emit changed();
        return;
    }
    // A machine already in fault is not started.
    if (!begin(document) || mSession->machine().CurrentFault()) {
        return;
    }
    // The tick count and the wall timer mark the start of real-time pacing; onClock runs the ticks
    // due since this moment.
    mTicksAtStart = mSession->machine().Ticks();
    mWall.start();
    // At the fastest speed a zero interval fires whenever the event loop is idle; the other speeds
    // update every ClockMs.
    mClock.start(mSpeed == Speed::Fastest ? 0 : ClockMs);
    emit changed();
}

void Simulation::stepTick(LadderDocument& document) {
    if (!begin(document)) {
        return;
    }
    // Stepping stops a running clock first, so a step also pauses; afterTicks then reports any new
    // fault and redraws.
    mClock.stop();
    mSession->StepTick();
    afterTicks();
}

void Simulation::stepScan(LadderDocument& document) {
    if (!begin(document)) {
        return;
    }
    mClock.stop();
    mSession->StepScan();
    afterTicks();
}

// The session and document stay; pacing restarts from tick zero, and a later fault is reported
// again.
void Simulation::reset() {
    if (!mSession) {
        return;
    }
    mSession->Reset();
    mFaultShown = false;
    mTicksAtStart = 0;
    mWall.restart();
    refresh();
}

void Simulation::stop() {
    if (!mSession) {
        return;
    }
    // The views are detached while mDocument is still set, because attachViews finds them through
    // it; dropping the look leaves no stale state behind.
    mClock.stop();
    attachViews(false);
    if (mDocument) {
        disconnect(mDocument, &QObject::destroyed, this, nullptr);
    }
    mSession.reset();
    mLook.reset();
    mDocument = nullptr;
    emit changed();
}

void Simulation::setSpeed(Speed speed) {
    mSpeed = speed;
    // Pacing restarts from the current tick, so a new factor does not apply to time already run:
    // switching to tenfold after 2 s would otherwise make 18 s worth of ticks due at once.
    if (isRunning()) {
        mTicksAtStart = mSession->machine().Ticks();
        mWall.restart();
        mClock.start(mSpeed == Speed::Fastest ? 0 : ClockMs);
    }
    emit changed();
}

namespace {
// The cell a failure of the address leads to: the first coil of its bit or, for a byte or word,
// of a bit in it; else the first box parameter naming bytes of it; else the first contact naming
// it; nothing when no cell does.
std::optional<std::pair<int, int>> cellOf(const LadderProgram& ladder, sim::Addr addr) {
    // The failing address spans a half-open range of words: word 10 with 2 bytes covers 10 and 11;
    // a bit is matched exactly instead.
    const int first = addr.word;
    const int last = addr.word + (addr.IsBit() ? 1 : addr.bytes);
    const auto within = [&](sim::Addr bit) {
        return addr.IsBit() ? bit == addr : bit.word >= first && bit.word < last;
    };
    std::optional<std::pair<int, int>> parameter;
    std::optional<std::pair<int, int>> contact;
    for (int row = 0; row < ladder.rowCount; ++row) {
        for (int column = 0; column < ColumnsPerRow; ++column) {
            const LadderCell& cell = ladder.Row(row)[column];
            if (const std::optional<sim::Addr> bytes = sim::Session::BoxParameter(cell)) {
                // Two half-open ranges overlap when each starts before the other ends: [10,12) and
                // [11,13) overlap. Box cells are never taken as contacts or coils.
                if (!parameter && bytes->word < last && bytes->word + bytes->bytes > first) {
                    parameter = std::pair{row, column};
                }
                continue;
            }
            const std::optional<sim::Addr> bit = sim::Session::CellBit(cell);
            if (!bit || !within(*bit)) {
                continue;
            }
            // A coil is returned at once, while parameters and contacts are only remembered, so a
            // coil anywhere wins over earlier cells.
            if (cell.code == Element::Coil || cell.code == Element::InvertedCoil) {
                return std::pair{row, column};
            }
            if (!contact) {
                contact = std::pair{row, column};
            }
        }
    }
    return parameter ? parameter : contact;
}
} // namespace

// Returns true only when the script stopped on a failure; read, parse and start errors return
// false, as a passing run does.
bool Simulation::runScript(LadderDocument& document, const QString& path) {
    OutputPanes& panes = mFrame.panes();
    const std::string name = QFileInfo(path).fileName().toStdString();
    std::string text;
    // The size is checked before reading, so an oversized file is refused without being loaded.
    if (QFileInfo(path).size() > static_cast<qint64>(sim::MaxScriptBytes) ||
        !ReadWholeFile(QFile::encodeName(path).toStdString(), text)) {
        panes.AppendOutputLine(
            tr("无法读取测试脚本 %1").arg(QString::fromStdString(name)).toStdString());
        panes.SetOutputVisible(true);
        return false;
    }
    auto read = sim::ReadScript(text);
    if (const auto* error = std::get_if<sim::ScriptError>(&read)) {
        panes.AppendOutputLine(name + ":" + std::to_string(error->line) + ": " + error->message);
        panes.SetOutputVisible(true);
        return false;
    }
    const sim::Script& script = std::get<sim::Script>(read);
    // Without stop, begin would keep a session already open for this document, with its state and
    // options, instead of starting one with the script's options and no forces from the watch
    // list.
    stop();
    if (!begin(document, sim::ScriptMachineOptions(script, std::nullopt), false)) {
        return false;
    }
    panes.AppendOutputLine(tr("运行测试脚本 %1").arg(QString::fromStdString(name)).toStdString());
    // The result lines as the command line prints them without a trace: the failures and the
    // summary.
    sim::ScriptRunner runner(mSession->machine(), script, {sim::TraceMode::None, {}, false},
                             [this] { return mSession->StepTick(); });
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::string lines = runner.RunToFailure();
    // Failures left by RunToFailure mean the run stopped early; only a run without any adds the
    // summary from Finish.
    const bool stopped = !runner.LastFailures().empty();
    if (!stopped) {
        lines += runner.Finish();
    }
    QGuiApplication::restoreOverrideCursor();

    // The failures come first, in the order of their lines; the summary follows.
    const std::vector<sim::ScriptFailure>& failures = runner.LastFailures();
    // next pairs the n-th line that starts with "FAIL" with failures[n]; first keeps the first
    // failure that found a cell.
    std::size_t next = 0;
    std::optional<std::pair<int, int>> first;
    for (std::size_t start = 0; start < lines.size();) {
        // The last line may lack a newline: find gives npos and min clamps it to the end; a
        // trailing newline yields no empty line.
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        std::optional<std::pair<int, int>> cell;
        if (next < failures.size() && line.rfind("FAIL", 0) == 0) {
            cell = cellOf(document.ladder().program, failures[next].addr);
            // Each failing address is added to the watch list, so its value can be followed after
            // the pause.
            watch(document, failures[next].addr);
            ++next;
            first = first ? first : cell;
        }
        panes.AppendOutputLine(name + ": " + line, cell ? cell->first : -1,
                               cell ? cell->second : -1);
    }
    if (stopped) {
        const sim::Machine& machine = mSession->machine();
        // The failing tick has already run, so the time and tick count reported are one tick
        // before the machine's current ones.
        panes.AppendOutputLine(tr("仿真暂停在 %1 ms (k=%2) 之后，脚本的预期在这一拍不成立")
                                   .arg(machine.NowMs() - sim::TickMs)
                                   .arg(machine.Ticks() - 1)
                                   .toStdString(),
                               first ? first->first : -1, first ? first->second : -1);
    }
    panes.SetOutputVisible(true);
    if (stopped && first) {
        mFrame.leadToCell(document, first->first, first->second, true);
    }
    // Reports any fault the script caused and shows the state it left in the views.
    afterTicks();
    return stopped;
}

void Simulation::watch(LadderDocument& document, sim::Addr addr) {
    std::vector<sim::WatchEntry> list = watchList(document);
    sim::WatchEntry entry{addr, sim::WatchFormat::Dec, std::nullopt};
    // A bit is watched as a bit and a two-byte address as a word built from its word alone; any
    // other width shows in decimal. An entry with the same value address already listed is not
    // added again, and only a new entry rewrites the list.
    if (addr.IsBit()) {
        entry.format = sim::WatchFormat::Bit;
    } else if (addr.bytes == 2) {
        entry = {sim::Addr{addr.word, -1, 1}, sim::WatchFormat::Word, std::nullopt};
    }
    const bool listed = std::any_of(list.begin(), list.end(), [&](const sim::WatchEntry& e) {
        return e.ValueAddr() == entry.ValueAddr();
    });
    if (!listed) {
        list.push_back(entry);
        setWatchList(document, std::move(list));
    }
}

void Simulation::clickCell(int row, int column, bool cycleForce) {
    // Nothing happens without a session, for a row outside the ladder, or for a cell that names no
    // bit.
    if (!mSession || !mDocument || row < 0 || row >= mDocument->ladder().program.rowCount) {
        return;
    }
    const std::optional<sim::Addr> bit =
        sim::Session::CellBit(mDocument->ladder().program.Row(row)[column]);
    if (!bit) {
        return;
    }
    sim::Machine& machine = mSession->machine();
    if (cycleForce) {
        // Force 1, then force 0, then free again.
        if (!machine.IsForced(*bit)) {
            machine.Force(*bit, true);
        } else if (machine.Read(*bit) != 0) {
            machine.Force(*bit, false);
        } else {
            machine.Unforce(*bit);
        }
        // The watch list shows the force and keeps it with the ladder.
        std::vector<sim::WatchEntry> list = watchList(*mDocument);
        auto entry = std::find_if(list.begin(), list.end(), [&](const sim::WatchEntry& e) {
            return e.addr == *bit && e.format == sim::WatchFormat::Bit;
        });
        if (entry == list.end()) {
            list.push_back({*bit, sim::WatchFormat::Bit, std::nullopt});
            entry = list.end() - 1;
        }
        // The stored force is read back from the machine: forcing 1 records true, forcing 0
        // records false, and freeing records none while keeping the entry.
        entry->force =
            machine.IsForced(*bit) ? std::optional<bool>(machine.Read(*bit) != 0) : std::nullopt;
        setWatchList(*mDocument, std::move(list));
    } else {
        // A plain click toggles only bits of the X and F areas; other bits stay as the ladder sets
        // them.
        const sim::Area area = sim::AreaOf(bit->word)->area;
        if (area != sim::Area::X && area != sim::Area::F) {
            return;
        }
        machine.Write(*bit, machine.Read(*bit) != 0 ? 0 : 1);
    }
    refresh();
}

void Simulation::onClock() {
    if (!mSession) {
        mClock.stop();
        return;
    }
    sim::Machine& machine = mSession->machine();
    // At the fastest speed one turn runs ticks for up to FastestTurnMs of host time, and at least
    // one tick.
    if (mSpeed == Speed::Fastest) {
        QElapsedTimer turn;
        turn.start();
        do {
            mSession->StepTick();
        } while (!machine.CurrentFault() && turn.elapsed() < FastestTurnMs);
    } else {
        const std::uint64_t factor = mSpeed == Speed::Tenfold ? 10 : 1;
        // The ticks due are the starting count plus the elapsed wall time times the factor divided
        // by TickMs; at tenfold, 1 s of wall time makes 10000/TickMs ticks due.
        const std::uint64_t due =
            mTicksAtStart + static_cast<std::uint64_t>(mWall.elapsed()) * factor / sim::TickMs;
        std::uint64_t run = 0;
        while (machine.Ticks() < due && run < MaxTicksPerTurn && !machine.CurrentFault()) {
            mSession->StepTick();
            ++run;
        }
        // Hitting the cap moves the baseline to now, so the backlog is dropped rather than run in
        // later turns.
        if (run == MaxTicksPerTurn) {
            // The host cannot keep up: the clock goes on from here rather than catch up.
            mTicksAtStart = machine.Ticks();
            mWall.restart();
        }
    }
    afterTicks();
}

void Simulation::afterTicks() {
    const std::optional<sim::Fault> fault = mSession->machine().CurrentFault();
    // A fault is reported once: mFaultShown is cleared only by begin and reset, so later turns do
    // not repeat the line or lead to the cell again.
    if (fault && !mFaultShown) {
        mFaultShown = true;
        mClock.stop();
        mFrame.panes().AppendOutputLine(tr("仿真运行错误: ").toStdString() + fault->Describe(),
                                        fault->at.row, fault->at.column);
        mFrame.panes().SetOutputVisible(true);
        if (mDocument && fault->at.row >= 0) {
            mFrame.leadToCell(*mDocument, fault->at.row, fault->at.column, true);
        }
    }
    refresh();
}

void Simulation::refresh() {
    if (mSession && mDocument) {
        // All windows of the document share one snapshot of the state; changed is emitted even
        // without a session, so the status line empties.
        mLook = std::make_shared<sim::LadderLook>(mSession->Look(mDocument->ladder().program));
        attachViews(true);
    }
    emit changed();
}

void Simulation::attachViews(bool on) {
    if (!mDocument) {
        return;
    }
    for (LadderWindow* window : mFrame.windows(mDocument)) {
        if (auto* view = qobject_cast<LadderView*>(window->widget())) {
            view->setLiveLook(on ? mLook : nullptr);
            // Disconnecting before connecting keeps repeated calls, one per refresh, from stacking
            // connections to clickCell.
            disconnect(view, &LadderView::liveCellClicked, this, nullptr);
            if (on) {
                connect(view, &LadderView::liveCellClicked, this, &Simulation::clickCell);
            }
        }
    }
}

QString Simulation::watchPath(const QString& ladderPath) {
    const QFileInfo file(ladderPath);
    // completeBaseName drops only the last suffix: "/a/pump.v1.lad" gives "/a/pump.v1.watch".
    return file.dir().filePath(file.completeBaseName() + QStringLiteral(".watch"));
}

// The first request for a document reads its watch file; an unsaved document or an unreadable file
// gives an empty list. Later calls find the cached list, so the connections below are made once
// per document.
const std::vector<sim::WatchEntry>& Simulation::watchList(LadderDocument& document) {
    const auto found = mWatchLists.find(&document);
    if (found != mWatchLists.end()) {
        return found->second;
    }
    std::vector<sim::WatchEntry> list;
    if (!document.pathName().isEmpty()) {
        std::string text;
        if (ReadWholeFile(QFile::encodeName(watchPath(document.pathName())).toStdString(), text)) {
            list = sim::ReadWatchList(text);
        }
    }
    const LadderDocument* key = &document;
    connect(&document, &QObject::destroyed, this, [this, key] { mWatchLists.erase(key); });
    // A ladder saved under a new name takes its list along.
    connect(&document, &LadderDocument::titleChanged, this, [this, key] {
        for (LadderDocument* open : mFrame.documents()) {
            if (open == key) {
                saveWatchList(*open);
            }
        }
    });
    return mWatchLists.emplace(&document, std::move(list)).first->second;
}

void Simulation::setWatchList(LadderDocument& document, std::vector<sim::WatchEntry> list) {
    // before is copied, since the returned reference points into the entry that is overwritten
    // next.
    const std::vector<sim::WatchEntry> before = watchList(document);
    mWatchLists[&document] = std::move(list);
    if (locks(&document)) {
        applyForces(before, mWatchLists[&document]);
    }
    saveWatchList(document);
    refresh();
}

void Simulation::saveWatchList(LadderDocument& document) {
    const auto found = mWatchLists.find(&document);
    // Nothing is written for a document without a path. An empty list creates no file but
    // overwrites an existing one, so clearing the list clears the file.
    if (found == mWatchLists.end() || document.pathName().isEmpty()) {
        return;
    }
    const std::string path = QFile::encodeName(watchPath(document.pathName())).toStdString();
    if (found->second.empty() && !QFileInfo::exists(watchPath(document.pathName()))) {
        return;
    }
    if (auto problem = ReplaceFile(path, sim::WriteWatchList(found->second))) {
        mFrame.panes().AppendOutputLine(problem->Describe());
    }
}

void Simulation::applyForces(const std::vector<sim::WatchEntry>& before,
                             const std::vector<sim::WatchEntry>& after) {
    if (!mSession) {
        return;
    }
    sim::Machine& machine = mSession->machine();
    // All forces of before are removed, then those of after are set, so a bit in both ends with
    // after's value; entries that are not bits have their forces ignored.
    for (const sim::WatchEntry& entry : before) {
        if (entry.force && entry.addr.IsBit()) {
            machine.Unforce(entry.addr);
        }
    }
    for (const sim::WatchEntry& entry : after) {
        if (entry.force && entry.addr.IsBit()) {
            machine.Force(entry.addr, *entry.force);
        }
    }
}

QString Simulation::statusText() const {
    if (!mSession) {
        return {};
    }
    // A fault overrides run or pause; the scan time is scanTicks times TickMs, and the step counts
    // read 0 before the first report.
    const sim::Machine& machine = mSession->machine();
    const auto& last = mSession->lastReport();
    QString state = isRunning() ? tr("运行") : tr("暂停");
    if (machine.CurrentFault()) {
        state = tr("故障");
    }
    return tr("仿真%1  %2 ms  k=%3  扫描 %4 ms  L1 %5  L2 %6")
        .arg(state)
        .arg(machine.NowMs())
        .arg(machine.Ticks())
        .arg(mSession->scanTicks() * sim::TickMs)
        .arg(last ? last->level1Steps : 0)
        .arg(last ? last->level2Steps : 0);
}

} // namespace velmora
