// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <span>
#include <string_view>

namespace velmora {

// Command ids: the resource ids every menu item, accelerator and toolbar button issues.
namespace Cmd {
constexpr int FileNew = 57600;
constexpr int FileOpen = 57601;
constexpr int FileClose = 57602;
constexpr int FileSave = 57603;
constexpr int FileSaveAs = 57604;
constexpr int FilePrintSetup = 57606;
constexpr int FilePrint = 57607;
constexpr int FilePrintDirect = 57608; // print without asking, for the /p and /pt switches
constexpr int FilePrintPreview = 57609;
constexpr int RecentFile1 = 57616;
constexpr int EditCopy = 57634;
constexpr int EditCut = 57635;
constexpr int EditPaste = 57637;
constexpr int EditUndo = 57643;
constexpr int EditRedo = 57644;
constexpr int WindowNew = 57648;
constexpr int WindowArrange = 57649;
constexpr int WindowCascade = 57650;
constexpr int WindowTile = 57651;
constexpr int AppAbout = 57664;
constexpr int AppExit = 57665;
constexpr int NextPane = 57680;
constexpr int PrevPane = 57681;
constexpr int ViewToolbar = 59392;
constexpr int ViewStatusBar = 59393;
constexpr int OldLadderFile = 61452;
constexpr int OpenContact = 32771;
constexpr int Coil = 32772;
constexpr int ClosedContact = 32773;
constexpr int HorizontalLine = 32774;
constexpr int InvertedCoil = 32775;
constexpr int VerticalLine = 32776;
constexpr int DeleteElement = 32777;
constexpr int DeleteVerticalLine = 32778;
constexpr int FunctionPicker = 32779;
constexpr int InsertRow = 32780;
constexpr int DeleteRow = 32781;
constexpr int Find = 32782;
constexpr int ViewOutput = 32787;
constexpr int Convert = 32789;
constexpr int ViewInstructionList = 32791;
constexpr int SaveBinaryFile = 32821;
constexpr int SaveLadderFile = 32822;
constexpr int EditComment = 32823;
constexpr int ExportComments = 32825;
constexpr int ImportComments = 32826;
constexpr int Replace = 32827;
constexpr int EditLadderInfo = 32828;
constexpr int SaveInstructionList = 32830;
constexpr int SelectRows = 32831;
constexpr int GotoLine = 32832;
constexpr int ZoomIn = 32860;
constexpr int ZoomOut = 32861;
constexpr int ZoomActual = 32862;
constexpr int ZoomFitWidth = 32863;
constexpr int ViewCrossReference = 32870;
constexpr int ViewSymbolNames = 32871;
constexpr int ExportPicture = 32872;
constexpr int ShowUses = 32873; // the cursor cell's address in the cross-reference pane
constexpr int SimRun = 32880;
constexpr int SimStepTick = 32881;
constexpr int SimStepScan = 32882;
constexpr int SimReset = 32883;
constexpr int SimStop = 32884;
constexpr int SimSpeed1 = 32885;
constexpr int SimSpeed10 = 32886;
constexpr int SimSpeedMax = 32887;
constexpr int SimWatch = 32888;
constexpr int SimScript = 32889;
constexpr int LanguageChinese = 32890;
constexpr int LanguageEnglish = 32891;
} // namespace Cmd

// Who handles a command: the platform layer of the shell (application, windows) or the code of a
// document or a view, which connects its handlers when it exists.
enum class CommandOwner { App, Frame, Document, View, None };

struct CommandInfo {
    int id;
    std::string_view menuText; // empty: in no menu
    std::string_view keys;     // key sequences separated by "|"
    int toolbar;               // 128 standard, 134 element, 0 none
    std::string_view text;     // status-bar prompt, then after a newline the tooltip
    CommandOwner owner;
};

std::span<const CommandInfo> commandTable();
const CommandInfo* findCommand(int id);

// The status-bar prompt and the tooltip of a command's string-table text.
std::string_view promptOf(const CommandInfo& command);
std::string_view tooltipOf(const CommandInfo& command);

// Menus and toolbars as lists of ids; 0 is a separator.
constexpr int MenuSeparator = 0;
constexpr int RecentFilesPlaceholder = -1;  // the recent-file entries go here
constexpr int LanguageMenuPlaceholder = -2; // the language submenu goes here

struct MenuPopup {
    std::string_view title;
    std::span<const int> items;
    bool listsWindows = false; // the open windows follow the items
};

// Menu 128, shown while no document is open, and menu 129, shown while one is active.
std::span<const MenuPopup> noDocumentMenu();
std::span<const MenuPopup> documentMenu();
constexpr std::string_view RecentFilesPlaceholderText = QT_TRANSLATE_NOOP("Command", "最近文件");
constexpr std::string_view LanguageMenuText = QT_TRANSLATE_NOOP("Command", "语言(&L)");
constexpr std::string_view RecentFilePrompt = QT_TRANSLATE_NOOP("Command", "打开该文档");

std::span<const int> standardToolbar();
std::span<const int> elementToolbar();
// The simulation's buttons.
std::span<const int> simulationToolbar();

// Menu 137: the functional instructions, each command placing a box of one kind and shown by the
// kind's mnemonic. Every kind of the element catalogue but CODT, the table rows of COD, has one.
struct FunctionCommand {
    int id;
    int kind;
};
std::span<const FunctionCommand> functionCommands();
std::string_view mnemonicOf(const FunctionCommand& command);

// A command of menu 141 and its text.
struct FunctionMenuItem {
    int id;
    std::string_view name;
};

// Menu 138, the ladder view's context menu (0 is a separator), and menu 141, the element
// commands it offers under "基本指令(&B)".
std::span<const int> contextMenu();
std::span<const FunctionMenuItem> elementMenu();
constexpr std::string_view EditCommentMenuText = QT_TRANSLATE_NOOP("Command", "修改注释(&M)");
constexpr std::string_view BasicInstructionsMenuText = QT_TRANSLATE_NOOP("Command", "基本指令(&B)");
constexpr std::string_view FunctionInstructionsMenuText =
    QT_TRANSLATE_NOOP("Command", "功能指令(&F)");

// Texts of the application and its one document type. New-document names, the save dialog and the
// question before closing belong to the platform document (platform/DocumentTemplate.h).
namespace AppText {
constexpr std::string_view AppName = "Velmora";
constexpr std::string_view FrameTitle = QT_TRANSLATE_NOOP("Command", "梯图编辑器");
constexpr std::string_view DocTypeName = "Ladder";
constexpr std::string_view FileTypeId = "LadFile.Document";
constexpr std::string_view FileTypeName = "Velmora Document";
constexpr std::string_view OpenFilter = QT_TRANSLATE_NOOP(
    "Command", "PLC梯图文件 (*.grp)|*.plf;*.grp|梯图二进制文件 (*.dat)|*.dat|"
               "指令表文件 (*.txt)|*.txt|备份文件 (*.bak)|*.bak|所有文件(*.*)|*.*||");
constexpr std::string_view ScriptFilter =
    QT_TRANSLATE_NOOP("Command", "测试脚本 (*.sim)|*.sim|所有文件(*.*)|*.*||");
constexpr std::string_view Idle = QT_TRANSLATE_NOOP("Command", "就绪");
} // namespace AppText

} // namespace velmora
