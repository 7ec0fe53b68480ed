// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/FindReplace.h"

#include <QDialog>

#include <functional>

class QRadioButton;

namespace velmora {

class FieldEdit;
class LadderEditor;
class Ui;

// The find dialog: a text and a direction, and a button that searches the ladder of the active
// window while the dialog stays open. Leaving the field, the button and Enter rewrite an address
// in its stored form.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    // editor: the editor the search runs in, asked at each press.
    FindDialog(Ui& ui, std::function<LadderEditor*()> editor, QWidget* parent = nullptr);

    void load(const FindDialogData& values);
    void store(FindDialogData& values) const;

    FieldEdit* findField() const { return mFindText; }

signals:
    // The button searched the ladder; note says so when the search went on from the other end
    // of the ladder, and is empty otherwise.
    void searched(const QString& note);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onFind();

    Ui& mUi;
    std::function<LadderEditor*()> mEditor;
    FieldEdit* mFindText;
    QRadioButton* mDown;
    QRadioButton* mUp;
};

// Rewrites the address in a find or replace field as it loses the focus.
void normaliseField(FieldEdit* field);

} // namespace velmora
