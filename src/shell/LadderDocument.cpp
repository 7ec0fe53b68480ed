#include "shell/LadderDocument.h"

#include "document/CVelmoraDoc.h"
#include "editor/UnDoList.h"
#include "shell/CommandTable.h"
#include "shell/ConvertCommand.h"
#include "shell/MainWindow.h"
#include "shell/view/EditCommands.h"
#include "shell/view/LadderView.h"

#include <QFile>

#include <algorithm>

namespace velmora {

namespace {
QString FromPath(const std::string& path) { return QFile::decodeName(path.c_str()); }
std::string ToPath(const QString& path) { return QFile::encodeName(path).toStdString(); }
} // namespace

LadderDocument::LadderDocument(OutputPanes& panes, Ui& ui)
    : LadderDocument(std::make_unique<CVelmoraDoc>(panes, ui)) {}

LadderDocument::LadderDocument(std::unique_ptr<CVelmoraDoc> ladder)
    : ladder(std::move(ladder)), undo(std::make_unique<UnDoList>()) {
    this->ladder->onTitleChanged = [this] { emit TitleChanged(); };
    ConnectCommands();
}

LadderDocument::~LadderDocument() { ladder->onTitleChanged = nullptr; }

QString LadderDocument::PathName() const { return FromPath(ladder->PathName()); }

void LadderDocument::SetPathName(const QString& path) { ladder->SetPathName(ToPath(path)); }

QString LadderDocument::Title() const { return FromPath(ladder->Title()); }

void LadderDocument::SetTitle(const QString& text) { ladder->SetTitle(ToPath(text)); }

bool LadderDocument::IsModified() const { return ladder->IsModified(); }

bool LadderDocument::SaveModified() { return ladder->SaveModified(); }

bool LadderDocument::Save(bool askName) {
    return askName ? ladder->DoSave({}, true) : ladder->DoFileSave();
}

void LadderDocument::OnCloseDocument() { ladder->OnCloseDocument(); }

QWidget* LadderDocument::CreateView() {
    CVelmoraDoc& doc = *ladder;
    auto* view = new LadderView(doc, doc.Panes());
    new EditCommands(*view, *undo, SharedLadderClipboard(), [&doc] { doc.SetModifiedFlag(); });
    // Every window on the document shows the same ladder: a change in one repaints the others.
    for (const QPointer<LadderView>& other : views) {
        if (other) {
            connect(view, &LadderView::viewChanged, other, &LadderView::OnUpdate);
            connect(other, &LadderView::viewChanged, view, &LadderView::OnUpdate);
        }
    }
    views.erase(std::remove_if(views.begin(), views.end(),
                               [](const QPointer<LadderView>& v) { return v.isNull(); }),
                views.end());
    views.emplace_back(view);
    return view;
}

void LadderDocument::ConnectCommands() {
    CVelmoraDoc& doc = *ladder;
    commands.Connect(Cmd::SaveBinaryFile, [&doc] { doc.OnSaveBinaryFile(); });
    commands.Connect(Cmd::SaveLadderFile, [&doc] { doc.OnSaveLadderFile(); });
    commands.Connect(Cmd::EditLadderInfo, [&doc] { doc.OnEditLadderInfo(); });
    commands.Connect(Cmd::SaveInstructionList, [&doc] { doc.OnSaveInstructionList(); });
    commands.Connect(Cmd::OldLadderFile, [&doc] { doc.OnSaveOldLadderFile(); });
    commands.Connect(Cmd::ExportComments, [&doc] { doc.OnExportComments(); });
    commands.Connect(Cmd::ImportComments, [&doc] { doc.OnImportComments(); });
    commands.Connect(Cmd::Convert,
                     [&doc] { RunConvertCommand(doc.compiler, doc.converted, doc.Panes()); });
}

Application::DocumentFactory LadderDocumentFactory(Application& app, Ui& ui) {
    return [&app, &ui](const QString* path) -> std::unique_ptr<LadderDocument> {
        auto document = std::make_unique<LadderDocument>(app.MainFrame()->Panes(), ui);
        CVelmoraDoc& ladder = document->Ladder();
        const bool made = path ? ladder.OnOpenDocument(QFile::encodeName(*path).toStdString())
                               : ladder.OnNewDocument();
        if (!made) {
            return nullptr;
        }
        return document;
    };
}

} // namespace velmora
