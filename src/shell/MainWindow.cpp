// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/MainWindow.h"

#include "document/CVelmoraDoc.h"
#include "platform/FileDialogs.h"
#include "platform/Ui.h"
#include "shell/CommandTable.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/PaneTextEdit.h"
#include "shell/Simulation.h"
#include "shell/ToolIcons.h"
#include "shell/Translation.h"
#include "shell/WatchDock.h"
#include "shell/bars/CrossReferencePane.h"
#include "shell/bars/OutputDock.h"
#include "shell/view/LadderPainter.h"
#include "shell/view/LadderView.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace velmora {

// Qt draws '*' in place of '[*]' when the window is modified and drops the placeholder otherwise;
// this does the same for text Qt does not draw, such as the Window menu: 'pump:2[*]' reads
// 'pump:2*' when modified and 'pump:2' when not.
QString shownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"),
                         window.isWindowModified() ? QStringLiteral("*") : QString());
}

namespace {

// Built from the view's pointer and size, so the view needs no terminating zero.
QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Whether a keyboard lock is on, from the keyboard LEDs the kernel exposes; off where none are.
bool lockIsOn(const QString& name) {
    // Every LED directory whose name ends in '::' and the lock's name counts, such as
    // 'input3::capslock'; with several keyboards there are several entries, and the lock is on
    // when any of them is lit.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList entries =
        leds.entryList({QStringLiteral("*::") + name}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile brightness(leds.filePath(entry + QStringLiteral("/brightness")));
        // Only the first 16 bytes are read; a file that cannot be opened, or holds no number,
        // counts as off since toInt then gives 0.
        if (brightness.open(QIODevice::ReadOnly) && brightness.read(16).trimmed().toInt() > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

MainWindow::MainWindow(Ui& ui, QWidget* parent) : QMainWindow(parent), mUi(ui) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(appIcon());
    setAcceptDrops(true);
    setDockOptions(AnimatedDocks | AllowNestedDocks);
    // The corners give the top and bottom dock areas the full width, so the side panes sit between
    // them.
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);

    mMdiArea = new QMdiArea(this);
    mMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mMdiArea);
    // The frame is titled before any window exists; updateFrameTitle needs only the area.
    updateFrameTitle();

    // The order of these calls matters: the simulation exists before its commands are connected,
    // actions exist before the toolbars and menus that look them up by id, and the panes exist
    // before the commands that show them.
    mSimulation = new Simulation(*this);
    createActions();
    createToolBars();
    createStatusBar();
    createPanes();
    connectWindowCommands();
    connectSimulationCommands();
    buildMenus();
    // No document is open yet, so the bar shows the no-document menus.
    showDocumentMenu(false);

    // Any change of active window, including none being active, brings everything that follows it
    // up to date: menus, frame title, listing pane, cross references, command states and zoom
    // label.
    connect(mMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        showDocumentMenu(!windows().empty());
        updateFrameTitle();
        showActiveListing();
        followActiveDocument();
        updateCommandStates();
        showZoom();
    });

    // The keyboard locks tell nobody when they change: they are read again when a lock key is
    // released anywhere in the application and whenever it becomes active.
    QCoreApplication::instance()->installEventFilter(this);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    updateLockIndicators();
                }
            });
    // Fills in enabled and checked states now that every map is connected, and reads the locks
    // once at start.
    updateCommandStates();
    updateLockIndicators();
}

MainWindow::~MainWindow() {
    mPanes.onChange = nullptr;
    // The windows go first: their views may refer to their documents. Windows already closed but
    // not yet deleted count too; left to the base class they would report to a half-gone window.
    mClosingAll = true;
    for (LadderWindow* child : findChildren<LadderWindow*>()) {
        delete child;
    }
}

// One action per command-table entry, named by its id; keys are '|'-separated sequences, so
// 'Ctrl+S|F2' gives two shortcuts, and empty parts are skipped.
void MainWindow::createActions() {
    for (const CommandInfo& command : commandTable()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(command.id));
        QList<QKeySequence> keys;
        for (const QString& key :
             toQString(command.keys).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            keys.append(QKeySequence(key.trimmed()));
        }
        action->setShortcuts(keys);
        // With WindowShortcut the keys work anywhere in the main window, inside document windows
        // and panes too.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setIcon(commandIcon(command.id));
        action->setIconVisibleInMenu(false);
        addAction(action);
        const int id = command.id;
        // Every trigger goes through runCommand, which finds the map that answers the id on the
        // current route.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        mActions[id] = action;
    }
    // Texts are set once all actions exist, since retranslateActions looks each id up and expects
    // to find it.
    retranslateActions();

    mFunctionMenu = new QMenu(this);
    mFunctionMenu->setObjectName(QStringLiteral("menu137"));
    // Function instructions get actions of their own, in the drop-down menu only; adding them to
    // mActions means their states are routed and updated like every other command's.
    for (const FunctionCommand& item : functionCommands()) {
        auto* action = mFunctionMenu->addAction(toQString(mnemonicOf(item)));
        action->setObjectName(QStringLiteral("cmd%1").arg(item.id));
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        mActions[id] = action;
    }
}

void MainWindow::retranslateActions() {
    for (const CommandInfo& command : commandTable()) {
        QAction* action = mActions.at(command.id);
        // The prompt and the tooltip are one text, translated whole.
        const QString text = commandText(command.text);
        // The text is the status prompt, a newline, then the tooltip: 'Save the ladder\nSave'
        // gives prompt 'Save the ladder' and tooltip 'Save'. With no newline the whole text is the
        // prompt and the tooltip is empty; an entry with no menu text is labelled with its
        // tooltip.
        const qsizetype newline = text.indexOf(QLatin1Char('\n'));
        const QString prompt = newline < 0 ? text : text.left(newline);
        const QString tooltip = newline < 0 ? QString() : text.mid(newline + 1);
        action->setText(command.menuText.empty() ? tooltip : commandText(command.menuText));
        action->setIconText(tooltip);
        action->setStatusTip(prompt);
        action->setToolTip(tooltip);
    }
}

// The menus are rebuilt rather than renamed, since their titles and the recent-file entries come
// from translated texts.
void MainWindow::retranslateUi() {
    retranslateActions();
    buildMenus();
    mStandardBar->setWindowTitle(tr("标准"));
    mElementBar->setWindowTitle(tr("元件"));
    mSimulationBar->setWindowTitle(tr("仿真"));
    mIdleLabel->setText(commandText(AppText::Idle));
    mZoomLabel->setToolTip(tr("梯形图的缩放比例"));
    mSimulationLabel->setToolTip(
        tr("虚拟时间、拍数、第二级程序的扫描时间、上一拍第一级和第二级执行的步数"));
    for (QLabel* label : mLockIndicators) {
        // The untranslated text kept on the label is translated afresh, so switching languages any
        // number of times still starts from the source; the width is refitted to the new text.
        label->setText(tr(label->property("sourceText").toString().toUtf8().constData()));
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 12);
    }
    mOutputDock->setWindowTitle(tr("输出窗口"));
    mCommentDock->setWindowTitle(tr("注释窗口"));
    mCrossReferenceDock->setWindowTitle(tr("交叉引用"));
    retitleInstructionPane();
    updateFrameTitle();
    // A dock's own title-bar widget is repainted, so it shows the new title.
    for (QDockWidget* dock :
         {static_cast<QDockWidget*>(mOutputDock), static_cast<QDockWidget*>(mCommentDock),
          static_cast<QDockWidget*>(mCrossReferenceDock)}) {
        if (QWidget* gripper = dock->titleBarWidget()) {
            gripper->update();
        }
    }
}

void MainWindow::createToolBars() {
    // MenuSeparator entries become separators; every other id must already have an action from
    // createActions.
    const auto fill = [this](QToolBar* bar, std::span<const int> ids) {
        for (int id : ids) {
            if (id == MenuSeparator) {
                bar->addSeparator();
            } else {
                bar->addAction(action(id));
            }
        }
    };
    mStandardBar = addToolBar(tr("标准"));
    // Fixed object names let QMainWindow's saved state tell the bars apart.
    mStandardBar->setObjectName(QStringLiteral("toolbar128"));
    mStandardBar->setIconSize(QSize(16, 16));
    fill(mStandardBar, standardToolbar());

    mElementBar = addToolBar(tr("元件"));
    mElementBar->setObjectName(QStringLiteral("toolbar134"));
    mElementBar->setIconSize(QSize(16, 15));
    fill(mElementBar, elementToolbar());

    mSimulationBar = addToolBar(tr("仿真"));
    mSimulationBar->setObjectName(QStringLiteral("simulationBar"));
    mSimulationBar->setIconSize(QSize(16, 16));
    // The simulation bar shows its commands' texts instead of icons.
    mSimulationBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fill(mSimulationBar, simulationToolbar());

    // The functional-instruction button carries a drop-down arrow with the instruction menu.
    if (auto* button =
            qobject_cast<QToolButton*>(mElementBar->widgetForAction(action(Cmd::FunctionPicker)))) {
        // With MenuButtonPopup a click on the button still runs the command; only the arrow opens
        // the instruction menu.
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(mFunctionMenu);
    }
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    mIdleLabel = new QLabel(commandText(AppText::Idle), bar);
    mIdleLabel->setObjectName(QStringLiteral("idle"));
    mIdleLabel->setIndent(3);
    // The idle text stretches to take the free space; the permanent widgets on the right keep
    // their minimum widths.
    bar->addWidget(mIdleLabel, 1);
    mZoomLabel = new QLabel(bar);
    mZoomLabel->setObjectName(QStringLiteral("zoom"));
    mZoomLabel->setAlignment(Qt::AlignCenter);
    // Sized for the widest usual text '200%' plus a margin, so the label does not jump as the zoom
    // changes.
    mZoomLabel->setMinimumWidth(
        mZoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("200%")) + 12);
    mZoomLabel->setToolTip(tr("梯形图的缩放比例"));
    // Hidden until a ladder view is active; showZoom shows it.
    mZoomLabel->hide();
    bar->addPermanentWidget(mZoomLabel);
    mSimulationLabel = new QLabel(bar);
    mSimulationLabel->setObjectName(QStringLiteral("simulationState"));
    mSimulationLabel->setToolTip(
        tr("虚拟时间、拍数、第二级程序的扫描时间、上一拍第一级和第二级执行的步数"));
    mSimulationLabel->hide();
    bar->addPermanentWidget(mSimulationLabel);
    // QT_TR_NOOP marks the texts for translation without translating them; each label keeps its
    // source text so retranslateUi can translate it again.
    const std::pair<int, const char*> indicators[] = {
        {59137, QT_TR_NOOP("大写")}, {59138, QT_TR_NOOP("数字")}, {59139, QT_TR_NOOP("滚动")}};
    for (const auto& [id, text] : indicators) {
        auto* label = new QLabel(tr(text), bar);
        label->setProperty("sourceText", QString::fromUtf8(text));
        label->setObjectName(QStringLiteral("indicator%1").arg(id));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 12);
        bar->addPermanentWidget(label);
        // The order caps, num, scroll must match the LED names in updateLockIndicators, which
        // pairs them by index.
        mLockIndicators.push_back(label);
    }
}

// Sees every event of the application through the filter installed in the constructor; it only
// looks and always passes the event on.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock || key == Qt::Key_ScrollLock) {
            updateLockIndicators();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setViewZoom(int percent) {
    // Only the next window opened uses this zoom; windows already open keep theirs.
    mViewZoom = std::clamp(percent, LadderView::MinZoom, LadderView::MaxZoom);
}

void MainWindow::setSymbolNames(bool on) {
    // A repeated setting returns here, so no signal goes out for it; otherwise every open ladder
    // view follows.
    if (on == mSymbolNames) {
        return;
    }
    mSymbolNames = on;
    for (LadderWindow* child : windows()) {
        if (auto* view = qobject_cast<LadderView*>(child->widget())) {
            view->setSymbolNames(on);
        }
    }
    updateCommandStates();
    emit symbolNamesChanged(on);
}

void MainWindow::followActiveDocument() {
    const LadderWindow* child = activeLadderWindow();
    // With no active window the cross-reference pane is given no document.
    mCrossReferencePane->setDocument(child ? &child->document() : nullptr);
}

void MainWindow::showCursorUses() {
    LadderWindow* child = activeLadderWindow();
    const auto* view = child ? qobject_cast<const LadderView*>(child->widget()) : nullptr;
    if (!view) {
        return;
    }
    const CVelmoraDoc& ladder = child->document().ladder();
    const GridPoint cursor = ladder.selection.cursor;
    QString address;
    // The cursor is checked against the ladder's rows and ColumnsPerRow before its cell is read,
    // so a cursor outside the ladder reads nothing.
    if (ladder.selection.HasCursor() && cursor.row < ladder.program.rowCount &&
        cursor.column < ColumnsPerRow) {
        address = modelText(ladder.program.Row(cursor.row)[cursor.column].OperandText());
    }
    // The pane is pointed at this document and shown even when no address is found; the status
    // message then says why for 5000 ms.
    mCrossReferencePane->setDocument(&child->document());
    showPane(mCrossReferenceDock, true);
    if (address.isEmpty() || !mCrossReferencePane->showAddress(address)) {
        statusBar()->showMessage(tr("光标处的单元没有地址"), 5000);
    }
}

void MainWindow::showZoom() {
    const LadderWindow* child = activeLadderWindow();
    const auto* view = child ? qobject_cast<const LadderView*>(child->widget()) : nullptr;
    mZoomLabel->setVisible(view != nullptr);
    if (view) {
        // The label shows the active view's percentage, such as '150%'.
        mZoomLabel->setText(QStringLiteral("%1%").arg(view->zoom()));
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximized document window writes its own version of this title and puts back an older
    // one when it is restored; the title names the active document whatever the windows' states.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != mFrameTitle) {
        // setWindowTitle raises another WindowTitleChange, which then matches mFrameTitle, so the
        // correction does not repeat.
        setWindowTitle(mFrameTitle);
    } else if (event->type() == QEvent::LanguageChange && mStandardBar != nullptr) {
        retranslateUi();
    }
}

void MainWindow::updateFrameTitle() {
    // The active window's title, with its '[*]', goes inside brackets; setWindowModified then
    // makes Qt show or drop the mark in the frame title as well.
    mFrameTitle = commandText(AppText::FrameTitle);
    const LadderWindow* child = activeLadderWindow();
    if (child) {
        // The window's own "[*]" marks the title when its document has unsaved changes.
        mFrameTitle += QStringLiteral(" - [%1]").arg(child->windowTitle());
    }
    setWindowTitle(mFrameTitle);
    setWindowModified(child && child->isWindowModified());
}

void MainWindow::updateLockIndicators() {
    const char* leds[] = {"capslock", "numlock", "scrolllock"};
    // The i-th indicator is paired with the i-th LED name; createStatusBar makes three indicators,
    // the length of leds.
    for (std::size_t i = 0; i < mLockIndicators.size(); ++i) {
        mLockIndicators[i]->setEnabled(lockIsOn(QString::fromLatin1(leds[i])));
    }
}

void MainWindow::createPanes() {
    // The comment pane sits beside the output pane at the bottom, while the listing and cross
    // references go to the right; all but the output pane start hidden.
    const QFont font = paneFont();

    mOutputDock = new OutputDock(tr("输出窗口"), QSize(120, 120), OutputDockId, this);
    mOutputEdit = new PaneTextEdit(OutputEditId, false, mOutputDock);
    mOutputEdit->setFont(font);
    mOutputDock->setWidget(mOutputEdit);
    addDockWidget(Qt::BottomDockWidgetArea, mOutputDock);

    mCommentDock = new OutputDock(tr("注释窗口"), QSize(200, 100), CommentDockId, this);
    mCommentEdit = new PaneTextEdit(CommentEditId, false, mCommentDock);
    mCommentDock->setWidget(mCommentEdit);
    addDockWidget(Qt::BottomDockWidgetArea, mCommentDock);
    splitDockWidget(mOutputDock, mCommentDock, Qt::Horizontal);
    mCommentDock->hide();

    mInstructionDock =
        new OutputDock(tr("指令表输出窗口"), QSize(250, 400), InstructionDockId, this);
    mInstructionEdit = new PaneTextEdit(InstructionEditId, true, mInstructionDock);
    mInstructionEdit->setFont(font);
    mInstructionDock->setWidget(mInstructionEdit);
    addDockWidget(Qt::RightDockWidgetArea, mInstructionDock);
    mInstructionDock->hide();

    mCrossReferenceDock =
        new OutputDock(tr("交叉引用"), QSize(400, 420), CrossReferenceDockId, this);
    mCrossReferencePane = new CrossReferencePane(mCrossReferenceDock);
    mCrossReferenceDock->setWidget(mCrossReferencePane);
    addDockWidget(Qt::RightDockWidgetArea, mCrossReferenceDock);
    mCrossReferenceDock->hide();
    // A use leads into the ladder the pane lists.
    connect(mCrossReferencePane, &CrossReferencePane::cellActivated, this,
            [this](int row, int column) {
                if (LadderDocument* document = mCrossReferencePane->document()) {
                    leadToCell(*document, row, column, false);
                }
            });

    // The docks are given their default sizes once they are placed.
    resizeDocks({mOutputDock}, {mOutputDock->defaultSize().height()}, Qt::Vertical);
    resizeDocks({mInstructionDock}, {mInstructionDock->defaultSize().width()}, Qt::Horizontal);

    // Closing any pane goes through showPane, so the output and listing panes record their state
    // in mPanes rather than only being hidden.
    for (OutputDock* bar : {mOutputDock, mCommentDock, mInstructionDock, mCrossReferenceDock}) {
        connect(bar, &OutputDock::closeRequested, this, [this, bar] { showPane(bar, false); });
    }
    // Activating a line in the output or listing pane leads to the ladder cell it links to; the
    // comment pane is not connected.
    for (PaneTextEdit* edit : {mOutputEdit, mInstructionEdit}) {
        connect(edit, &PaneTextEdit::lineActivated, this,
                [this, edit](int line) { leadToLine(edit, line); });
    }
    // From now on each change to the panes' texts or visibility is mirrored; the first call copies
    // what is already there.
    mPanes.onChange = [this] { mirrorPanes(); };
    mirrorPanes();
}

void MainWindow::mirrorPanes() {
    // mPanes holds the truth for the output and listing panes; a dock is changed only when
    // isHidden() equals the wanted visibility: visible true on a hidden dock gives true == true,
    // so it is shown.
    mOutputEdit->mirror(mPanes.Output());
    mInstructionEdit->mirror(mPanes.InstructionList());
    bool shownOrHidden = false;
    if (mOutputDock->isHidden() == mPanes.Output().visible) {
        mOutputDock->setVisible(mPanes.Output().visible);
        shownOrHidden = true;
    }
    if (mInstructionDock->isHidden() == mPanes.InstructionList().visible) {
        mInstructionDock->setVisible(mPanes.InstructionList().visible);
        shownOrHidden = true;
    }
    // Fitting comes after visibility is settled, since a hidden pane is not fitted.
    fitInstructionPane();
    // The View menu's check marks follow the panes.
    if (shownOrHidden) {
        updateCommandStates();
    }
}

void MainWindow::fitInstructionPane() {
    const std::string& listing = mPanes.InstructionList().text;
    // mFittedListing holds the listing last fitted, so repeated mirrors of one listing do nothing;
    // a listing that arrives while the pane is hidden is not recorded and is fitted on a later
    // call once the pane shows.
    if (listing == mFittedListing || mInstructionDock->isHidden()) {
        return;
    }
    mFittedListing = listing;
    // The pane widens to its longest line, so no instruction is cut; it never narrows on its
    // own, as the user may have widened it.
    const int wanted =
        mInstructionEdit->widthForText() + (mInstructionDock->width() - mInstructionEdit->width());
    if (mInstructionDock->width() >= wanted) {
        return;
    }
    // A floating dock is resized as a window; a docked one goes through resizeDocks, which also
    // moves its neighbours.
    if (mInstructionDock->isFloating()) {
        mInstructionDock->resize(wanted, mInstructionDock->height());
    } else {
        resizeDocks({mInstructionDock}, {wanted}, Qt::Horizontal);
    }
}

LadderDocument* MainWindow::listingDocument() const { return mListingDocument.data(); }

void MainWindow::setListingDocument(LadderDocument* document) {
    mListingDocument = document;
    retitleInstructionPane();
}

void MainWindow::showActiveListing() {
    const LadderWindow* child = activeLadderWindow();
    LadderDocument* document = child ? &child->document() : nullptr;
    // Listing() gives null when the active document has none; the pane is then cleared and no
    // document owns it.
    const std::vector<OutputPanes::ListedLine>* listing =
        document ? document->ladder().Listing() : nullptr;
    if (listing) {
        mPanes.SetInstructionList(*listing);
    } else {
        mPanes.ClearInstructionList();
    }
    setListingDocument(listing ? document : nullptr);
}

void MainWindow::retitleInstructionPane() {
    // The title names the document that owns the listing, and marks it when that document is no
    // longer converted.
    QString title = tr("指令表输出窗口");
    if (mListingDocument) {
        title += QStringLiteral(" — ") + mListingDocument->title();
        // An edit since the conversion leaves the listing behind the ladder.
        if (!mListingDocument->isConverted()) {
            title += tr(" (已过期)");
        }
    }
    mInstructionDock->setWindowTitle(title);
    if (QWidget* gripper = mInstructionDock->titleBarWidget()) {
        gripper->update();
    }
}

bool MainWindow::leadToLine(const PaneTextEdit* edit, int line) {
    // A negative line leads nowhere; each pane keeps a link per line, and a row below 0 means the
    // line names no cell.
    if (line < 0) {
        return false;
    }
    const bool listing = edit == mInstructionEdit;
    const OutputPanes::LineLink link =
        (listing ? mPanes.InstructionList() : mPanes.Output()).Link(static_cast<std::size_t>(line));
    if (link.row < 0) {
        return false;
    }
    // A listing leads into the ladder it came from; other lines into the ladder at hand.
    LadderDocument* document = listing ? mListingDocument.data() : nullptr;
    if (!document && activeLadderWindow()) {
        document = &activeLadderWindow()->document();
    }
    // fromOutput is true only for lines from the output pane.
    return document && leadToCell(*document, link.row, link.column, !listing);
}

bool MainWindow::leadToCell(LadderDocument& document, int row, int column, bool fromOutput) {
    if (row < 0) {
        return false;
    }
    // The document's window comes to the front, the active one first if it is on this document,
    // before the cursor moves; focus then goes to the view so keys act on the cell.
    activateDocument(document);
    LadderWindow* child = activeLadderWindow();
    auto* view = child ? qobject_cast<LadderView*>(child->widget()) : nullptr;
    if (!view) {
        return false;
    }
    view->goToCell(row, column, !fromOutput);
    view->setFocus();
    return true;
}

void MainWindow::showPane(OutputDock* bar, bool show) {
    // The output and listing panes change through mPanes, whose onChange mirrors them into the
    // docks; other docks are shown or hidden directly.
    if (bar == mOutputDock) {
        mPanes.SetOutputVisible(show);
    } else if (bar == mInstructionDock) {
        mPanes.SetInstructionVisible(show);
    } else {
        bar->setVisible(show);
    }
    // A dock widget hidden from the start has no room of its own yet: the first time the
    // cross-reference pane is shown it gets its default width.
    if (bar == mCrossReferenceDock && show && !mCrossReferenceSized && !bar->isFloating()) {
        mCrossReferenceSized = true;
        resizeDocks({bar}, {bar->defaultSize().width()}, Qt::Horizontal);
    }
    updateCommandStates();
}

// For the two mirrored panes mPanes is asked, not the dock, so a toggle reads the state mPanes
// will change.
bool MainWindow::paneVisible(const OutputDock* bar) const {
    if (bar == mOutputDock) {
        return mPanes.Output().visible;
    }
    if (bar == mInstructionDock) {
        return mPanes.InstructionList().visible;
    }
    return !bar->isHidden();
}

void MainWindow::connectWindowCommands() {
    // Each connect takes the handler, then an enabled test (empty means always enabled), then a
    // checked test, whose presence makes the action checkable; commands that need a window use
    // hasChild.
    const auto hasChild = [this] { return activeLadderWindow() != nullptr; };
    mCommands.connect(
        Cmd::ViewToolbar, [this] { mStandardBar->setVisible(mStandardBar->isHidden()); }, {},
        [this] { return !mStandardBar->isHidden(); });
    mCommands.connect(
        Cmd::ViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); }, {},
        [this] { return !statusBar()->isHidden(); });
    mCommands.connect(
        Cmd::ViewOutput, [this] { showPane(mOutputDock, !paneVisible(mOutputDock)); }, {},
        [this] { return paneVisible(mOutputDock); });
    mCommands.connect(
        Cmd::ViewInstructionList,
        [this] { showPane(mInstructionDock, !paneVisible(mInstructionDock)); }, {},
        [this] { return paneVisible(mInstructionDock); });
    mCommands.connect(
        Cmd::ViewCrossReference,
        [this] { showPane(mCrossReferenceDock, !paneVisible(mCrossReferenceDock)); }, {},
        [this] { return paneVisible(mCrossReferenceDock); });
    mCommands.connect(
        Cmd::ViewSymbolNames, [this] { setSymbolNames(!mSymbolNames); }, {},
        [this] { return mSymbolNames; });
    mCommands.connect(
        Cmd::ShowUses, [this] { showCursorUses(); }, hasChild);
    for (const auto& [id, language] : {std::pair{Cmd::LanguageChinese, Language::Chinese},
                                       std::pair{Cmd::LanguageEnglish, Language::English}}) {
        // Each lambda gets its own copy of the language through an init-capture.
        mCommands.connect(
            id, [this, language = language] { emit languageChosen(language); }, {},
            [language = language] { return currentLanguage() == language; });
    }
    mCommands.connect(Cmd::Convert, [this] { onConvert(); });
    mCommands.connect(Cmd::AppExit, [this] { close(); });
    mCommands.connect(
        Cmd::FileClose,
        [this] {
            // The save question is asked once for the document; if the user cancels, no window
            // closes.
            LadderDocument& document = activeLadderWindow()->document();
            if (!saveModified(document)) {
                return;
            }
            // mClosingAll keeps each window's closeRequested from asking again while all of the
            // document's windows close.
            mClosingAll = true;
            for (LadderWindow* child : windows(&document)) {
                child->close();
            }
            mClosingAll = false;
        },
        hasChild);
    mCommands.connect(
        Cmd::FileSave, [this] { saveDocument(activeLadderWindow()->document(), false); }, hasChild);
    mCommands.connect(
        Cmd::FileSaveAs, [this] { saveDocument(activeLadderWindow()->document(), true); },
        hasChild);
    // Opens another window on the same document, sharing its ladder and history.
    mCommands.connect(
        Cmd::WindowNew, [this] { addWindow(activeLadderWindow()->document()); }, hasChild);
    mCommands.connect(
        Cmd::WindowCascade, [this] { cascadeWindows(); }, hasChild);
    mCommands.connect(
        Cmd::WindowTile, [this] { mMdiArea->tileSubWindows(); }, hasChild);
    mCommands.connect(
        Cmd::WindowArrange, [this] { arrangeIcons(); }, hasChild);
}

void MainWindow::connectSimulationCommands() {
    // Run and the steps need only a window; Reset and Stop also need the simulation to lock the
    // active window's document.
    const auto hasChild = [this] { return activeLadderWindow() != nullptr; };
    const auto simulating = [this] {
        const LadderWindow* child = activeLadderWindow();
        return child && mSimulation->locks(&child->document());
    };
    // Run's check mark shows whether the simulation is running.
    mCommands.connect(
        Cmd::SimRun, [this] { mSimulation->runOrPause(activeLadderWindow()->document()); },
        hasChild, [this] { return mSimulation->isRunning(); });
    mCommands.connect(
        Cmd::SimStepTick, [this] { mSimulation->stepTick(activeLadderWindow()->document()); },
        hasChild);
    mCommands.connect(
        Cmd::SimStepScan, [this] { mSimulation->stepScan(activeLadderWindow()->document()); },
        hasChild);
    mCommands.connect(
        Cmd::SimReset, [this] { mSimulation->reset(); }, simulating);
    mCommands.connect(
        Cmd::SimStop, [this] { mSimulation->stop(); }, simulating);
    mCommands.connect(
        Cmd::SimScript,
        [this] {
            LadderDocument& document = activeLadderWindow()->document();
            // The script comes from an open-file dialog; a cancelled dialog gives no path and
            // nothing runs.
            if (const auto path = mUi.FileDialog(
                    OpenFileRequest(commandText(AppText::ScriptFilter).toStdString()))) {
                // A run stopped at a failure shows the watch pane with the failing address.
                if (mSimulation->runScript(document, QString::fromStdString(*path))) {
                    mWatchDock->show();
                    mWatchDock->refresh();
                }
            }
        },
        hasChild);
    const std::pair<int, Simulation::Speed> speeds[] = {
        {Cmd::SimSpeed1, Simulation::Speed::Real},
        {Cmd::SimSpeed10, Simulation::Speed::Tenfold},
        {Cmd::SimSpeedMax, Simulation::Speed::Fastest}};
    // Each speed is a command checked while it is the simulation's current speed.
    for (const auto& [id, speed] : speeds) {
        mCommands.connect(
            id, [this, speed = speed] { mSimulation->setSpeed(speed); }, {},
            [this, speed = speed] { return mSimulation->speed() == speed; });
    }
    // The watch pane is made here because it needs the simulation; it starts hidden.
    mWatchDock = new WatchDock(*this, *mSimulation);
    addDockWidget(Qt::RightDockWidgetArea, mWatchDock);
    mWatchDock->hide();
    mCommands.connect(
        Cmd::SimWatch,
        [this] {
            // Shows or hides the pane and refreshes it, so a pane shown again starts current.
            mWatchDock->setVisible(mWatchDock->isHidden());
            mWatchDock->refresh();
        },
        {}, [this] { return !mWatchDock->isHidden(); });
    // The watch pane also refreshes when another window becomes active.
    connect(mMdiArea, &QMdiArea::subWindowActivated, mWatchDock, &WatchDock::refresh);
    connect(mSimulation, &Simulation::changed, this, [this] {
        // Every simulation change updates the status label, shown only while a simulation is
        // active, and the command states, which include the refused edits.
        mSimulationLabel->setText(mSimulation->statusText());
        mSimulationLabel->setVisible(mSimulation->isActive());
        updateCommandStates();
    });
}

// route() refuses these commands while the active document is simulated; function instructions
// count too and are looked up in their own table.
bool MainWindow::isEditingCommand(int id) {
    static const int editing[] = {Cmd::EditUndo,
                                  Cmd::EditRedo,
                                  Cmd::EditCut,
                                  Cmd::EditPaste,
                                  Cmd::EditComment,
                                  Cmd::InsertRow,
                                  Cmd::DeleteRow,
                                  Cmd::Replace,
                                  Cmd::Convert,
                                  Cmd::ImportComments,
                                  Cmd::EditLadderInfo,
                                  Cmd::OpenContact,
                                  Cmd::ClosedContact,
                                  Cmd::HorizontalLine,
                                  Cmd::VerticalLine,
                                  Cmd::DeleteElement,
                                  Cmd::DeleteVerticalLine,
                                  Cmd::Coil,
                                  Cmd::InvertedCoil,
                                  Cmd::FunctionPicker};
    if (std::find(std::begin(editing), std::end(editing), id) != std::end(editing)) {
        return true;
    }
    const auto functions = functionCommands();
    return std::any_of(functions.begin(), functions.end(),
                       [id](const FunctionCommand& f) { return f.id == id; });
}

void MainWindow::onConvert() {
    // With a document active, its own handler of the command comes first on the route; the
    // main window's only case is the one without a document, which changes nothing.
    if (!activeLadderWindow()) {
        return;
    }
}

void MainWindow::cascadeWindows() {
    // Each window gets most of the area, a title bar's height below and right of the one behind
    // it; the windows keep their order from back to front, so the active one stays in front.
    QList<QMdiSubWindow*> stack;
    for (QMdiSubWindow* window : mMdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isMinimized() && !window->isHidden()) {
            stack.append(window);
        }
    }
    if (stack.isEmpty()) {
        return;
    }
    QMdiSubWindow* active = mMdiArea->currentSubWindow();
    const QSize area = mMdiArea->viewport()->size();
    // The step is the style's title-bar height, at least 1, so the division below never divides by
    // zero.
    const int step = std::max(
        1, stack.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, stack.front()));
    // A window spans what the offsets leave, but never less than two thirds of the area: with 900
    // px, step 30 and 4 windows it is 900 - 90 = 810; with 20 windows 900 - 570 = 330 is below
    // 600, so 600.
    const auto extent = [&stack, step](int available) {
        const int spread = available - step * (static_cast<int>(stack.size()) - 1);
        return std::max(spread, available * 2 / 3);
    };
    const QSize size(extent(area.width()), extent(area.height()));
    // Past the area's far corner the next window starts again at the top left.
    const int positions =
        1 + std::min(area.width() - size.width(), area.height() - size.height()) / step;
    int n = 0;
    for (QMdiSubWindow* window : stack) {
        // showNormal comes first, so a maximized window takes the new geometry; raising in turn
        // keeps the back-to-front order.
        window->showNormal();
        const int offset = (n++ % positions) * step;
        window->setGeometry(QRect(QPoint(offset, offset), size));
        window->raise();
    }
    // Raising each window in turn leaves the last in front, so the active one is put back and
    // raised at the end.
    if (active) {
        mMdiArea->setActiveSubWindow(active);
        active->raise();
    }
}

void MainWindow::arrangeIcons() {
    // Minimized windows in a row along the bottom of the client area.
    int x = 0;
    for (QMdiSubWindow* window : mMdiArea->subWindowList()) {
        if (window->isMinimized()) {
            const QSize size = window->size();
            window->move(x, mMdiArea->viewport()->height() - size.height());
            x += size.width();
        }
    }
}

void MainWindow::buildMenus() {
    // The list may change from a command of one of these menus, so they go once it returns.
    menuBar()->clear();
    for (QMenu* menu : mNoDocumentMenus) {
        menu->deleteLater();
    }
    for (QMenu* menu : mDocumentMenus) {
        menu->deleteLater();
    }
    mNoDocumentMenus.clear();
    mDocumentMenus.clear();
    const auto build = [this](std::span<const MenuPopup> popups, std::vector<QMenu*>& menus) {
        for (const MenuPopup& popup : popups) {
            auto* menu = new QMenu(commandText(popup.title), this);
            fillMenu(menu, popup.items);
            if (popup.listsWindows) {
                mWindowMenu = menu;
                connect(menu, &QMenu::aboutToShow, this, [this, menu] { listWindows(menu); });
            }
            menus.push_back(menu);
        }
    };
    // mWindowMenu is reset, so only a popup marked listsWindows in the new tables sets it.
    mWindowMenu = nullptr;
    build(noDocumentMenu(), mNoDocumentMenus);
    build(documentMenu(), mDocumentMenus);
    // The bar is refilled with the set matching mDocumentMenuShown, so a rebuild keeps whichever
    // menus were showing.
    menuBar()->clear();
    for (QMenu* menu : mDocumentMenuShown ? mDocumentMenus : mNoDocumentMenus) {
        menuBar()->addMenu(menu);
    }
}

void MainWindow::listWindows(QMenu* menu) {
    // The open windows follow the Window menu's commands, numbered, the active one checked.
    for (QAction* action : menu->actions()) {
        // Entries from the last opening carry the windowEntry property and are removed, so the
        // menu's own commands stay and the list never doubles.
        if (action->property("windowEntry").toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    const std::vector<LadderWindow*> open = windows();
    if (open.empty()) {
        return;
    }
    menu->addSeparator()->setProperty("windowEntry", true);
    int number = 1;
    for (LadderWindow* child : open) {
        const QString title = shownTitle(*child);
        // Only windows 1 to 9 get an '&' mnemonic, so '&3 pump' takes 3 as its key; the tenth and
        // later have none.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                         : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction* entry = menu->addAction(text);
        entry->setProperty("windowEntry", true);
        entry->setCheckable(true);
        entry->setChecked(child == activeLadderWindow());
        // The pointer guards against the window having closed while the menu was open.
        connect(entry, &QAction::triggered, this, [this, window = QPointer<LadderWindow>(child)] {
            if (window) {
                mMdiArea->setActiveSubWindow(window);
                window->activateMaximized();
            }
        });
        ++number;
    }
}

// Besides command ids the tables hold three markers: a separator, the place of the recent files
// and the place of the language submenu.
void MainWindow::fillMenu(QMenu* menu, std::span<const int> items) {
    for (int id : items) {
        if (id == MenuSeparator) {
            menu->addSeparator();
        } else if (id == RecentFilesPlaceholder) {
            // With no recent files a disabled line says so.
            if (mRecentFiles.empty()) {
                QAction* placeholder = menu->addAction(commandText(RecentFilesPlaceholderText));
                placeholder->setEnabled(false);
            }
            for (std::size_t i = 0; i < mRecentFiles.size(); ++i) {
                // Recent file i uses the action RecentFile1 + i, so those ids must be consecutive:
                // the third file is RecentFile1 + 2, shown as '&3' and its path elided in the
                // middle to 400 px.
                QAction* recent = action(Cmd::RecentFile1 + static_cast<int>(i));
                const QString path = QString::fromUtf8(mRecentFiles[i].c_str());
                recent->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                    QFontMetrics(menu->font()).elidedText(path, Qt::ElideMiddle, 400)));
                menu->addAction(recent);
            }
        } else if (id == LanguageMenuPlaceholder) {
            QMenu* languages = menu->addMenu(commandText(LanguageMenuText));
            languages->setObjectName(QStringLiteral("languageMenu"));
            languages->addAction(action(Cmd::LanguageChinese));
            languages->addAction(action(Cmd::LanguageEnglish));
        } else {
            menu->addAction(action(id));
        }
    }
}

void MainWindow::showDocumentMenu(bool show) {
    // An empty bar is always refilled, even when the wanted set is already recorded as shown.
    if (show == mDocumentMenuShown && !menuBar()->actions().isEmpty()) {
        return;
    }
    mDocumentMenuShown = show;
    menuBar()->clear();
    for (QMenu* menu : show ? mDocumentMenus : mNoDocumentMenus) {
        menuBar()->addMenu(menu);
    }
}

void MainWindow::setRecentFiles(const std::vector<std::string>& paths) {
    // The recent-file actions get their texts while the menus are filled, so a new list rebuilds
    // the menus.
    mRecentFiles = paths;
    buildMenus();
    updateCommandStates();
}

QAction* MainWindow::action(int id) const {
    const auto it = mActions.find(id);
    // Null for an id with no action, without inserting one.
    return it == mActions.end() ? nullptr : it->second;
}

const CommandMap::Entry* MainWindow::route(int id) const {
    // The order is: a refusal for edits on a simulated ladder, then the active window's view,
    // document and window maps, then the main window's, then the application's; the first map that
    // knows the id wins, so a view overrides its document.
    if (LadderWindow* child = activeLadderWindow()) {
        // A ladder being simulated takes no edits.
        static const CommandMap::Entry refused{{}, [] { return false; }, {}};
        if (mSimulation->locks(&child->document()) && isEditingCommand(id)) {
            return &refused;
        }
        for (CommandMap* map : child->route()) {
            if (const CommandMap::Entry* entry = map->find(id)) {
                return entry;
            }
        }
    }
    if (const CommandMap::Entry* entry = mCommands.find(id)) {
        return entry;
    }
    return mAppCommands ? mAppCommands->find(id) : nullptr;
}

void MainWindow::updateCommandStates() {
    for (const auto& [id, action] : mActions) {
        const CommandMap::Entry* entry = route(id);
        // Enabled when some map answers the id and its entry has no enabled test or the test
        // passes; checkable only while the entry has a checked test, so an action can switch
        // between plain and checkable as the route changes.
        action->setEnabled(entry && (!entry->enabled || entry->enabled()));
        const bool checkable = entry && entry->checked;
        action->setCheckable(checkable);
        if (checkable) {
            action->setChecked(entry->checked());
        }
    }
}

bool MainWindow::runCommand(int id) {
    const CommandMap::Entry* entry = route(id);
    // Enabledness is tested again here rather than taken from the action, so a command refused
    // since the last update does not run; the states are refreshed either way.
    if (!entry || (entry->enabled && !entry->enabled())) {
        updateCommandStates();
        return false;
    }
    // The handler may replace the map the entry lives in; run a copy.
    const std::function<void()> handler = entry->handler;
    if (handler) {
        handler();
    }
    updateCommandStates();
    return true;
}

LadderWindow* MainWindow::addDocument(std::unique_ptr<LadderDocument> document) {
    LadderDocument& doc = *document;
    // The main window owns the document from here; the lambdas capture it by reference, and Qt
    // drops their connections when the document, their sender, is destroyed.
    mDocuments.push_back(std::move(document));
    connect(&doc, &LadderDocument::titleChanged, this, [this, &doc] { retitleWindows(doc); });
    connect(&doc, &LadderDocument::modifiedChanged, this, [this, &doc] {
        for (LadderWindow* child : windows(&doc)) {
            child->setWindowModified(doc.isModified());
        }
        updateFrameTitle();
    });
    // Modified, converted and undo changes all alter which commands are enabled.
    for (auto changed : {&LadderDocument::modifiedChanged, &LadderDocument::convertedChanged,
                         &LadderDocument::undoChanged}) {
        connect(&doc, changed, this, &MainWindow::updateCommandStates);
    }
    connect(&doc, &LadderDocument::instructionListShown, this,
            [this, &doc] { setListingDocument(&doc); });
    // A conversion that fails leads to its error as a double click on the error line would.
    connect(&doc, &LadderDocument::conversionFailed, this,
            [this, &doc](int row, int column) { leadToCell(doc, row, column, true); });
    // A title or conversion change retitles the listing pane only while this document owns the
    // listing.
    for (auto changed : {&LadderDocument::titleChanged, &LadderDocument::convertedChanged}) {
        connect(&doc, changed, this, [this, &doc] {
            if (mListingDocument == &doc) {
                retitleInstructionPane();
            }
        });
    }
    // Every document starts with one window.
    return addWindow(doc);
}

LadderWindow* MainWindow::addWindow(LadderDocument& document) {
    // The window takes the view through setWidget and deletes itself when closed.
    auto* child = new LadderWindow(document, document.createView());
    mMdiArea->addSubWindow(child);
    connect(child, &QWidget::windowTitleChanged, this, [this, child] {
        if (child == activeLadderWindow()) {
            updateFrameTitle();
        }
    });
    connect(child, &LadderWindow::closeRequested, this, &MainWindow::onWindowCloseRequested);
    LadderDocument* doc = &document;
    // destroyed fires as the window is torn down, so the document is captured apart and child is
    // only compared, never used.
    connect(child, &QObject::destroyed, this,
            [this, child, doc] { onWindowDestroyed(child, doc); });
    // What the cursor is on decides some commands (a symbol comment only on contacts and coils).
    if (auto* view = qobject_cast<LadderView*>(child->widget())) {
        connect(view, &LadderView::viewChanged, this, &MainWindow::updateCommandStates);
        view->setSymbolNames(mSymbolNames);
        // New windows open at the last zoom used anywhere; a zoom in one window becomes the zoom
        // of the next window opened.
        view->setZoom(mViewZoom, QPoint(0, 0));
        connect(view, &LadderView::zoomChanged, this, [this](int percent) {
            mViewZoom = percent;
            updateCommandStates();
            showZoom();
            emit viewZoomChanged(percent);
        });
    }
    // A window opened on a simulated ladder shows it live and takes no edits either.
    if (mSimulation && mSimulation->locks(&document)) {
        mSimulation->refreshLook();
    }
    // Retitling numbers the windows 'title:1', 'title:2' once the document has two.
    retitleWindows(document);
    child->activateMaximized();
    showDocumentMenu(true);
    updateCommandStates();
    return child;
}

void MainWindow::retitleWindows(const LadderDocument& document) {
    // Numbers follow creation order: three windows on 'pump' read 'pump:1' to 'pump:3', a lone one
    // just 'pump'.
    const std::vector<LadderWindow*> shown = windows(&document);
    int n = 0;
    for (LadderWindow* child : shown) {
        ++n;
        // "[*]" is where Qt shows that the ladder has unsaved changes.
        child->setWindowTitle((shown.size() > 1
                                   ? QStringLiteral("%1:%2").arg(document.title()).arg(n)
                                   : document.title()) +
                              QStringLiteral("[*]"));
        child->setWindowModified(document.isModified());
    }
}

LadderDocument* MainWindow::findDocument(const QString& path) const {
    // Paths are compared as absolute paths, so a relative name finds the same open file; new
    // documents have no path and never match.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const auto& document : mDocuments) {
        if (!document->pathName().isEmpty() &&
            QFileInfo(document->pathName()).absoluteFilePath() == wanted) {
            return document.get();
        }
    }
    return nullptr;
}

void MainWindow::activateDocument(LadderDocument& document) {
    // The active window wins when it is already on this document, otherwise the earliest one; a
    // document with no window is left alone.
    const std::vector<LadderWindow*> shown = windows(&document);
    if (!shown.empty()) {
        LadderWindow* child = shown.front();
        if (activeLadderWindow() && &activeLadderWindow()->document() == &document) {
            child = activeLadderWindow();
        }
        child->activateMaximized();
    }
}

LadderWindow* MainWindow::activeLadderWindow() const {
    return qobject_cast<LadderWindow*>(mMdiArea->currentSubWindow());
}

std::vector<LadderDocument*> MainWindow::documents() const {
    std::vector<LadderDocument*> result;
    for (const auto& document : mDocuments) {
        result.push_back(document.get());
    }
    return result;
}

std::vector<LadderWindow*> MainWindow::windows(const LadderDocument* document) const {
    std::vector<LadderWindow*> result;
    // Creation order keeps numbering and the earliest window fixed when windows are activated; a
    // null document means all ladder windows.
    for (QMdiSubWindow* window : mMdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<LadderWindow*>(window);
        if (child && (!document || &child->document() == document)) {
            result.push_back(child);
        }
    }
    return result;
}

bool MainWindow::saveModified(LadderDocument& document) {
    // The question may lead to a Save As that gives the document a path; noteRename reports it
    // even when the answer ends in a cancel.
    const QString before = document.pathName();
    const bool saved = document.saveModified();
    noteRename(document, before);
    return saved;
}

bool MainWindow::saveDocument(LadderDocument& document, bool askName) {
    const QString before = document.pathName();
    const bool saved = document.save(askName);
    noteRename(document, before);
    return saved;
}

void MainWindow::noteRename(const LadderDocument& document, const QString& before) {
    // Only a change to a non-empty path counts: a new ladder saved as a.lad emits that path, while
    // a save to the same file emits nothing.
    if (document.pathName() != before && !document.pathName().isEmpty()) {
        emit documentRenamed(document.pathName());
    }
}

bool MainWindow::closeAllDocuments() {
    // Every document is asked first; one cancel stops everything before any window closes, and
    // only then do all windows close, with mClosingAll keeping them from asking again.
    for (LadderDocument* document : documents()) {
        if (!saveModified(*document)) {
            return false;
        }
    }
    mClosingAll = true;
    for (LadderWindow* child : windows()) {
        child->close();
    }
    mClosingAll = false;
    return true;
}

void MainWindow::onWindowCloseRequested(LadderWindow* child, bool* allowed) {
    // Closes made by closing a whole document or all documents have already asked.
    if (mClosingAll) {
        return;
    }
    // Only the last window on a document asks to save, as closing one of several leaves the
    // document open; a refused save leaves allowed false and the window open.
    if (windows(&child->document()).size() == 1) {
        *allowed = saveModified(child->document());
    }
}

void MainWindow::onWindowDestroyed(LadderWindow* child, LadderDocument* document) {
    // The window may still be in the area's list while it is destroyed, so it is skipped by
    // pointer.
    bool othersRemain = false;
    for (QMdiSubWindow* window : mMdiArea->subWindowList()) {
        auto* other = qobject_cast<LadderWindow*>(window);
        if (other && other != child && &other->document() == document) {
            othersRemain = true;
        }
    }
    if (!othersRemain) {
        const auto it = std::find_if(mDocuments.begin(), mDocuments.end(),
                                     [document](const auto& d) { return d.get() == document; });
        if (it != mDocuments.end()) {
            // The document leaves mDocuments and is told to close; it is destroyed at the end of
            // this block.
            std::unique_ptr<LadderDocument> closing = std::move(*it);
            mDocuments.erase(it);
            closing->onCloseDocument();
            // Closing emptied the pane; it holds the listing of the window now in front.
            showActiveListing();
        }
    } else {
        retitleWindows(*document);
    }
    // The menus, cross-reference pane, frame title and command states follow whatever is left.
    showDocumentMenu(!mDocuments.empty());
    followActiveDocument();
    updateFrameTitle();
    updateCommandStates();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window closes every document first; a cancelled save keeps the application
    // open.
    if (!closeAllDocuments()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Any drag carrying URLs is accepted here; drop keeps only local files.
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
    // A drop with no local file is not accepted; otherwise the main window is activated before the
    // paths are passed on.
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    if (!paths.isEmpty()) {
        event->acceptProposedAction();
        activateWindow();
        emit filesDropped(paths);
    }
}

} // namespace velmora
