// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/CDocument.h"

#include "platform/AtomicFile.h"
#include "platform/DocumentTemplate.h"
#include "platform/FileDialogs.h"
#include "platform/Ui.h"

#include <cerrno>
#include <unistd.h>

namespace velmora {

// Takes everything after the last slash, or the whole text when there is none: "dir/prog.lad"
// gives "prog.lad", and a path ending in a slash gives an empty name.
std::string FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The title follows through SetTitle, so onTitleChanged runs only when the file name differs from
// the current title.
void CDocument::SetPathName(const std::string& path) {
    pathName = path;
    SetTitle(FileNameOf(path));
}

void CDocument::SetTitle(const std::string& text) {
    // Returning on an equal text keeps windows from being told of a change that did not happen.
    if (title == text) {
        return;
    }
    title = text;
    if (onTitleChanged) {
        onTitleChanged();
    }
}

// The title is left as it was; the modified flag notifies only if it was set.
bool CDocument::OnNewDocument() {
    DeleteContents();
    pathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path) {
    std::string bytes;
    // The read happens before DeleteContents, so a file that cannot be read leaves the current
    // document untouched.
    if (const auto problem = ReadRegularFile(path, bytes, MaxFileBytes())) {
        platformUi.FileFailed(std::string(DocumentText::OpenFailed), *problem);
        return false;
    }
    OpenFromBytes(path, std::move(bytes));
    return true;
}

bool CDocument::OpenFromBytes(const std::string& path, std::string bytes) {
    DeleteContents();
    bool understood = true;
    // An empty file skips Serialize and counts as understood, so it opens as an empty document
    // under its path.
    if (!bytes.empty()) {
        Archive archive(Archive::Mode::Load, path, std::move(bytes));
        Serialize(archive);
        understood = !archive.FormatError();
    }
    SetModifiedFlag(false);
    if (understood) {
        SetPathName(path);
    } else {
        // The title still shows the file's name, but with no path DoFileSave goes to the dialog
        // instead of overwriting the unreadable file.
        pathName.clear();
        SetTitle(FileNameOf(path));
    }
    return understood;
}

bool CDocument::OnSaveDocument(const std::string& path) {
    Archive archive(Archive::Mode::Store, path);
    Serialize(archive);
    // On failure the modified flag stays set, so SaveModified keeps the document open.
    if (const auto problem = ReplaceFile(path, archive.Bytes())) {
        platformUi.FileFailed(std::string(DocumentText::SaveFailed), *problem);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::SaveModified() {
    if (!IsModified()) {
        return true;
    }
    const std::string prompt =
        FillText(DocumentText::SaveChangesPrompt, {pathName.empty() ? title : pathName});
    switch (platformUi.AskYesNoCancel(prompt)) {
    case Ui::Answer::Yes:
        // A failed save or a cancelled dialog returns false here too.
        return DoFileSave();
    case Ui::Answer::No:
        return true;
    case Ui::Answer::Cancel:
        break;
    }
    return false;
}

bool CDocument::DoFileSave() {
    // Writing replaces the file by a new one, which would get past a read-only file's mode.
    if (!pathName.empty() && ::access(pathName.c_str(), W_OK) != 0 && errno != ENOENT) {
        return DoSave({}, true);
    }
    if (!pathName.empty() && RefusedName(pathName)) {
        return DoSave({}, true);
    }
    // An empty path name makes DoSave ask for a file.
    return DoSave(pathName, true);
}

bool CDocument::DoSave(const std::string& path, bool replace) {
    std::string target = path;
    if (target.empty()) {
        std::string initial = pathName.empty() ? title : pathName;
        // Only an unnamed document gets the extension, and only when its title has no dot.
        if (pathName.empty() && FileNameOf(initial).find('.') == std::string::npos) {
            initial += DocumentTemplate::Extension;
        }
        if (RefusedName(initial)) {
            // Offer the same name with the document's own extension in its place.
            const std::size_t dot = initial.rfind('.');
            // A dot at the start of the file name is not taken as an extension: ".x" or "dir/.x"
            // keep it and get the extension appended; "prog.x" becomes "prog" plus the extension.
            if (dot != std::string::npos && dot > initial.rfind('/') + 1) {
                initial.erase(dot);
            }
            initial += DocumentTemplate::Extension;
        }
        const auto chosen = platformUi.FileDialog(SaveFileRequest(
            DocumentTemplate::Extension.substr(1), initial, DocumentTemplate::SaveFilter()));
        if (!chosen || chosen->empty()) {
            return false;
        }
        target = *chosen;
    }
    // Checked again because the name chosen in the dialog, or a path given by the caller, may
    // itself be refused.
    if (const auto refusal = RefusedName(target)) {
        platformUi.MessageBox(*refusal);
        return false;
    }
    if (!OnSaveDocument(target)) {
        return false;
    }
    // Without replace the file is a copy; the document keeps its name.
    if (replace) {
        SetPathName(target);
    }
    return true;
}

} // namespace velmora
