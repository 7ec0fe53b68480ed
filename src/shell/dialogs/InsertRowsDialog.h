#pragma once

#include "platform/DialogData.h"
#include "shell/dialogs/RowNumberDialog.h"

namespace velmora {

// Asks how many rows to insert, 1 to 1000.
class InsertRowsDialog : public RowNumberDialog {
    Q_OBJECT
public:
    InsertRowsDialog(Ui& ui, QWidget* parent = nullptr);

    void Load(const InsertLineData& data);
    void Store(InsertLineData& data) const { data.count = count; }

    void accept() override;

private:
    unsigned count = 1;
};

} // namespace velmora
