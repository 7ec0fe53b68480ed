#include "shell/MainWindow.h"

#include "platform/Ui.h"
#include "shell/CommandTable.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/PaneTextEdit.h"
#include "shell/ToolIcons.h"
#include "shell/bars/OutputDock.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace velmora {

namespace {

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Whether a keyboard lock is on, from the keyboard LEDs the kernel exposes; off where none are.
bool LockIsOn(const QString& name) {
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QStringList entries =
        leds.entryList({QStringLiteral("*::") + name}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile brightness(leds.filePath(entry + QStringLiteral("/brightness")));
        if (brightness.open(QIODevice::ReadOnly) && brightness.read(16).trimmed().toInt() > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

MainWindow::MainWindow(Ui& ui, QWidget* parent) : QMainWindow(parent), ui(ui) {
    setObjectName(QStringLiteral("mainFrame"));
    setWindowTitle(Text(AppText::FrameTitle));
    setWindowIcon(AppIcon());
    setAcceptDrops(true);
    setDockOptions(AnimatedDocks | AllowNestedDocks);
    setCorner(Qt::TopLeftCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::TopDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);

    mdiArea = new QMdiArea(this);
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);

    CreateActions();
    CreateToolBars();
    CreateStatusBar();
    CreatePanes();
    ConnectFrameCommands();
    BuildMenus();
    ShowDocumentMenu(false);

    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        ShowDocumentMenu(!Windows().empty());
        UpdateCommandStates();
    });

    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        UpdateCommandStates();
        UpdateLockIndicators();
    });
    idle->start(250);
    UpdateCommandStates();
    UpdateLockIndicators();
}

MainWindow::~MainWindow() {
    panes.onChange = nullptr;
    // The windows go first: their views may refer to their documents. Windows already closed but
    // not yet deleted count too; left to the base class they would report to a half-gone window.
    closingAll = true;
    for (LadderWindow* child : findChildren<LadderWindow*>()) {
        delete child;
    }
}

void MainWindow::CreateActions() {
    for (const CommandInfo& command : CommandTable()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("cmd%1").arg(command.id));
        const QString text =
            command.menuText.empty() ? Text(TooltipOf(command)) : Text(command.menuText);
        action->setText(text);
        action->setIconText(Text(TooltipOf(command)));
        action->setStatusTip(Text(PromptOf(command)));
        if (!TooltipOf(command).empty()) {
            action->setToolTip(Text(TooltipOf(command)));
        }
        QList<QKeySequence> keys;
        for (const QString& key : Text(command.keys).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            keys.append(QKeySequence(key.trimmed()));
        }
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setIcon(CommandIcon(command.id));
        action->setIconVisibleInMenu(false);
        addAction(action);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        actions[id] = action;
    }

    functionMenu = new QMenu(this);
    functionMenu->setObjectName(QStringLiteral("menu137"));
    for (const FunctionMenuItem& item : velmora::FunctionMenu()) {
        auto* action = functionMenu->addAction(Text(item.name));
        action->setObjectName(QStringLiteral("cmd%1").arg(item.id));
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
        actions[id] = action;
    }
    connect(functionMenu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
}

void MainWindow::CreateToolBars() {
    const auto fill = [this](QToolBar* bar, std::span<const int> ids) {
        for (int id : ids) {
            if (id == MenuSeparator) {
                bar->addSeparator();
            } else {
                bar->addAction(Action(id));
            }
        }
    };
    standardBar = addToolBar(QStringLiteral("标准"));
    standardBar->setObjectName(QStringLiteral("toolbar128"));
    standardBar->setIconSize(QSize(16, 16));
    fill(standardBar, StandardToolbar());

    elementBar = addToolBar(QStringLiteral("元件"));
    elementBar->setObjectName(QStringLiteral("toolbar134"));
    elementBar->setIconSize(QSize(16, 15));
    fill(elementBar, ElementToolbar());

    // The functional-instruction button carries a drop-down arrow with the instruction menu.
    if (auto* button =
            qobject_cast<QToolButton*>(elementBar->widgetForAction(Action(Cmd::FunctionPicker)))) {
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->setMenu(functionMenu);
    }
}

void MainWindow::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    idleLabel = new QLabel(Text(AppText::Idle), bar);
    idleLabel->setObjectName(QStringLiteral("idle"));
    idleLabel->setIndent(3);
    bar->addWidget(idleLabel, 1);
    const std::pair<int, const char*> indicators[] = {
        {59137, "大写"}, {59138, "数字"}, {59139, "滚动"}};
    for (const auto& [id, text] : indicators) {
        auto* label = new QLabel(QString::fromUtf8(text), bar);
        label->setObjectName(QStringLiteral("indicator%1").arg(id));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text()) + 12);
        bar->addPermanentWidget(label);
        lockIndicators.push_back(label);
    }
}

void MainWindow::UpdateLockIndicators() {
    const char* leds[] = {"capslock", "numlock", "scrolllock"};
    for (std::size_t i = 0; i < lockIndicators.size(); ++i) {
        lockIndicators[i]->setEnabled(LockIsOn(QString::fromLatin1(leds[i])));
    }
}

void MainWindow::CreatePanes() {
    const QFont paneFont = PaneFont();

    outputBar = new OutputDock(QStringLiteral("输出窗口"), QSize(120, 120), OutputBarId, this);
    outputEdit = new PaneTextEdit(OutputEditId, false, outputBar);
    outputEdit->setFont(paneFont);
    outputBar->setWidget(outputEdit);
    addDockWidget(Qt::BottomDockWidgetArea, outputBar);

    commentBar = new OutputDock(QStringLiteral("注释窗口"), QSize(200, 100), CommentBarId, this);
    commentEdit = new PaneTextEdit(CommentEditId, false, commentBar);
    commentBar->setWidget(commentEdit);
    addDockWidget(Qt::BottomDockWidgetArea, commentBar);
    splitDockWidget(outputBar, commentBar, Qt::Horizontal);
    commentBar->hide();

    instructionBar =
        new OutputDock(QStringLiteral("指令表输出窗口"), QSize(250, 400), InstructionBarId, this);
    instructionEdit = new PaneTextEdit(InstructionEditId, true, instructionBar);
    instructionEdit->setFont(paneFont);
    instructionBar->setWidget(instructionEdit);
    addDockWidget(Qt::RightDockWidgetArea, instructionBar);
    instructionBar->hide();

    resizeDocks({outputBar}, {outputBar->DefaultSize().height()}, Qt::Vertical);
    resizeDocks({instructionBar}, {instructionBar->DefaultSize().width()}, Qt::Horizontal);

    for (OutputDock* bar : {outputBar, commentBar, instructionBar}) {
        connect(bar, &OutputDock::closeRequested, this, [this, bar] { ShowPane(bar, false); });
    }
    panes.onChange = [this] { MirrorPanes(); };
    MirrorPanes();
}

void MainWindow::MirrorPanes() {
    outputEdit->Mirror(panes.Output());
    instructionEdit->Mirror(panes.InstructionList());
    if (outputBar->isHidden() == panes.Output().visible) {
        outputBar->setVisible(panes.Output().visible);
    }
    if (instructionBar->isHidden() == panes.InstructionList().visible) {
        instructionBar->setVisible(panes.InstructionList().visible);
    }
}

void MainWindow::ShowPane(OutputDock* bar, bool show) {
    if (bar == outputBar) {
        panes.SetOutputVisible(show);
    } else if (bar == instructionBar) {
        panes.SetInstructionVisible(show);
    } else {
        bar->setVisible(show);
    }
    UpdateCommandStates();
}

bool MainWindow::PaneVisible(const OutputDock* bar) const {
    if (bar == outputBar) {
        return panes.Output().visible;
    }
    if (bar == instructionBar) {
        return panes.InstructionList().visible;
    }
    return !bar->isHidden();
}

void MainWindow::ConnectFrameCommands() {
    const auto hasChild = [this] { return ActiveChild() != nullptr; };
    commands.Connect(
        Cmd::ViewToolbar, [this] { standardBar->setVisible(standardBar->isHidden()); }, {},
        [this] { return !standardBar->isHidden(); });
    commands.Connect(
        Cmd::ViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); }, {},
        [this] { return !statusBar()->isHidden(); });
    commands.Connect(
        Cmd::ViewOutput, [this] { ShowPane(outputBar, !PaneVisible(outputBar)); }, {},
        [this] { return PaneVisible(outputBar); });
    commands.Connect(
        Cmd::ViewInstructionList,
        [this] { ShowPane(instructionBar, !PaneVisible(instructionBar)); }, {},
        [this] { return PaneVisible(instructionBar); });
    commands.Connect(Cmd::Convert, [this] { OnConvert(); });
    commands.Connect(Cmd::AppExit, [this] { close(); });
    commands.Connect(
        Cmd::FileClose,
        [this] {
            LadderDocument& document = ActiveChild()->Document();
            if (!SaveModified(document)) {
                return;
            }
            closingAll = true;
            for (LadderWindow* child : Windows(&document)) {
                child->close();
            }
            closingAll = false;
        },
        hasChild);
    commands.Connect(
        Cmd::FileSave, [this] { SaveDocument(ActiveChild()->Document(), false); }, hasChild);
    commands.Connect(
        Cmd::FileSaveAs, [this] { SaveDocument(ActiveChild()->Document(), true); }, hasChild);
    commands.Connect(
        Cmd::WindowNew, [this] { AddWindow(ActiveChild()->Document()); }, hasChild);
    commands.Connect(
        Cmd::WindowCascade, [this] { mdiArea->cascadeSubWindows(); }, hasChild);
    commands.Connect(
        Cmd::WindowTile, [this] { mdiArea->tileSubWindows(); }, hasChild);
    commands.Connect(
        Cmd::WindowArrange, [this] { ArrangeIcons(); }, hasChild);
}

void MainWindow::OnConvert() {
    // With a document active, its own handler of the command comes first on the route; the
    // main window's only case is the one without a document, which changes nothing.
    if (!ActiveChild()) {
        return;
    }
}

void MainWindow::ArrangeIcons() {
    // Minimized windows in a row along the bottom of the client area.
    int x = 0;
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        if (window->isMinimized()) {
            const QSize size = window->size();
            window->move(x, mdiArea->viewport()->height() - size.height());
            x += size.width();
        }
    }
}

void MainWindow::BuildMenus() {
    // The list may change from a command of one of these menus, so they go once it returns.
    menuBar()->clear();
    for (QMenu* menu : noDocumentMenus) {
        menu->deleteLater();
    }
    for (QMenu* menu : documentMenus) {
        menu->deleteLater();
    }
    noDocumentMenus.clear();
    documentMenus.clear();
    const auto build = [this](std::span<const MenuPopup> popups, std::vector<QMenu*>& menus,
                              bool documentMenu) {
        for (const MenuPopup& popup : popups) {
            auto* menu = new QMenu(Text(popup.title), this);
            FillMenu(menu, popup.items, documentMenu);
            connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
            menus.push_back(menu);
        }
    };
    build(NoDocumentMenu(), noDocumentMenus, false);
    build(DocumentMenu(), documentMenus, true);
    for (QMenu* menu : documentMenus) {
        if (menu->title() == QStringLiteral("窗口(&W)")) {
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListWindows(menu); });
        }
    }
    menuBar()->clear();
    for (QMenu* menu : documentMenuShown ? documentMenus : noDocumentMenus) {
        menuBar()->addMenu(menu);
    }
}

void MainWindow::ListWindows(QMenu* menu) {
    // The open windows follow the Window menu's commands, numbered, the active one checked.
    for (QAction* action : menu->actions()) {
        if (action->property("windowEntry").toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    const std::vector<LadderWindow*> windows = Windows();
    if (windows.empty()) {
        return;
    }
    menu->addSeparator()->setProperty("windowEntry", true);
    int number = 1;
    for (LadderWindow* child : windows) {
        const QString text = number < 10
                                 ? QStringLiteral("&%1 %2").arg(number).arg(child->windowTitle())
                                 : QStringLiteral("%1 %2").arg(number).arg(child->windowTitle());
        QAction* entry = menu->addAction(text);
        entry->setProperty("windowEntry", true);
        entry->setCheckable(true);
        entry->setChecked(child == ActiveChild());
        connect(entry, &QAction::triggered, this, [this, window = QPointer<LadderWindow>(child)] {
            if (window) {
                mdiArea->setActiveSubWindow(window);
                window->ShowMaximized();
            }
        });
        ++number;
    }
}

void MainWindow::FillMenu(QMenu* menu, std::span<const int> items, bool documentMenu) {
    for (int id : items) {
        if (id == MenuSeparator) {
            menu->addSeparator();
        } else if (id == RecentFilesPlaceholder) {
            if (recentFiles.empty()) {
                QAction* placeholder = menu->addAction(Text(RecentFilesPlaceholderText));
                placeholder->setEnabled(false);
            }
            for (std::size_t i = 0; i < recentFiles.size(); ++i) {
                QAction* action = Action(Cmd::RecentFile1 + static_cast<int>(i));
                const QString path = QString::fromUtf8(recentFiles[i].c_str());
                action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(
                    QFontMetrics(menu->font()).elidedText(path, Qt::ElideMiddle, 400)));
                menu->addAction(action);
            }
        } else if (id == Cmd::AppAbout && !documentMenu) {
            // Menu 128 names the About item differently; a twin action keeps both texts.
            QAction* about = menu->addAction(Text(NoDocumentAboutText));
            about->setStatusTip(Action(id)->statusTip());
            connect(about, &QAction::triggered, this, [this] { RunCommand(Cmd::AppAbout); });
            connect(Action(id), &QAction::changed, about,
                    [about, source = Action(id)] { about->setEnabled(source->isEnabled()); });
        } else {
            menu->addAction(Action(id));
        }
    }
}

void MainWindow::ShowDocumentMenu(bool show) {
    if (show == documentMenuShown && !menuBar()->actions().isEmpty()) {
        return;
    }
    documentMenuShown = show;
    menuBar()->clear();
    for (QMenu* menu : show ? documentMenus : noDocumentMenus) {
        menuBar()->addMenu(menu);
    }
}

void MainWindow::SetRecentFiles(const std::vector<std::string>& paths) {
    recentFiles = paths;
    BuildMenus();
}

QAction* MainWindow::Action(int id) const {
    const auto it = actions.find(id);
    return it == actions.end() ? nullptr : it->second;
}

const CommandMap::Entry* MainWindow::Route(int id) const {
    if (LadderWindow* child = ActiveChild()) {
        for (CommandMap* map : child->Route()) {
            if (const CommandMap::Entry* entry = map->Find(id)) {
                return entry;
            }
        }
    }
    if (const CommandMap::Entry* entry = commands.Find(id)) {
        return entry;
    }
    return appCommands ? appCommands->Find(id) : nullptr;
}

void MainWindow::UpdateCommandStates() {
    for (const auto& [id, action] : actions) {
        const CommandMap::Entry* entry = Route(id);
        action->setEnabled(entry && (!entry->enabled || entry->enabled()));
        const bool checkable = entry && entry->checked;
        action->setCheckable(checkable);
        if (checkable) {
            action->setChecked(entry->checked());
        }
    }
}

bool MainWindow::RunCommand(int id) {
    const CommandMap::Entry* entry = Route(id);
    if (!entry || (entry->enabled && !entry->enabled())) {
        UpdateCommandStates();
        return false;
    }
    // The handler may replace the map the entry lives in; run a copy.
    const std::function<void()> handler = entry->handler;
    if (handler) {
        handler();
    }
    UpdateCommandStates();
    return true;
}

LadderWindow* MainWindow::AddDocument(std::unique_ptr<LadderDocument> document) {
    LadderDocument& doc = *document;
    documents.push_back(std::move(document));
    connect(&doc, &LadderDocument::TitleChanged, this, [this, &doc] { RetitleWindows(doc); });
    return AddWindow(doc);
}

LadderWindow* MainWindow::AddWindow(LadderDocument& document) {
    auto* child = new LadderWindow(document, document.CreateView());
    mdiArea->addSubWindow(child);
    connect(child, &LadderWindow::closeRequested, this, &MainWindow::OnChildCloseRequested);
    LadderDocument* doc = &document;
    connect(child, &QObject::destroyed, this, [this, child, doc] { OnChildDestroyed(child, doc); });
    RetitleWindows(document);
    child->ShowMaximized();
    ShowDocumentMenu(true);
    UpdateCommandStates();
    return child;
}

void MainWindow::RetitleWindows(const LadderDocument& document) {
    const std::vector<LadderWindow*> windows = Windows(&document);
    int n = 0;
    for (LadderWindow* child : windows) {
        ++n;
        child->setWindowTitle(windows.size() > 1
                                  ? QStringLiteral("%1:%2").arg(document.Title()).arg(n)
                                  : document.Title());
    }
}

LadderDocument* MainWindow::FindDocument(const QString& path) const {
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const auto& document : documents) {
        if (!document->PathName().isEmpty() &&
            QFileInfo(document->PathName()).absoluteFilePath() == wanted) {
            return document.get();
        }
    }
    return nullptr;
}

void MainWindow::ActivateDocument(LadderDocument& document) {
    const std::vector<LadderWindow*> windows = Windows(&document);
    if (!windows.empty()) {
        LadderWindow* child = windows.front();
        if (ActiveChild() && &ActiveChild()->Document() == &document) {
            child = ActiveChild();
        }
        child->ShowMaximized();
    }
}

LadderWindow* MainWindow::ActiveChild() const {
    return qobject_cast<LadderWindow*>(mdiArea->currentSubWindow());
}

std::vector<LadderDocument*> MainWindow::Documents() const {
    std::vector<LadderDocument*> result;
    for (const auto& document : documents) {
        result.push_back(document.get());
    }
    return result;
}

std::vector<LadderWindow*> MainWindow::Windows(const LadderDocument* document) const {
    std::vector<LadderWindow*> result;
    for (QMdiSubWindow* window : mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<LadderWindow*>(window);
        if (child && (!document || &child->Document() == document)) {
            result.push_back(child);
        }
    }
    return result;
}

bool MainWindow::SaveModified(LadderDocument& document) {
    const QString before = document.PathName();
    const bool saved = document.SaveModified();
    NoteRename(document, before);
    return saved;
}

bool MainWindow::SaveDocument(LadderDocument& document, bool askName) {
    const QString before = document.PathName();
    const bool saved = document.Save(askName);
    NoteRename(document, before);
    return saved;
}

void MainWindow::NoteRename(const LadderDocument& document, const QString& before) {
    if (document.PathName() != before && !document.PathName().isEmpty()) {
        emit documentRenamed(document.PathName());
    }
}

bool MainWindow::CloseAllDocuments() {
    for (LadderDocument* document : Documents()) {
        if (!SaveModified(*document)) {
            return false;
        }
    }
    closingAll = true;
    for (LadderWindow* child : Windows()) {
        child->close();
    }
    closingAll = false;
    return true;
}

void MainWindow::OnChildCloseRequested(LadderWindow* child, bool* allowed) {
    if (closingAll) {
        return;
    }
    if (Windows(&child->Document()).size() == 1) {
        *allowed = SaveModified(child->Document());
    }
}

void MainWindow::OnChildDestroyed(LadderWindow* child, LadderDocument* document) {
    bool othersRemain = false;
    for (QMdiSubWindow* window : mdiArea->subWindowList()) {
        auto* other = qobject_cast<LadderWindow*>(window);
        if (other && other != child && &other->Document() == document) {
            othersRemain = true;
        }
    }
    if (!othersRemain) {
        const auto it = std::find_if(documents.begin(), documents.end(),
                                     [document](const auto& d) { return d.get() == document; });
        if (it != documents.end()) {
            std::unique_ptr<LadderDocument> closing = std::move(*it);
            documents.erase(it);
            closing->OnCloseDocument();
        }
    } else {
        RetitleWindows(*document);
    }
    ShowDocumentMenu(!documents.empty());
    UpdateCommandStates();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!CloseAllDocuments()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList paths;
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
