// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/LadderCompiler.h"
#include "document/SymbolComments.h"
#include "model/EditorSelection.h"
#include "model/LadderInfo.h"
#include "model/LadderProgram.h"
#include "platform/CDocument.h"
#include "platform/DialogData.h"
#include "platform/OutputPanes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class Ui;

// One open ladder: the model, its symbol comments, the editing position and the compiler. It
// speaks to the user only through the Ui and the output panes it is given.
class CVelmoraDoc : public CDocument {
public:
    CVelmoraDoc(OutputPanes& panes, Ui& ui);
    ~CVelmoraDoc() override = default;

    OutputPanes& Panes() { return panes; }
    Ui& UserInterface() { return ui; }

    // A ladder of one empty row.
    bool OnNewDocument() override;
    // Also writes the symbol comments beside the file. A failed write is also reported in the
    // output pane, after the writer's lines, and leaves the document modified.
    bool OnSaveDocument(const std::string& path) override;
    // Empties the panes.
    void OnCloseDocument() override;
    // A ladder file is never larger than its header, its rows and their comment records.
    std::size_t MaxFileBytes() const override;
    // A name ending in CON is read in the controller's own row layout and never written.
    std::optional<std::string> RefusedName(const std::string& path) const override;

    // Loads a ladder file's bytes as opening it does: progress in the output pane, a format
    // error shown (and the ladder left without rows), the default symbol comments added and
    // then those kept beside the file (a missing or unreadable one quietly adds nothing), the
    // numbers registered, and boxes of older files given their full height. fileName chooses
    // the "CON" layout. An empty file quietly gives a ladder without rows.
    bool LoadLadder(std::string_view bytes, std::string_view fileName);

    // The convert command: converts and reports in the panes, only the last error as one line.
    // A success shows the instruction list; a failure leaves that pane with whatever an earlier
    // conversion put there.
    bool OnConvert();
    // Called when a conversion of OnConvert (the command's own or the one a writing command
    // starts with) fails with an error at a ladder row, with that row and the cell's column (-1
    // where the compiler names none), so the editing position can follow.
    std::function<void(int row, int column)> onConversionError;
    // The instruction list of this ladder's last successful conversion, as the pane shows it;
    // null before the first. An edit since leaves it in place (IsConverted() tells).
    const std::vector<OutputPanes::ListedLine>* Listing() const {
        return listing ? &*listing : nullptr;
    }

    // Whether the compiler's instruction list and code are those of the ladder as it stands: set
    // by a successful convert command, cleared by every edit and by a failed conversion. The
    // commands that write them convert first while it is false.
    bool IsConverted() const { return converted; }
    // An edit of the ladder: marks the document modified and its last conversion out of date.
    void LadderChanged();
    // Called whenever IsConverted() changes.
    std::function<void()> onConvertedChanged;
    // Called after every edit of the ladder, and after every change of its symbol comments (a
    // typed comment, an import).
    std::function<void()> onLadderChanged;
    std::function<void()> onSymbolCommentsChanged;

    // The ladder-information dialog over info's version, machine and modifier; OK stores the
    // texts, cut to their fields' widths in bytes. Never marks the document modified.
    void EditLadderInfo();

    // The file commands. Each answers whether it wrote its file; refusals and failures have been
    // shown to the user.
    bool OnSaveBinaryFile();
    bool OnSaveLadderFile();
    bool OnSaveInstructionList();
    void OnEditLadderInfo();
    bool OnSaveOldLadderFile();
    bool OnExportComments();
    bool OnImportComments();

    // The comment slot of the cursor cell's address, or of addressText while lookupByText is set.
    // Throws SymbolCommentError when there is no such address.
    std::string& SymbolComment(std::string_view addressText = {});
    // Stores the cursor cell's comment and marks the document modified; false after showing
    // "Error Note!".
    bool SetSymbolComment(std::string_view text);
    // Adds a comment file to the table; an empty path means the default file. Does not mark the
    // document modified; the import command does.
    std::optional<FileProblem> ImportSymbolComments(const std::string& path);

    // The path name without its last four characters, followed by extension: the name the file
    // commands offer first (".grp" alone for a ladder never saved).
    std::string DerivedFileName(std::string_view extension) const;

    // SymbolComment looks up its address text rather than the cursor cell.
    bool lookupByText = false;
    LadderInfo info;
    std::unique_ptr<SymbolCommentTable> symbolComments;
    ItemSetData itemDialog;
    // Large fixed-capacity members live on the heap so a document can be created anywhere.
    std::unique_ptr<LadderProgram> programStorage;
    std::unique_ptr<LadderProgram> oldProgramStorage;
    LadderProgram& program;
    LadderProgram& oldProgram;
    EditorSelection selection;
    std::unique_ptr<LadderCompiler> compilerStorage;
    LadderCompiler& compiler;

protected:
    void Serialize(Archive& archive) override;

private:
    // Converts when the results at hand are not the current ladder's; false, after the error
    // line, when the ladder does not convert.
    bool EnsureConverted();
    void SetConverted(bool value);

    // The compiler's results are the current ladder's: no edit since its last conversion.
    bool converted = false;
    std::optional<std::vector<OutputPanes::ListedLine>> listing;
    std::optional<std::string> AskSaveFile(std::string_view extension, std::string initialName,
                                           std::string_view filter);
    bool WriteChosenFile(const std::string& path, std::string_view bytes);
    enum class CommentFile { Write, Skip };
    bool WriteLadderFile(const std::string& path, const LadderProgram& ladder,
                         CommentFile comments);
    // Writes the symbol comments beside the ladder file at ladderPath; a failure is reported as
    // a failed save.
    bool WriteCommentFile(const std::string& ladderPath);

    OutputPanes& panes;
    Ui& ui;
};

} // namespace velmora
