// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Session.h"
#include "sim/WatchList.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

namespace velmora {

class LadderDocument;
class LadderView;
class MainWindow;

// The simulation of one document's ladder in the editor: starting converts the ladder and
// runs its code on the virtual controller; the document's views show the live state and take
// no edits until the simulation stops. The simulation clock is a timer that runs the ticks due
// at the chosen speed.
class Simulation : public QObject {
    Q_OBJECT
public:
    enum class Speed { Real, Tenfold, Fastest };

    explicit Simulation(MainWindow& frame);
    ~Simulation() override;

    // Whether a simulation exists (running or paused), and whether its clock runs.
    bool isActive() const { return mSession != nullptr; }
    bool isRunning() const { return mClock.isActive(); }
    // The document simulated; null when none is.
    LadderDocument* document() const { return mDocument; }
    // Whether the document's ladder may not be edited now.
    bool locks(const LadderDocument* document) const { return isActive() && document == mDocument; }
    sim::Session* session() const { return mSession.get(); }
    Speed speed() const { return mSpeed; }
    // The live state of the ladder after the last tick; null without a simulation.
    const sim::LadderLook* look() const { return mLook.get(); }

    // F5: starts a simulation of the document (converting it first), or pauses or resumes it.
    void runOrPause(LadderDocument& document);
    void stepTick(LadderDocument& document);
    void stepScan(LadderDocument& document);
    void reset();
    void stop();
    void setSpeed(Speed speed);
    // Runs a test script (a .sim file) against the document's ladder, converted first, on a
    // fresh simulation. The run stops after the first tick that breaks an expectation and stays
    // paused there, the cursor on the row that drives the address and the address in the watch
    // list; a fault stops it as a running simulation stops. The output pane shows the script's
    // result lines, each failure with its row. True when the run stopped at a failing tick.
    bool runScript(LadderDocument& document, const QString& path);

    // A click on a contact's or coil's bit: an X or F input toggles (plain click); any bit
    // cycles force 1, force 0, no force (with Ctrl).
    void clickCell(int row, int column, bool cycleForce);

    // A document's watch list, read from NAME.watch beside its file the first time it is asked
    // for. Setting it writes the file (a ladder never saved keeps it until it is) and, while the
    // document is simulated, applies its forces.
    const std::vector<sim::WatchEntry>& watchList(LadderDocument& document);
    void setWatchList(LadderDocument& document, std::vector<sim::WatchEntry> list);
    // The watch file of a ladder file: NAME.watch for NAME.plf.
    static QString watchPath(const QString& ladderPath);

    // Shows the machine's state again after a change from outside the ticks.
    void refreshLook() { refresh(); }

    // The status bar's text: virtual time, tick, the level-2 scan's length, records run.
    QString statusText() const;

signals:
    // The machine's state or the simulation's mode changed.
    void changed();

private:
    // A session on the document's ladder, converted now; false when it did not convert or load.
    // A script run starts without the watch list's forces, as the script runs from the command
    // line.
    bool begin(LadderDocument& document, const sim::Options& options = {}, bool forces = true);
    // Adds the address to the document's watch list unless it is there.
    void watch(LadderDocument& document, sim::Addr addr);
    void onClock();
    // After ticks ran: a fault stops the clock and leads to its row; the views repaint.
    void afterTicks();
    void attachViews(bool on);
    void refresh();
    void saveWatchList(LadderDocument& document);
    void applyForces(const std::vector<sim::WatchEntry>& before,
                     const std::vector<sim::WatchEntry>& after);

    MainWindow& mFrame;
    QPointer<LadderDocument> mDocument;
    std::unique_ptr<sim::Session> mSession;
    std::shared_ptr<sim::LadderLook> mLook;
    QTimer mClock;
    QElapsedTimer mWall;
    std::uint64_t mTicksAtStart = 0; // ticks run when the clock last started
    Speed mSpeed = Speed::Real;
    bool mFaultShown = false;
    std::map<const LadderDocument*, std::vector<sim::WatchEntry>> mWatchLists;
};

} // namespace velmora
