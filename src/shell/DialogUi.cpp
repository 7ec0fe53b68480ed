// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/DialogUi.h"

#include "platform/DialogFields.h"
#include "shell/Translation.h"
#include "shell/dialogs/CommentDialog.h"
#include "shell/dialogs/ElementDialog.h"
#include "shell/dialogs/FunctionDialog.h"
#include "shell/dialogs/GoToLineDialog.h"
#include "shell/dialogs/InsertRowsDialog.h"
#include "shell/dialogs/LadderInfoDialog.h"
#include "shell/dialogs/SelectRowsDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace velmora {

namespace {

// Every dialog and box is parented to whichever window is active. When none is, the toolkit gives
// null and the dialog opens as a top-level window.
QWidget* owner() { return QApplication::activeWindow(); }

// aboutToBlock is emitted before the dialog exists. load copies the caller's data into the fields,
// and store copies it back only on acceptance. A cancelled or closed dialog therefore leaves data
// exactly as it was, and the return value tells which happened.
template <class Dialog, class Data> bool run(DialogUi& ui, Data& data) {
    emit ui.aboutToBlock();
    Dialog dialog(ui, owner());
    dialog.load(data);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    dialog.store(data);
    return true;
}

// Widens a box so that a title bar as the style draws one, with a menu button and three window
// buttons, shows its caption whole. The toolkit makes room for the caption's text alone, so
// under a short message "Velmora" would be cut to "Ve…ora".
void makeRoomForCaption(QMessageBox& box) {
    // A title bar 1000 pixels wide is laid out, and the label's share of it is measured. Probe
    // minus room is what the icon, buttons and frame take. If the label gets 900 pixels and the
    // caption is 60 wide, the box needs 100 + 60 + 24 = 184 pixels.
    constexpr int Probe = 1000;
    // The style elides a caption that comes within 14 pixels of the buttons; this keeps clear.
    constexpr int Margin = 24;
    QStyleOptionTitleBar option;
    option.initFrom(&box);
    option.rect =
        QRect(0, 0, Probe, box.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &box));
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    option.subControls = QStyle::SC_All;
    const int room =
        box.style()
            ->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &box)
            .width();
    // The caption is measured in the bold title-bar font, the same font the style uses to draw it.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int width =
        Probe - room + QFontMetrics(font).horizontalAdvance(box.windowTitle()) + Margin;
    // A fixed-width spacer on a new bottom row, spanning every column, sets the box's minimum
    // width. If the box's layout is not a grid, nothing is added and the box keeps its own width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

} // namespace

// Each parsed choice becomes "name (patterns)", with the patterns separated by spaces. A choice
// named X with patterns *.plf and *.grp becomes "X (*.plf *.grp)".
QStringList nameFilters(const std::string& filter) {
    QStringList result;
    for (const FileFilter& choice : ParseFilterString(filter)) {
        QStringList patterns;
        for (const std::string& pattern : choice.patterns) {
            // "*.*" means every file, with or without an extension.
            patterns.append(pattern == "*.*" ? QStringLiteral("*")
                                             : QString::fromStdString(pattern));
        }
        result.append(coreText(choice.name) + QStringLiteral(" (") +
                      patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return result;
}

void DialogUi::MessageBox(const std::string& text) {
    emit aboutToBlock();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), coreText(text),
                    QMessageBox::NoButton, owner());
    box.addButton(tr("确定"), QMessageBox::AcceptRole);
    makeRoomForCaption(box);
    box.exec();
}

// The path is decoded from the file system's encoding and the reason from the local 8-bit
// encoding, so both show as text.
void DialogUi::FileFailed(const std::string& text, const FileProblem& problem) {
    emit aboutToBlock();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), coreText(text),
                    QMessageBox::NoButton, owner());
    // The file and the system's reason, below the message.
    box.setInformativeText(QFile::decodeName(QByteArray::fromStdString(problem.path)) +
                           QStringLiteral("\n") + QString::fromLocal8Bit(problem.reason));
    box.addButton(tr("确定"), QMessageBox::AcceptRole);
    makeRoomForCaption(box);
    box.exec();
}

// Enter picks Yes. Escape or closing the box picks Cancel, and any click that is neither Yes nor
// No also counts as Cancel.
Ui::Answer DialogUi::AskYesNoCancel(const std::string& text) {
    emit aboutToBlock();
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"), coreText(text),
                    QMessageBox::NoButton, owner());
    QPushButton* yes = box.addButton(tr("是(&Y)"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(tr("否(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(tr("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    makeRoomForCaption(box);
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

// Saving accepts a name that does not exist yet, while opening requires an existing file. The
// result goes back through QFile::encodeName, the inverse of the decodeName used for the initial
// name. Cancelling gives nullopt.
std::optional<std::string> DialogUi::FileDialog(const FileDialogRequest& request) {
    emit aboutToBlock();
    QFileDialog dialog(owner(), coreText(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFilters(coreText(request.filter).toStdString());
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The dialog then hides the appended pattern list, so each choice reads as its name does
        // in the filter string.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    }
    // The suffix is added only to a typed name that has none. An empty defaultExtension adds
    // nothing.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (!request.initialFileName.empty()) {
        dialog.selectFile(QFile::decodeName(request.initialFileName.c_str()));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

// Each request maps to one dialog class. All of them share run, so all of them emit aboutToBlock
// and leave the data untouched on cancel.
bool DialogUi::ItemSetDialog(ItemSetData& data) { return run<ElementDialog>(*this, data); }
bool DialogUi::FuncDialog(FuncData& data) { return run<FunctionDialog>(*this, data); }
bool DialogUi::NoteDialog(NoteData& data) { return run<CommentDialog>(*this, data); }
bool DialogUi::InsertLineDialog(InsertLineData& data) { return run<InsertRowsDialog>(*this, data); }
bool DialogUi::LadInfoDialog(LadInfoData& data) { return run<LadderInfoDialog>(*this, data); }
bool DialogUi::SelMulRowDialog(SelMulRowData& data) { return run<SelectRowsDialog>(*this, data); }
bool DialogUi::GotoLineDialog(GotoLineData& data) { return run<GoToLineDialog>(*this, data); }

} // namespace velmora
