// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandTable.h"

#include "model/ElementCatalogue.h"

#include <algorithm>
#include <iterator>

namespace velmora {

namespace {

using O = CommandOwner;

// Each entry gives, in order: the id; the menu label, with '&' before its access key and a tab
// before the shortcut it shows; the key sequences, several of them joined by '|'; a number; a text
// split by promptOf and tooltipOf; and the owning part. The entries with 128 are exactly the
// commands of Toolbar128, and those with 134 exactly those of Toolbar134. Entries with an empty
// label are those absent from both menu bars. QT_TRANSLATE_NOOP leaves each string unchanged and
// only marks it for translation in the "Command" context.
constexpr CommandInfo Commands[] = {
    {Cmd::FileNew, QT_TRANSLATE_NOOP("Command", "新建(&N)\tCtrl+N"), "Ctrl+N", 128,
     QT_TRANSLATE_NOOP("Command", "建立新文档\n新建"), O::App},
    {Cmd::FileOpen, QT_TRANSLATE_NOOP("Command", "打开(&O)...\tCtrl+O"), "Ctrl+O", 128,
     QT_TRANSLATE_NOOP("Command", "打开一个现有文档\n打开"), O::App},
    {Cmd::FileClose, QT_TRANSLATE_NOOP("Command", "关闭(&C)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "关闭活动文档\n关闭"), O::Frame},
    {Cmd::FileSave, QT_TRANSLATE_NOOP("Command", "保存(&S)\tCtrl+S"), "Ctrl+S", 128,
     QT_TRANSLATE_NOOP("Command", "保存活动文档\n保存"), O::Document},
    {Cmd::FileSaveAs, QT_TRANSLATE_NOOP("Command", "另存为(&A)..."), "", 0,
     QT_TRANSLATE_NOOP("Command", "将活动文档以一个新文件名保存\n另存为"), O::Document},
    {Cmd::ExportComments, QT_TRANSLATE_NOOP("Command", "导出自定义注释(&E)..."), "", 0,
     QT_TRANSLATE_NOOP("Command", "导出自定义注释\n导出自定义注释"), O::Document},
    {Cmd::ImportComments, QT_TRANSLATE_NOOP("Command", "导入自定义注释(&I)..."), "", 0,
     QT_TRANSLATE_NOOP("Command", "导入自定义注释\n导入自定义注释"), O::Document},
    {Cmd::SaveLadderFile, QT_TRANSLATE_NOOP("Command", "生成梯形图文件(&L)..."), "", 0,
     QT_TRANSLATE_NOOP("Command", "保存为指令表文\n保存为指令表文件"), O::Document},
    {Cmd::SaveBinaryFile, QT_TRANSLATE_NOOP("Command", "生成二进制文件(&B)..."), "", 0, "",
     O::Document},
    {Cmd::EditLadderInfo, QT_TRANSLATE_NOOP("Command", "编辑梯形图信息(&M)"), "", 0, "",
     O::Document},
    {Cmd::OldLadderFile, QT_TRANSLATE_NOOP("Command", "生成旧梯形图文件(&D)"), "", 0, "",
     O::Document},
    {Cmd::SaveInstructionList, QT_TRANSLATE_NOOP("Command", "生成指令表(&T)\tCtrl+M"), "Ctrl+M", 0,
     "", O::Document},
    {Cmd::FilePrint, QT_TRANSLATE_NOOP("Command", "打印(&P)...\tCtrl+P"), "Ctrl+P", 128,
     QT_TRANSLATE_NOOP("Command", "打印活动文档\n打印"), O::View},
    {Cmd::FilePrintPreview, QT_TRANSLATE_NOOP("Command", "打印预览(&V)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "显示整页\n打印预览"), O::View},
    {Cmd::ExportPicture, QT_TRANSLATE_NOOP("Command", "导出图片(&G)..."), "", 0,
     QT_TRANSLATE_NOOP("Command", "将梯形图按打印的页面导出为 PDF、SVG 或 PNG 文件\n导出图片"),
     O::View},
    {Cmd::FilePrintSetup, QT_TRANSLATE_NOOP("Command", "打印设置(&R)..."), "", 0,
     QT_TRANSLATE_NOOP("Command", "改变打印机及打印选项\n打印设置"), O::App},
    {Cmd::AppExit, QT_TRANSLATE_NOOP("Command", "退出(&X)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "退出应用程序；提示保存文档\n退出"), O::App},
    {Cmd::EditUndo, QT_TRANSLATE_NOOP("Command", "撤消(&U)\tCtrl+Z"), "Ctrl+Z|Alt+Backspace", 128,
     QT_TRANSLATE_NOOP("Command", "撤消最后一步操作(Ctrl+Z)\n撤消(Ctrl+Z)"), O::View},
    {Cmd::EditRedo, QT_TRANSLATE_NOOP("Command", "重做(&Y)\tCtrl+Y"), "Ctrl+Y|Ctrl+Shift+Z", 128,
     QT_TRANSLATE_NOOP("Command", "重做最后一步撤消的操作(Ctrl+Y)\n重做(Ctrl+Y)"), O::View},
    {Cmd::SelectRows, QT_TRANSLATE_NOOP("Command", "多行选择(&S)\tCtrl+B"), "Ctrl+B", 0, "",
     O::View},
    {Cmd::EditCut, QT_TRANSLATE_NOOP("Command", "剪切(&T)\tCtrl+X"), "Ctrl+X|Shift+Del", 128,
     QT_TRANSLATE_NOOP("Command", "剪切被选对象并将其置于剪贴板上\n剪切"), O::View},
    {Cmd::EditCopy, QT_TRANSLATE_NOOP("Command", "复制(&C)\tCtrl+C"), "Ctrl+C|Ctrl+Ins", 128,
     QT_TRANSLATE_NOOP("Command", "复制被选对象并将其置于剪贴板上\n复制"), O::View},
    {Cmd::EditPaste, QT_TRANSLATE_NOOP("Command", "粘贴(&P)\tCtrl+V"), "Ctrl+V|Shift+Ins", 128,
     QT_TRANSLATE_NOOP("Command", "插入剪贴板内容\n粘贴"), O::View},
    {Cmd::EditComment, QT_TRANSLATE_NOOP("Command", "修改注释(&M)\tCtrl+T"), "Ctrl+T", 0,
     QT_TRANSLATE_NOOP("Command", "修改注释\n修改注释"), O::View},
    {Cmd::InsertRow, QT_TRANSLATE_NOOP("Command", "插入行(&I)\tInsert"), "Ins", 0,
     QT_TRANSLATE_NOOP("Command", "插入行\n插入行"), O::View},
    {Cmd::DeleteRow, QT_TRANSLATE_NOOP("Command", "删除行(&D)\tCtrl+Del"), "Ctrl+Del", 0,
     QT_TRANSLATE_NOOP("Command", "删除行\n删除行"), O::View},
    {Cmd::GotoLine, QT_TRANSLATE_NOOP("Command", "转到行(&G)\tCtrl+I"), "Ctrl+I", 0, "", O::View},
    {Cmd::Find, QT_TRANSLATE_NOOP("Command", "查找(&F)\tCtrl+F"), "Ctrl+F", 128,
     QT_TRANSLATE_NOOP("Command", "查找(Ctrl+F)\n查找(Ctrl+F)"), O::View},
    {Cmd::Replace, QT_TRANSLATE_NOOP("Command", "替换(&R)\tCtrl+H"), "Ctrl+H", 0,
     QT_TRANSLATE_NOOP("Command", "替换"), O::View},
    {Cmd::Convert, QT_TRANSLATE_NOOP("Command", "转换(&V)\tF7"), "F7", 128,
     QT_TRANSLATE_NOOP("Command", "转换梯图(F7)\n转换梯图(F7)"), O::Frame},
    {Cmd::ViewToolbar, QT_TRANSLATE_NOOP("Command", "工具栏(&T)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "显示或隐藏工具栏\n显隐工具栏"), O::Frame},
    {Cmd::ViewStatusBar, QT_TRANSLATE_NOOP("Command", "状态栏(&S)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "显示或隐藏状态栏\n显隐状态栏"), O::Frame},
    {Cmd::ViewOutput, QT_TRANSLATE_NOOP("Command", "输出窗口(&O)"), "", 0, "", O::Frame},
    {Cmd::ViewInstructionList, QT_TRANSLATE_NOOP("Command", "指令表窗口(&I)"), "", 0, "", O::Frame},
    {Cmd::ViewCrossReference, QT_TRANSLATE_NOOP("Command", "交叉引用(&X)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "显示或隐藏交叉引用窗口：梯图用到的地址及其每一处使用\n交叉引用"),
     O::Frame},
    {Cmd::ViewSymbolNames, QT_TRANSLATE_NOOP("Command", "显示符号注释(&N)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "在触点和线圈下显示其符号注释\n显示符号注释"), O::Frame},
    // Each language by its own name, the same in every interface language.
    {Cmd::LanguageChinese, "中文(&C)", "", 0, "", O::Frame},
    {Cmd::LanguageEnglish, "English(&E)", "", 0, "", O::Frame},
    {Cmd::ZoomIn, QT_TRANSLATE_NOOP("Command", "放大(&Z)\tCtrl++"), "Ctrl++|Ctrl+=", 0,
     QT_TRANSLATE_NOOP("Command", "放大梯形图\n放大(Ctrl++)"), O::View},
    {Cmd::ZoomOut, QT_TRANSLATE_NOOP("Command", "缩小(&M)\tCtrl+-"), "Ctrl+-", 0,
     QT_TRANSLATE_NOOP("Command", "缩小梯形图\n缩小(Ctrl+-)"), O::View},
    {Cmd::ZoomActual, QT_TRANSLATE_NOOP("Command", "实际大小(&A)\tCtrl+0"), "Ctrl+0", 0,
     QT_TRANSLATE_NOOP("Command", "按实际大小显示梯形图\n实际大小(Ctrl+0)"), O::View},
    {Cmd::ZoomFitWidth, QT_TRANSLATE_NOOP("Command", "适合宽度(&W)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "缩放梯形图，使其填满窗口的宽度\n适合宽度"), O::View},
    {Cmd::SimRun, QT_TRANSLATE_NOOP("Command", "开始/暂停(&R)\tF5"), "F5", 0,
     QT_TRANSLATE_NOOP("Command", "转换梯图并开始仿真，或暂停、继续仿真(F5)\n开始/暂停仿真(F5)"),
     O::Frame},
    {Cmd::SimStepTick, QT_TRANSLATE_NOOP("Command", "单步一拍(&T)\tF10"), "F10", 0,
     QT_TRANSLATE_NOOP("Command", "仿真运行一拍 (8 ms)(F10)\n单步一拍(F10)"), O::Frame},
    {Cmd::SimStepScan, QT_TRANSLATE_NOOP("Command", "单步一扫描(&N)\tF11"), "F11", 0,
     QT_TRANSLATE_NOOP("Command", "仿真运行到第二级程序的扫描结束(F11)\n单步一扫描(F11)"),
     O::Frame},
    {Cmd::SimReset, QT_TRANSLATE_NOOP("Command", "复位(&E)\tCtrl+F5"), "Ctrl+F5", 0,
     QT_TRANSLATE_NOOP("Command", "仿真复位到上电状态(Ctrl+F5)\n复位(Ctrl+F5)"), O::Frame},
    {Cmd::SimStop, QT_TRANSLATE_NOOP("Command", "停止仿真(&S)\tShift+F5"), "Shift+F5", 0,
     QT_TRANSLATE_NOOP("Command", "停止仿真，回到编辑(Shift+F5)\n停止仿真(Shift+F5)"), O::Frame},
    {Cmd::SimSpeed1, QT_TRANSLATE_NOOP("Command", "实时速度 1×(&1)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "仿真按实际时间运行\n1×"), O::Frame},
    {Cmd::SimSpeed10, QT_TRANSLATE_NOOP("Command", "十倍速度 10×(&0)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "仿真按十倍实际时间运行\n10×"), O::Frame},
    {Cmd::SimSpeedMax, QT_TRANSLATE_NOOP("Command", "最快速度(&M)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "仿真尽快运行\n最快"), O::Frame},
    {Cmd::SimWatch, QT_TRANSLATE_NOOP("Command", "监视窗口(&W)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "显示或隐藏监视窗口\n监视窗口"), O::Frame},
    {Cmd::SimScript, QT_TRANSLATE_NOOP("Command", "运行测试脚本(&J)..."), "", 0,
     QT_TRANSLATE_NOOP("Command",
                       "对梯图运行一个测试脚本 (.sim)，停在第一个不符合预期的时刻\n运行测试脚本"),
     O::Frame},
    {Cmd::WindowNew, QT_TRANSLATE_NOOP("Command", "新建窗口(&N)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "为活动文档打开另一个窗口\n新建窗口"), O::Frame},
    {Cmd::WindowCascade, QT_TRANSLATE_NOOP("Command", "层叠(&C)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "排列窗口成相互重叠\n层叠窗口"), O::Frame},
    {Cmd::WindowTile, QT_TRANSLATE_NOOP("Command", "平铺(&T)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "排列窗口成互不重叠\n平铺窗口"), O::Frame},
    {Cmd::WindowArrange, QT_TRANSLATE_NOOP("Command", "排列图标(&A)"), "", 0,
     QT_TRANSLATE_NOOP("Command", "将图标排列在窗口底部\n排列图标"), O::Frame},
    {Cmd::AppAbout, QT_TRANSLATE_NOOP("Command", "关于Velmora(&A)..."), "", 128,
     QT_TRANSLATE_NOOP("Command", "显示程序信息，版本号和版权\n关于"), O::App},
    {Cmd::OpenContact, "", "Ctrl+Q", 134,
     QT_TRANSLATE_NOOP("Command", "常开触点(Ctrl+Q)\n常开触点(Ctrl+Q)"), O::View},
    {Cmd::ClosedContact, "", "Ctrl+W", 134,
     QT_TRANSLATE_NOOP("Command", "常闭触点(Ctrl+W)\n常闭触点(Ctrl+W)"), O::View},
    {Cmd::HorizontalLine, "", "Ctrl+G", 134,
     QT_TRANSLATE_NOOP("Command", "水平导通线(Ctrl+G)\n水平导通线(Ctrl+G)"), O::View},
    {Cmd::VerticalLine, "", "Ctrl+D", 134,
     QT_TRANSLATE_NOOP("Command", "竖直导通线(Ctrl+D)\n竖直导通线(Ctrl+D)"), O::View},
    {Cmd::DeleteElement, "", "Ctrl+Shift+G", 134,
     QT_TRANSLATE_NOOP("Command", "删除节点(Del)\n删除节点(Del)"), O::View},
    {Cmd::DeleteVerticalLine, "", "Ctrl+Shift+D", 134,
     QT_TRANSLATE_NOOP("Command", "删除竖直导通线(Ctrl+Shift+D)\n删除竖直导通线(Ctrl+Shift+D)"),
     O::View},
    {Cmd::Coil, "", "Ctrl+E", 134,
     QT_TRANSLATE_NOOP("Command", "输出线圈(Ctrl+E)\n输出线圈(Ctrl+E)"), O::View},
    {Cmd::InvertedCoil, "", "Ctrl+R", 134,
     QT_TRANSLATE_NOOP("Command", "输出线圈取反(Ctrl+R)\n输出线圈取反(Ctrl+R)"), O::View},
    {Cmd::FunctionPicker, "", "Ctrl+A", 134,
     QT_TRANSLATE_NOOP("Command", "功能指令(Ctrl+A)\n功能指令(Ctrl+A)"), O::View},
    {Cmd::ShowUses, "", "Ctrl+Shift+F", 0,
     QT_TRANSLATE_NOOP("Command",
                       "在交叉引用窗口中列出光标处地址的每一处使用\n地址的使用(Ctrl+Shift+F)"),
     O::Frame},
    {Cmd::NextPane, "", "F6", 0, QT_TRANSLATE_NOOP("Command", "切换到下一个窗格\n下一窗格"),
     O::None},
    {Cmd::PrevPane, "", "Shift+F6", 0, QT_TRANSLATE_NOOP("Command", "切换回前一个窗格\n前一窗格"),
     O::None},
    {Cmd::FilePrintDirect, "", "", 0, "", O::View},
    {Cmd::RecentFile1, "", "", 0, QT_TRANSLATE_NOOP("Command", "打开该文档"), O::App},
    {Cmd::RecentFile1 + 1, "", "", 0, QT_TRANSLATE_NOOP("Command", "打开该文档"), O::App},
    {Cmd::RecentFile1 + 2, "", "", 0, QT_TRANSLATE_NOOP("Command", "打开该文档"), O::App},
    {Cmd::RecentFile1 + 3, "", "", 0, QT_TRANSLATE_NOOP("Command", "打开该文档"), O::App},
};

// The File popup shown while no document is open, giving only the commands marked as the
// application's. MenuSeparator, RecentFilesPlaceholder and LanguageMenuPlaceholder are not command
// ids but markers inside these lists.
constexpr int File128Full[] = {Cmd::FileNew,        Cmd::FileOpen, MenuSeparator,
                               Cmd::FilePrintSetup, MenuSeparator, RecentFilesPlaceholder,
                               MenuSeparator,       Cmd::AppExit};
// The View popup of the menu bar with no document, ending in the place where the language entries
// go.
constexpr int View128[] = {Cmd::ViewToolbar, Cmd::ViewStatusBar, MenuSeparator,
                           LanguageMenuPlaceholder};
// Used as the Help popup by both menu bars.
constexpr int Help[] = {Cmd::AppAbout};

// The File popup once a document is open. It repeats the no-document commands and puts the
// document's and view's commands between them.
constexpr int File129[] = {Cmd::FileNew,
                           Cmd::FileOpen,
                           Cmd::FileClose,
                           Cmd::FileSave,
                           Cmd::FileSaveAs,
                           MenuSeparator,
                           Cmd::ExportComments,
                           Cmd::ImportComments,
                           MenuSeparator,
                           Cmd::SaveLadderFile,
                           Cmd::SaveBinaryFile,
                           Cmd::EditLadderInfo,
                           Cmd::OldLadderFile,
                           Cmd::SaveInstructionList,
                           MenuSeparator,
                           Cmd::FilePrint,
                           Cmd::FilePrintPreview,
                           Cmd::ExportPicture,
                           Cmd::FilePrintSetup,
                           MenuSeparator,
                           RecentFilesPlaceholder,
                           MenuSeparator,
                           Cmd::AppExit};
// Ends with Convert, an entry marked as the main window's, so it can appear while no view has the
// focus.
constexpr int Edit129[] = {
    Cmd::EditUndo,  Cmd::EditRedo,    MenuSeparator, Cmd::SelectRows, Cmd::EditCut,   Cmd::EditCopy,
    Cmd::EditPaste, Cmd::EditComment, MenuSeparator, Cmd::InsertRow,  Cmd::DeleteRow, MenuSeparator,
    Cmd::GotoLine,  Cmd::Find,        Cmd::Replace,  MenuSeparator,   Cmd::Convert};
// The view commands of the document menu, with zoom and the language entries last.
constexpr int View129[] = {Cmd::ViewToolbar,
                           Cmd::ViewStatusBar,
                           MenuSeparator,
                           Cmd::ViewOutput,
                           Cmd::ViewInstructionList,
                           Cmd::ViewCrossReference,
                           MenuSeparator,
                           Cmd::ViewSymbolNames,
                           MenuSeparator,
                           Cmd::ZoomIn,
                           Cmd::ZoomOut,
                           Cmd::ZoomActual,
                           Cmd::ZoomFitWidth,
                           MenuSeparator,
                           LanguageMenuPlaceholder};
// Simulation commands in their menu order. SimulationBar below holds the first five of them.
constexpr int Simulation129[] = {Cmd::SimRun,    Cmd::SimStepTick, Cmd::SimStepScan, Cmd::SimReset,
                                 Cmd::SimStop,   MenuSeparator,    Cmd::SimScript,   MenuSeparator,
                                 Cmd::SimSpeed1, Cmd::SimSpeed10,  Cmd::SimSpeedMax, MenuSeparator,
                                 Cmd::SimWatch};
// The popup that carries the third MenuPopup field set to true in Menu129.
constexpr int Window129[] = {Cmd::WindowNew, Cmd::WindowCascade, Cmd::WindowTile,
                             Cmd::WindowArrange};

// Returned by noDocumentMenu: three popups, each with a translatable title and its list of ids.
constexpr MenuPopup Menu128[] = {
    {QT_TRANSLATE_NOOP("Command", "文件(&F)"), File128Full},
    {QT_TRANSLATE_NOOP("Command", "查看(&V)"), View128},
    {QT_TRANSLATE_NOOP("Command", "帮助(&H)"), Help},
};

// Returned by documentMenu: six popups in the order they appear in the menu bar.
constexpr MenuPopup Menu129[] = {
    {QT_TRANSLATE_NOOP("Command", "文件(&F)"), File129},
    {QT_TRANSLATE_NOOP("Command", "编辑(&E)"), Edit129},
    {QT_TRANSLATE_NOOP("Command", "查看(&V)"), View129},
    {QT_TRANSLATE_NOOP("Command", "仿真(&S)"), Simulation129},
    {QT_TRANSLATE_NOOP("Command", "窗口(&W)"), Window129, true},
    {QT_TRANSLATE_NOOP("Command", "帮助(&H)"), Help},
};

// Returned by standardToolbar. Every id in it has a table entry whose number is 128.
constexpr int Toolbar128[] = {
    Cmd::FileNew,   Cmd::FileOpen, Cmd::FileSave,  MenuSeparator, Cmd::EditCut,  Cmd::EditCopy,
    Cmd::EditPaste, MenuSeparator, Cmd::EditUndo,  Cmd::EditRedo, MenuSeparator, Cmd::Convert,
    Cmd::Find,      MenuSeparator, Cmd::FilePrint, MenuSeparator, Cmd::AppAbout};

// Returned by elementToolbar: the drawing commands, all of them View entries whose number is 134.
constexpr int Toolbar134[] = {Cmd::OpenContact,    Cmd::ClosedContact,      MenuSeparator,
                              Cmd::HorizontalLine, Cmd::VerticalLine,       MenuSeparator,
                              Cmd::DeleteElement,  Cmd::DeleteVerticalLine, MenuSeparator,
                              Cmd::Coil,           Cmd::InvertedCoil,       MenuSeparator,
                              Cmd::FunctionPicker};

// Returned by simulationToolbar: the first five commands of the Simulation popup, without the
// script, speed and watch entries.
constexpr int SimulationBar[] = {Cmd::SimRun, Cmd::SimStepTick, Cmd::SimStepScan, Cmd::SimReset,
                                 Cmd::SimStop};

// Returned by functionCommands, pairing each id with an element kind. The list is not sorted by
// id, and mnemonicOf reads the kind to find its mnemonic.
constexpr FunctionCommand Menu137[] = {
    {32783, Kind::CTR},  {32785, Kind::ROT},   {32786, Kind::COMP},  {32788, Kind::MOVN},
    {32793, Kind::CALL}, {32794, Kind::SP},    {32795, Kind::SPE},   {32790, Kind::DSCH},
    {32792, Kind::COIN}, {32784, Kind::TMR},   {32798, Kind::ADD},   {32799, Kind::SUB},
    {32800, Kind::XMOV}, {32801, Kind::DEC},   {32802, Kind::COD},   {32803, Kind::DIFU},
    {32804, Kind::DIFD}, {32805, Kind::EOR},   {32806, Kind::ANDF},  {32807, Kind::ORF},
    {32808, Kind::NOT},  {32809, Kind::JMPB},  {32810, Kind::LBL},   {32811, Kind::RST},
    {32812, Kind::SET},  {32813, Kind::SFT},   {32814, Kind::COM},   {32815, Kind::COME},
    {32816, Kind::TMRB}, {32817, Kind::TMRC},  {32818, Kind::CALLU}, {32819, Kind::MOVB},
    {32820, Kind::MOVW}, {32829, Kind::AXCTL}, {32796, Kind::END1},  {32797, Kind::END2},
};

// Returned by contextMenu: clipboard and row commands, all of them owned by the view.
constexpr int Menu138[] = {Cmd::EditCut,  Cmd::EditCopy,  Cmd::EditPaste,
                           MenuSeparator, Cmd::InsertRow, Cmd::DeleteRow};

// Returned by elementMenu: the element commands with labels of their own, because their table
// entries have an empty label.
constexpr FunctionMenuItem Menu141[] = {
    {Cmd::OpenContact, QT_TRANSLATE_NOOP("Command", "常开触点")},
    {Cmd::ClosedContact, QT_TRANSLATE_NOOP("Command", "常闭触点")},
    {Cmd::HorizontalLine, QT_TRANSLATE_NOOP("Command", "水平导通线")},
    {Cmd::VerticalLine, QT_TRANSLATE_NOOP("Command", "竖直导通线")},
    {Cmd::DeleteElement, QT_TRANSLATE_NOOP("Command", "删除节点")},
    {Cmd::DeleteVerticalLine, QT_TRANSLATE_NOOP("Command", "删除竖直导通线")},
    {Cmd::Coil, QT_TRANSLATE_NOOP("Command", "输出线圈")},
    {Cmd::InvertedCoil, QT_TRANSLATE_NOOP("Command", "输出线圈取反")},
};

} // namespace

// Spans the whole table, including the four recent-file entries.
std::span<const CommandInfo> commandTable() { return Commands; }

// A linear search through the table. It returns null for an id the table lacks, such as
// RecentFile1 + 4.
const CommandInfo* findCommand(int id) {
    const auto it = std::find_if(std::begin(Commands), std::end(Commands),
                                 [id](const CommandInfo& c) { return c.id == id; });
    return it == std::end(Commands) ? nullptr : &*it;
}

// Returns the text up to the first newline, or all of it when there is none, because substr with
// npos keeps the rest of the string.
std::string_view promptOf(const CommandInfo& command) {
    return command.text.substr(0, command.text.find('\n'));
}

// Returns the part after the first newline, or an empty view for a text with none.
std::string_view tooltipOf(const CommandInfo& command) {
    const std::size_t newline = command.text.find('\n');
    return newline == std::string_view::npos ? std::string_view{}
                                             : command.text.substr(newline + 1);
}

// The span points into static storage, so it stays valid for the whole program.
std::span<const MenuPopup> noDocumentMenu() { return Menu128; }
std::span<const MenuPopup> documentMenu() { return Menu129; }
std::span<const int> standardToolbar() { return Toolbar128; }
std::span<const int> elementToolbar() { return Toolbar134; }
std::span<const int> simulationToolbar() { return SimulationBar; }
std::span<const FunctionCommand> functionCommands() { return Menu137; }

// Returns an empty view when FindFunction knows no function of this kind.
std::string_view mnemonicOf(const FunctionCommand& command) {
    const FunctionInfo* info = FindFunction(command.kind);
    return info ? info->mnemonic : std::string_view{};
}
// The clipboard and row commands, in the order Menu138 lists them.
std::span<const int> contextMenu() { return Menu138; }
// The eight drawing commands, each with the label Menu141 gives it.
std::span<const FunctionMenuItem> elementMenu() { return Menu141; }

} // namespace velmora
