// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LadderDocument.h"

#include "document/CVelmoraDoc.h"
#include "editor/UnDoList.h"
#include "shell/CommandTable.h"
#include "shell/MainWindow.h"
#include "shell/view/EditCommands.h"
#include "shell/view/LadderView.h"

#include <QFile>

#include <algorithm>

namespace velmora {

namespace {
// Both directions use Qt's local file-name encoding, so the core document holds the bytes the file
// system uses, and QString values come back decoded the same way.
QString fromPath(const std::string& path) { return QFile::decodeName(path.c_str()); }
std::string toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
} // namespace

// Delegates to the owning constructor with a fresh core document reporting through the given panes
// and UI.
LadderDocument::LadderDocument(OutputPanes& panes, Ui& ui)
    : LadderDocument(std::make_unique<CVelmoraDoc>(panes, ui)) {}

// Each core callback is forwarded as a Qt signal that windows can connect to; the lambdas capture
// this, which is why the destructor clears them. connectCommands comes last because its handlers
// bind to the core document held in mLadder.
LadderDocument::LadderDocument(std::unique_ptr<CVelmoraDoc> ladder)
    : mLadder(std::move(ladder)), mUndo(std::make_unique<UnDoList>()) {
    mLadder->onTitleChanged = [this] { emit titleChanged(); };
    mLadder->onModifiedChanged = [this] { emit modifiedChanged(); };
    mLadder->onConvertedChanged = [this] {
        emit convertedChanged();
        // Only a conversion that succeeds sets the flag, and it lists its instructions.
        if (isConverted()) {
            emit instructionListShown();
        }
    };
    mLadder->onConversionError = [this](int row, int column) {
        emit conversionFailed(row, column);
    };
    mLadder->onLadderChanged = [this] { emit ladderChanged(); };
    mLadder->onSymbolCommentsChanged = [this] { emit symbolCommentsChanged(); };
    mUndo->onAvailableChanged = [this] { emit undoChanged(); };
    connectCommands();
}

// Members are destroyed after this body runs; clearing every callback first means nothing the core
// document or the history does while being destroyed can reach this half-destroyed object.
LadderDocument::~LadderDocument() {
    mLadder->onTitleChanged = nullptr;
    mLadder->onModifiedChanged = nullptr;
    mLadder->onConvertedChanged = nullptr;
    mLadder->onConversionError = nullptr;
    mLadder->onLadderChanged = nullptr;
    mLadder->onSymbolCommentsChanged = nullptr;
    mUndo->onAvailableChanged = nullptr;
}

QString LadderDocument::pathName() const { return fromPath(mLadder->PathName()); }

void LadderDocument::setPathName(const QString& path) { mLadder->SetPathName(toPath(path)); }

QString LadderDocument::title() const { return fromPath(mLadder->Title()); }

// The title passes through the same file-name encoding as paths, as the core keeps both as byte
// strings.
void LadderDocument::setTitle(const QString& text) { mLadder->SetTitle(toPath(text)); }

bool LadderDocument::isModified() const { return mLadder->IsModified(); }

bool LadderDocument::isConverted() const { return mLadder->IsConverted(); }

bool LadderDocument::saveModified() { return mLadder->SaveModified(); }

bool LadderDocument::save(bool askName) {
    return askName ? mLadder->DoSave({}, true) : mLadder->DoFileSave();
}

void LadderDocument::onCloseDocument() { mLadder->OnCloseDocument(); }

// Every view works on the one core document and its panes, and every view's EditCommands shares
// the single history and clipboard.
QWidget* LadderDocument::createView() {
    CVelmoraDoc& doc = *mLadder;
    auto* view = new LadderView(doc, doc.Panes());
    // The last argument marks the core document modified after an edit; it captures the core
    // document by reference.
    new EditCommands(*view, *mUndo, sharedLadderClipboard(), [&doc] { doc.SetModifiedFlag(); });
    // Symbol names drawn under the elements follow their comments, which an edit (a typed
    // comment, an undo) changes too.
    connect(this, &LadderDocument::symbolCommentsChanged, view, &LadderView::onSymbolNamesChanged);
    connect(this, &LadderDocument::ladderChanged, view, &LadderView::onSymbolNamesChanged);
    // Every window on the document shows the same ladder: a change in one repaints the others.
    for (const QPointer<LadderView>& other : mViews) {
        if (other) {
            connect(view, &LadderView::viewChanged, other, &LadderView::onUpdate);
            connect(other, &LadderView::viewChanged, view, &LadderView::onUpdate);
        }
    }
    // Closed views leave null pointers; pruning them keeps the list from growing as windows open
    // and close. The new view is added after the loop, so it is never wired to itself.
    mViews.erase(std::remove_if(mViews.begin(), mViews.end(),
                                [](const QPointer<LadderView>& v) { return v.isNull(); }),
                 mViews.end());
    mViews.emplace_back(view);
    return view;
}

// Commands the document answers itself, offered on a window's route after its view; each handler
// captures the core document by reference.
void LadderDocument::connectCommands() {
    CVelmoraDoc& doc = *mLadder;
    mCommands.connect(Cmd::SaveBinaryFile, [&doc] { doc.OnSaveBinaryFile(); });
    mCommands.connect(Cmd::SaveLadderFile, [&doc] { doc.OnSaveLadderFile(); });
    mCommands.connect(Cmd::EditLadderInfo, [&doc] { doc.OnEditLadderInfo(); });
    mCommands.connect(Cmd::SaveInstructionList, [&doc] { doc.OnSaveInstructionList(); });
    mCommands.connect(Cmd::OldLadderFile, [&doc] { doc.OnSaveOldLadderFile(); });
    mCommands.connect(Cmd::ExportComments, [&doc] { doc.OnExportComments(); });
    mCommands.connect(Cmd::ImportComments, [&doc] { doc.OnImportComments(); });
    mCommands.connect(Cmd::Convert, [this, &doc] {
        // instructionListShown is emitted only when OnConvert returns true, so the main window
        // takes this document as the listing's owner only after a conversion that succeeds.
        if (doc.OnConvert()) {
            emit instructionListShown();
        }
    });
}

// A null path means a new ladder. The document is built first and only then opened or created;
// when that fails it is dropped and nullptr returned, so the caller has nothing to show.
Application::DocumentFactory ladderDocumentFactory(Application& app, Ui& ui) {
    return [&app, &ui](const QString* path) -> std::unique_ptr<LadderDocument> {
        // app.mainWindow() is read each time the factory runs, not when it is made, so the main
        // window must exist by the first call.
        auto document = std::make_unique<LadderDocument>(app.mainWindow()->panes(), ui);
        CVelmoraDoc& ladder = document->ladder();
        const bool made = path ? ladder.OnOpenDocument(QFile::encodeName(*path).toStdString())
                               : ladder.OnNewDocument();
        if (!made) {
            return nullptr;
        }
        return document;
    };
}

} // namespace velmora
