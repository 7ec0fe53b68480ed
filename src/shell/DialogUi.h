// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Ui.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace velmora {

// The Ui with real modal dialogs, parented to the active window.
class DialogUi : public QObject, public Ui {
    Q_OBJECT
public:
    void MessageBox(const std::string& text) override;
    void FileFailed(const std::string& text, const FileProblem& problem) override;
    Answer AskYesNoCancel(const std::string& text) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    bool ItemSetDialog(ItemSetData& data) override;
    bool FuncDialog(FuncData& data) override;
    bool NoteDialog(NoteData& data) override;
    bool InsertLineDialog(InsertLineData& data) override;
    bool LadInfoDialog(LadInfoData& data) override;
    bool SelMulRowDialog(SelMulRowData& data) override;
    bool GotoLineDialog(GotoLineData& data) override;

signals:
    // A dialog or message box is about to open and hold up the application until it closes.
    void aboutToBlock();
};

// The filters of a file dialog in the toolkit's form: each choice shows its name and filters
// by its patterns.
QStringList nameFilters(const std::string& filter);

} // namespace velmora
