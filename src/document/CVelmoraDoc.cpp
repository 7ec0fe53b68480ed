// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/CVelmoraDoc.h"

#include "document/LadderFile.h"
#include "document/OldLayout.h"
#include "document/RowInsertion.h"
#include "platform/AtomicFile.h"
#include "platform/FileDialogs.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "platform/Text.h"
#include "platform/Ui.h"

namespace velmora {

namespace {

// The messages named here are used from more than one handler, so each wording is defined once.
constexpr std::string_view SaveFailed = CORE_TEXT("保存文件失败!");
constexpr std::string_view SaveSucceeded = CORE_TEXT("保存文件成功!");
constexpr std::string_view OpenFailed = CORE_TEXT("打开文件失败!");
constexpr std::string_view ConNameRefused =
    CORE_TEXT("名称以CON结尾的梯形图文件只能读取，不能写入，请换一个文件名保存!");

// Each dialog filter pairs a description with a pattern, separated by '|' and ending in a doubled
// bar; they are passed to the save and open file requests below.
constexpr std::string_view BinaryFilter = CORE_TEXT("梯图二进制文件 (*.dat)|*.dat||");
constexpr std::string_view LadderFilter = CORE_TEXT("梯形图文件 (*.grp)|*.grp||");
constexpr std::string_view InstructionFilter = CORE_TEXT("指令表文件 (*.txt)|*.txt||");
constexpr std::string_view ExportFilter = CORE_TEXT("文本文件 (*.txt)|*.txt||");
constexpr std::string_view ImportFilter = CORE_TEXT("文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||");
// Default names offered in the save dialog where the file name is not derived from the ladder's
// own path.
constexpr std::string_view BinaryFileName = "Ladbin.dat";
constexpr std::string_view ExportFileName = "LadChi01.txt";

// Whether the path, upper-cased, ends in GRP: such files carry no trailing comment records.
bool EndsInGrp(std::string_view path) {
    // Without this guard, size() - 3 would wrap around on a short path.
    if (path.size() < 3) {
        return false;
    }
    const std::string_view tail = path.substr(path.size() - 3);
    // Only ASCII a to z are folded, so a byte of a multibyte UTF-8 character never matches; for
    // "prog.Grp" the tail "Grp" folds to G, R, P and the result is true.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return upper(tail[0]) == 'G' && upper(tail[1]) == 'R' && upper(tail[2]) == 'P';
}

// The lines of a pane's text, shown again in another pane.
void AppendLines(OutputPanes& panes, std::string_view text) {
    // Splits only on CRLF, so a lone "\n" stays inside its line. When no CRLF remains, find
    // returns npos, substr takes the rest and the whole view is consumed; "a\r\nb\r\n" appends "a"
    // then "b" and no empty last line.
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        panes.AppendOutputLine(std::string(text.substr(0, end)));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
    }
}

// The last error's line, leading to its row.
void ReportLastError(OutputPanes& panes, const LadderCompiler& compiler) {
    // When the compiler has no diagnostic, -1 is passed for both row and column.
    const std::optional<Diagnostic> error = compiler.LastError();
    panes.AppendOutputLine(compiler.ReportLine(), error ? error->row : -1,
                           error ? error->column : -1);
}

// Compilation fails unless the file format's row limit equals the in-memory program's.
static_assert(LadderFileLayout::MaxRows == LadderProgram::MaxRows);

} // namespace

// The symbol table, both programs and the compiler are owned through the *Storage pointers, and
// program, oldProgram and compiler are references to them. The references must be declared after
// their storage, since members initialise in declaration order.
CVelmoraDoc::CVelmoraDoc(OutputPanes& outputPanes, Ui& userInterface)
    : CDocument(userInterface), symbolComments(std::make_unique<SymbolCommentTable>()),
      programStorage(std::make_unique<LadderProgram>()),
      oldProgramStorage(std::make_unique<LadderProgram>()), program(*programStorage),
      oldProgram(*oldProgramStorage), compilerStorage(std::make_unique<LadderCompiler>()),
      compiler(*compilerStorage), panes(outputPanes), ui(userInterface) {}

bool CVelmoraDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    // A new ladder starts with one empty row at position 0.
    InsertRowsOrRefuse(program, 0, 1, ui);
    // Rebuilds the registers of numbers in use; a new ladder has nothing to report.
    compiler.PreCheck(program);
    return true;
}

// Loading hands the bytes and path to LoadLadder and flags the archive on failure; saving edits
// the ladder information, attempts a conversion, then writes the ladder and, for non-GRP paths,
// the row comment records after it.
void CVelmoraDoc::Serialize(Archive& archive) {
    if (archive.IsLoading()) {
        if (!LoadLadder(archive.Bytes(), archive.PathName())) {
            archive.SetFormatError();
        }
        return;
    }

    // The information dialog runs first so its version, machine and modifier go into the written
    // bytes; cancelling it keeps the previous values.
    EditLadderInfo();
    // A ladder that does not convert is saved all the same; its error stays in view below the
    // writer's progress, so the user sees why and can go to the row.
    const bool convertible = compiler.Convert(program) == ConvertResult::Converted;
    if (!convertible) {
        // The code buffer now holds a half-built conversion, which no file command may write.
        SetConverted(false);
    }
    archive.Write(WriteLadder(program, info, panes));
    // The path before a Save As: the file the ladder came from decides.
    if (!EndsInGrp(PathName())) {
        archive.Write(WriteRowCommentRecords(program, panes));
    }
    if (!convertible) {
        ReportLastError(panes, compiler);
        panes.AppendOutputLine(CORE_TEXT("梯形图转换失败!"));
    }
}

// The comment file is written only after the base save succeeds; a failure in either returns
// false.
bool CVelmoraDoc::OnSaveDocument(const std::string& path) {
    if (!CDocument::OnSaveDocument(path)) {
        panes.AppendOutputLine(std::string(SaveFailed));
        return false;
    }
    if (!WriteCommentFile(path)) {
        // The comments are not on disk yet, so closing must still offer to save.
        SetModifiedFlag();
        return false;
    }
    return true;
}

std::size_t CVelmoraDoc::MaxFileBytes() const { return MaxLadderFileBytes; }

// Only names that IsConFileName accepts are refused; the returned text is what WriteLadderFile
// shows in a message box.
std::optional<std::string> CVelmoraDoc::RefusedName(const std::string& path) const {
    if (IsConFileName(FileNameOf(path))) {
        return std::string(ConNameRefused);
    }
    return std::nullopt;
}

void CVelmoraDoc::OnCloseDocument() {
    // The instruction pane and output are cleared before the base close.
    panes.CloseInstructionPane();
    panes.ClearOutput();
    CDocument::OnCloseDocument();
}

bool CVelmoraDoc::LoadLadder(std::string_view bytes, std::string_view fileName) {
    // Any earlier conversion and old-layout copy belong to the previous ladder, so both are
    // dropped before parsing, even if the parse then fails.
    SetConverted(false);
    oldProgram.Clear();
    // An empty file is a ladder without rows, loaded without a word.
    if (bytes.empty()) {
        program.Clear();
        return true;
    }
    panes.ClearOutput();
    panes.AppendOutputLine(CORE_TEXT("正在载入文件......"));
    // The layout is chosen from the file name; on a format error the reason is shown in a dialog
    // and in the output pane, and false makes Serialize flag the archive.
    if (const std::optional<LadderFormatError> error =
            ParseLadder(bytes, LayoutForFileName(fileName), program, info)) {
        ui.FileFailed(std::string(LadderOpenFailed),
                      FileProblem{FileProblem::Action::Read, std::string(fileName), error->reason});
        panes.AppendOutputLine(std::string(CORE_TEXT("格式错误!")) + "\r\n" +
                               std::string(LadderOpenFailed));
        return false;
    }
    // The default comments are imported first, from an empty path, then the comment file that sits
    // beside the ladder, when the archive has a name.
    velmora::ImportSymbolComments(*symbolComments, {});
    if (!fileName.empty()) {
        velmora::ImportSymbolComments(*symbolComments, LadderCommentFileName(fileName));
    }
    panes.AppendOutputLine(CORE_TEXT("文件载入完成!"));
    compiler.PreCheck(program);
    ExpandBoxes(program, ui);
    return true;
}

bool CVelmoraDoc::OnConvert() {
    panes.ClearOutput();
    panes.AppendOutputLine("Converting...");
    // On failure the error row and column go to onConversionError, if it is set, but only when the
    // row is not negative.
    if (compiler.Convert(program) != ConvertResult::Converted) {
        SetConverted(false);
        ReportLastError(panes, compiler);
        const std::optional<Diagnostic> error = compiler.LastError();
        if (error && error->row >= 0 && onConversionError) {
            onConversionError(error->row, error->column);
        }
        return false;
    }
    SetConverted(true);
    panes.AppendOutputLine("Convert succeed!");
    // Lines carry the ladder's GBK operand bytes; the panes show UTF-8 without row numbers, and
    // each line keeps the step and the cell it leads to.
    const std::vector<std::string>& lines = compiler.Lines();
    // steps[i] belongs to lines[i]. A negative step means the line has no code step and gets no
    // cell; otherwise the step indexes SourceMap, so step 5 takes its row and column from
    // cells[5].
    const std::span<const int> steps = compiler.LineSteps();
    const std::span<const SourceLocation> cells = compiler.SourceMap();
    std::vector<OutputPanes::ListedLine> shown;
    shown.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        OutputPanes::ListedLine listed{GbkToUtf8(RowSuffix::Strip(lines[i])), {}};
        listed.link.step = steps[i];
        if (steps[i] >= 0) {
            const SourceLocation& cell = cells[static_cast<std::size_t>(steps[i])];
            listed.link.row = cell.row;
            listed.link.column = cell.column;
        }
        shown.push_back(std::move(listed));
    }
    // The new listing replaces the previous one in listing before the pane is shown from it.
    listing = std::move(shown);
    panes.ShowInstructionList(*listing);
    return true;
}

// The three fields are fixed-size character arrays, turned into text for the dialog and written
// back only when it is confirmed.
void CVelmoraDoc::EditLadderInfo() {
    LadInfoData data;
    data.version = FieldText(info.version.data(), info.version.size());
    data.machine = FieldText(info.machine.data(), info.machine.size());
    data.modifier = FieldText(info.modifier.data(), info.modifier.size());
    if (!ui.LadInfoDialog(data)) {
        return;
    }
    SetField(info.version.data(), info.version.size(), data.version);
    SetField(info.machine.data(), info.machine.size(), data.machine);
    SetField(info.modifier.data(), info.modifier.size(), data.modifier);
}

void CVelmoraDoc::OnEditLadderInfo() { EditLadderInfo(); }

// Drops four characters from the end of the path, stepping back over UTF-8 continuation bytes
// (10xxxxxx) so a multibyte character counts once: "程序.grp" becomes "程序" and then gets the
// extension. A path shorter than four characters ends empty.
std::string CVelmoraDoc::DerivedFileName(std::string_view extension) const {
    // Characters, not bytes, so a name never ends in half a character.
    std::string_view base = PathName();
    for (int i = 0; i < 4 && !base.empty(); ++i) {
        std::size_t end = base.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(base[end]) & 0xC0) == 0x80) {
            --end;
        }
        base = base.substr(0, end);
    }
    return std::string(base) + std::string(extension);
}

// Converts only when no current conversion exists; a failed conversion reports its error through
// OnConvert.
bool CVelmoraDoc::EnsureConverted() { return converted || OnConvert(); }

// The callback fires only on a real change, so repeated calls with the same value stay silent.
void CVelmoraDoc::SetConverted(bool value) {
    if (converted == value) {
        return;
    }
    converted = value;
    if (onConvertedChanged) {
        onConvertedChanged();
    }
}

// Every edit marks the document modified and makes the conversion stale before listeners hear of
// it.
void CVelmoraDoc::LadderChanged() {
    SetModifiedFlag();
    SetConverted(false);
    if (onLadderChanged) {
        onLadderChanged();
    }
}

std::optional<std::string> CVelmoraDoc::AskSaveFile(std::string_view extension,
                                                    std::string initialName,
                                                    std::string_view filter) {
    auto path = ui.FileDialog(SaveFileRequest(extension, std::move(initialName), filter));
    // An empty path from the dialog is treated the same as a cancel.
    if (path && path->empty()) {
        path.reset();
    }
    return path;
}

bool CVelmoraDoc::WriteChosenFile(const std::string& path, std::string_view bytes) {
    // ReplaceFile returns a problem only on failure; the failure is shown both in a dialog and in
    // the output pane.
    const auto problem = ReplaceFile(path, bytes);
    if (!problem) {
        return true;
    }
    ui.FileFailed(std::string(SaveFailed), *problem);
    panes.AppendOutputLine(std::string(SaveFailed));
    return false;
}

bool CVelmoraDoc::WriteLadderFile(const std::string& path, const LadderProgram& ladder,
                                  CommentFile comments) {
    // Order matters: the name is checked, the bytes are built, the file is written, then the
    // comment file; the progress and success message appear only after all of these.
    if (const auto refusal = RefusedName(path)) {
        ui.MessageBox(*refusal);
        return false;
    }
    // The writer's progress is shown only once the file is there, and a failed write leaves
    // the ladder information as it was.
    const auto date = info.date;
    OutputPanes progress;
    const std::string bytes = WriteLadder(ladder, info, progress);
    if (!WriteChosenFile(path, bytes)) {
        info.date = date;
        return false;
    }
    // If the comment file fails, the ladder file already on disk stays, but no success message is
    // shown.
    if (comments == CommentFile::Write && !WriteCommentFile(path)) {
        return false;
    }
    panes.ClearOutput();
    AppendLines(panes, progress.Output().text);
    panes.AppendOutputLine(std::string(SaveSucceeded));
    return true;
}

bool CVelmoraDoc::OnSaveBinaryFile() {
    // The binary file is the compiler's code, so it needs a current conversion.
    if (!EnsureConverted()) {
        return false;
    }
    const auto path = AskSaveFile("dat", std::string(BinaryFileName), BinaryFilter);
    if (!path) {
        return false;
    }
    panes.SetOutputText(CORE_TEXT("正在保存文件..."));
    if (!WriteChosenFile(*path, compiler.BinaryCode())) {
        return false;
    }
    panes.AppendOutputLine(std::string(SaveSucceeded));
    return true;
}

bool CVelmoraDoc::OnSaveLadderFile() {
    if (!EnsureConverted()) {
        return false;
    }
    // The information dialog runs before the path is asked for, so its edits are kept even if the
    // save dialog is then cancelled.
    EditLadderInfo();
    const auto path = AskSaveFile("grp", DerivedFileName(".grp"), LadderFilter);
    return path && WriteLadderFile(*path, program, CommentFile::Write);
}

bool CVelmoraDoc::OnSaveInstructionList() {
    if (!EnsureConverted()) {
        return false;
    }
    const auto path = AskSaveFile("txt", DerivedFileName(".txt"), InstructionFilter);
    if (!path) {
        return false;
    }
    // The written text is the compiler's instruction text, not the listing shown in the pane.
    if (!WriteChosenFile(*path, compiler.InstructionText())) {
        return false;
    }
    panes.ClearOutput();
    panes.AppendOutputLine(CORE_TEXT("正在保存文件......"));
    panes.AppendOutputLine(std::string(SaveSucceeded));
    return true;
}

bool CVelmoraDoc::OnSaveOldLadderFile() {
    if (!EnsureConverted()) {
        return false;
    }
    EditLadderInfo();
    const auto path = AskSaveFile("grp", DerivedFileName(".grp"), LadderFilter);
    if (!path) {
        return false;
    }
    // Converted before the file is touched, so a refused ladder never costs an existing file.
    if (!ConvertToOldLayout(program, oldProgram, panes, ui)) {
        panes.AppendOutputLine(CORE_TEXT("梯形图文件输出失败!"));
        return false;
    }
    // Tools reading the old layout know no comment file beside it.
    return WriteLadderFile(*path, oldProgram, CommentFile::Skip);
}

bool CVelmoraDoc::OnExportComments() {
    const auto path = AskSaveFile("txt", std::string(ExportFileName), ExportFilter);
    if (!path) {
        return false;
    }
    // While lookupByText is set, SymbolComment resolves by the address text instead of the current
    // selection.
    lookupByText = true;
    const std::string bytes = ExportSymbolComments(*symbolComments);
    lookupByText = false;
    // A write failure is reported through the same dialog path as other file problems, with the
    // OpenFailed text.
    if (const auto problem = ReplaceFile(*path, bytes)) {
        ui.FileFailed(std::string(OpenFailed), *problem);
        return false;
    }
    panes.SetOutputText(CORE_TEXT("正在保存注释..."));
    panes.AppendOutputLine(CORE_TEXT("保存完成!"));
    return true;
}

bool CVelmoraDoc::OnImportComments() {
    const auto path = ui.FileDialog(OpenFileRequest(ImportFilter));
    if (!path || path->empty()) {
        return false;
    }
    panes.SetOutputText(CORE_TEXT("正在载入注释..."));
    // The member overload is used so onSymbolCommentsChanged fires on success.
    if (const auto problem = ImportSymbolComments(*path)) {
        ui.FileFailed(std::string(OpenFailed), *problem);
        return false;
    }
    panes.AppendOutputLine(CORE_TEXT("载入成功!"));
    // The imported comments are kept only by saving the ladder.
    SetModifiedFlag();
    return true;
}

// Returns a reference into the table, so the caller can edit the comment in place.
std::string& CVelmoraDoc::SymbolComment(std::string_view addressText) {
    if (lookupByText) {
        return velmora::SymbolComment(*symbolComments, addressText);
    }
    return velmora::SymbolComment(*symbolComments, program, selection);
}

bool CVelmoraDoc::SetSymbolComment(std::string_view text) {
    // On refusal nothing is marked modified and no listener is told.
    if (!velmora::SetSymbolComment(*symbolComments, program, selection, text, panes, ui)) {
        return false;
    }
    SetModifiedFlag();
    if (onSymbolCommentsChanged) {
        onSymbolCommentsChanged();
    }
    return true;
}

std::optional<FileProblem> CVelmoraDoc::ImportSymbolComments(const std::string& path) {
    // The callback fires only when no problem was returned.
    auto problem = velmora::ImportSymbolComments(*symbolComments, path);
    if (!problem && onSymbolCommentsChanged) {
        onSymbolCommentsChanged();
    }
    return problem;
}

bool CVelmoraDoc::WriteCommentFile(const std::string& ladderPath) {
    // Bare lines are needed for the slots the default file fills, so it is read as it is now.
    SymbolCommentTable defaults;
    velmora::ImportSymbolComments(defaults, {});
    // The comment file's name is derived from the ladder path, and the document's table is written
    // together with the freshly read defaults.
    return WriteChosenFile(LadderCommentFileName(ladderPath),
                           WriteLadderComments(*symbolComments, defaults));
}

} // namespace velmora
