// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/FieldEdit.h"

#include "platform/DialogFields.h"
#include "platform/Gbk.h"
#include "platform/Ui.h"

namespace velmora {

namespace {

// Counts the GBK bytes of the text's UTF-8 form.
std::size_t bytes(const QString& text) { return GbkLength(text.toStdString()); }

void refuse(Ui& ui, QLineEdit* edit, const std::string& message) {
    ui.MessageBox(message);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

} // namespace

// textEdited fires only on user edits, not on setText. Text set by the program therefore never
// goes through onEdited.
FieldEdit::FieldEdit(int id, Ui& ui, std::size_t maxBytes, bool capitals, QWidget* parent)
    : QLineEdit(parent), mUi(ui), mMaxBytes(maxBytes), mCapitals(capitals) {
    setObjectName(QStringLiteral("edit%1").arg(id));
    connect(this, &QLineEdit::textEdited, this, &FieldEdit::onEdited);
}

// The text becomes the base that the next edit is compared against, so onEdited can tell what the
// user added.
void FieldEdit::setFieldText(const QString& text) {
    mAccepted = text;
    setText(text);
}

void FieldEdit::onEdited(const QString& edited) {
    QString text = mCapitals ? edited.toUpper() : edited;
    // Changing to capitals can change the length of the text, so the caret is moved by the
    // difference.
    int cursor = cursorPosition() + static_cast<int>(text.size() - edited.size());

    // The part typed or pasted: what lies between the unchanged start and end.
    qsizetype prefix = 0;
    // Example: with "X12" accepted, typing 5 after the X gives "X512". The prefix is 1 and the
    // suffix 2, so the insertion is "5".
    while (prefix < text.size() && prefix < mAccepted.size() && text[prefix] == mAccepted[prefix]) {
        ++prefix;
    }
    qsizetype suffix = 0;
    // The suffix is bounded by what remains after the prefix, so the two never overlap.
    while (suffix < text.size() - prefix && suffix < mAccepted.size() - prefix &&
           text[text.size() - 1 - suffix] == mAccepted[mAccepted.size() - 1 - suffix]) {
        ++suffix;
    }
    QString inserted = text.mid(prefix, text.size() - prefix - suffix);

    // If any inserted character lacks a GBK form, the whole edit is undone and the caret goes back
    // to where the insertion began.
    if (!EncodesInGbk(inserted.toStdString())) {
        const int oldCursor = static_cast<int>(prefix);
        setText(mAccepted);
        setCursorPosition(oldCursor);
        mUi.MessageBox(NotGbkMessage());
        return;
    }
    // The insertion is cut to the room the unchanged ends leave. For example, with a limit of 6,
    // "X12" kept (3 bytes) and "ABCD" pasted, the room is 3, so "ABC" stays. Surrogate pairs are
    // added whole, and the caret is placed after the fitted part.
    if (mMaxBytes != NoLimit && bytes(text) > mMaxBytes) {
        const std::size_t kept = bytes(text.left(prefix) + text.right(suffix));
        const std::size_t room = kept < mMaxBytes ? mMaxBytes - kept : 0;
        QString fitted;
        for (qsizetype i = 0; i < inserted.size();) {
            const qsizetype width = inserted[i].isHighSurrogate() ? 2 : 1;
            const QString next = fitted + inserted.mid(i, width);
            if (bytes(next) > room) {
                break;
            }
            fitted = next;
            i += width;
        }
        text = text.left(prefix) + fitted + text.right(suffix);
        cursor = static_cast<int>(prefix + fitted.size());
    }
    // The text is rewritten, and the caret restored, only when capitals or trimming changed what
    // was typed.
    if (text != edited) {
        setText(text);
        setCursorPosition(cursor);
    }
    // The result becomes the base for the next edit, even when nothing was changed.
    mAccepted = text;
}

bool checkLength(Ui& ui, FieldEdit* edit, std::size_t maxBytes) {
    if (bytes(edit->text()) <= maxBytes) {
        return true;
    }
    refuse(ui, edit, TooLongMessage(maxBytes));
    return false;
}

// On failure, value is left as it was.
bool checkSigned(Ui& ui, QLineEdit* edit, int& value) {
    const auto parsed = ParseSignedField(edit->text().toStdString());
    if (!parsed) {
        refuse(ui, edit, NotIntegerMessage());
        return false;
    }
    value = *parsed;
    return true;
}

// Both bounds are inclusive. A parse failure reports the not-an-integer message before any range
// check.
bool checkSignedRange(Ui& ui, QLineEdit* edit, int min, int max, int& value) {
    int parsed = 0;
    if (!checkSigned(ui, edit, parsed)) {
        return false;
    }
    if (parsed < min || parsed > max) {
        refuse(ui, edit, RangeMessage(min, max));
        return false;
    }
    value = parsed;
    return true;
}

// Text that does not parse as unsigned gets the not-a-positive-integer message. Bounds are
// inclusive, and value is written only on success.
bool checkUnsignedRange(Ui& ui, QLineEdit* edit, unsigned min, unsigned max, unsigned& value) {
    const auto parsed = ParseUnsignedField(edit->text().toStdString());
    if (!parsed) {
        refuse(ui, edit, NotPositiveIntegerMessage());
        return false;
    }
    if (*parsed < min || *parsed > max) {
        refuse(ui, edit, RangeMessage(min, max));
        return false;
    }
    value = *parsed;
    return true;
}

std::string toGbk(const QString& text) { return Utf8ToGbk(text.toStdString()); }

QString fromGbk(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

} // namespace velmora
