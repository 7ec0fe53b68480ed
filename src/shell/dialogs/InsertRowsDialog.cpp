#include "shell/dialogs/InsertRowsDialog.h"

#include "shell/dialogs/FieldEdit.h"

namespace velmora {

InsertRowsDialog::InsertRowsDialog(Ui& ui, QWidget* parent)
    : RowNumberDialog(ui, QStringLiteral("插入行"), QStringLiteral("插入"), 1015, parent) {}

void InsertRowsDialog::Load(const InsertLineData& data) {
    count = data.count;
    number->SetFieldText(QString::number(data.count));
    number->selectAll();
    number->setFocus();
}

void InsertRowsDialog::accept() {
    if (CheckUnsignedRange(ui, number, InsertLineData::MinCount, InsertLineData::MaxCount, count)) {
        QDialog::accept();
    }
}

} // namespace velmora
