#include "shell/dialogs/GoToLineDialog.h"

#include "shell/dialogs/FieldEdit.h"

namespace velmora {

GoToLineDialog::GoToLineDialog(Ui& ui, QWidget* parent)
    : RowNumberDialog(ui, QStringLiteral("转到行"), QStringLiteral("转到"), 1035, parent) {}

void GoToLineDialog::Load(const GotoLineData& data) {
    row = data.row;
    number->SetFieldText(QString::number(data.row));
    number->selectAll();
    number->setFocus();
}

void GoToLineDialog::accept() {
    if (CheckSignedRange(ui, number, GotoLineData::MinRow, GotoLineData::MaxRow, row)) {
        QDialog::accept();
    }
}

} // namespace velmora
