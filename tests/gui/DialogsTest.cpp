// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/GuiTest.h"
#include "platform/Gbk.h"
#include "shell/dialogs/CommentDialog.h"
#include "shell/dialogs/ElementDialog.h"
#include "shell/dialogs/FieldEdit.h"
#include "shell/dialogs/FunctionDialog.h"
#include "shell/dialogs/GoToLineDialog.h"
#include "shell/dialogs/InsertRowsDialog.h"
#include "shell/dialogs/LadderInfoDialog.h"
#include "shell/dialogs/SelectRowsDialog.h"
#include "support/FakeUi.h"

#include <QGroupBox>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>

namespace velmora::testing {
namespace {

// Each dialog is shown without a modal loop and driven through its fields; messages go to the
// scripted Ui.
class DialogTest : public GuiTest {
protected:
    // Waiting until the window is active lets focus and key clicks reach its fields.
    void Show(QDialog& dialog) {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    // Fields are found by the object name "edit" followed by the id; the result is null where no
    // field has that name.
    static FieldEdit* Edit(QDialog& dialog, int id) {
        return dialog.findChild<FieldEdit*>(QStringLiteral("edit%1").arg(id));
    }

    // Types at the cursor, through the input method as Chinese text arrives.
    static void Insert(FieldEdit* edit, const QString& text) {
        QInputMethodEvent event;
        // A committed string inserts at the cursor, just as a finished input method composition
        // does.
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }

    // Select all and then Delete empty the field first, so the typed text replaces what was there.
    static void Type(FieldEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        Insert(edit, text);
    }

    // Presses OK; true when the dialog closed with it.
    static bool PressOk(QDialog& dialog) {
        // A dialog that refuses its fields stays open, so this returns false for it.
        dialog.accept();
        return dialog.result() == QDialog::Accepted && !dialog.isVisible();
    }

    // Message boxes the dialogs raise are recorded in ui.calls rather than shown.
    FakeUi ui;
};

TEST_F(DialogTest, ItemSetCaptionNamesTheElementOrTheBoxParameter) {
    struct Case {
        std::uint16_t code;
        const char* caption;
    };
    // Codes with no caption give an empty string.
    const Case cases[] = {
        {0x0300, "常开触点"},
        {0x0200, "常闭触点"},
        {0x0400, "输出线圈"},
        {0x0500, "输出线圈取反"},
        {0x0000, ""},
        {0x0100, ""},
        {0x1001, "计数器号"},
        {0x2003, "加数地址或常数"},
        {0x1700 + 9, "结果输出地址"},
        {0x4000, "转换表数据"},
        {0x4005, "转换表数据"},
        {0x1000, ""},
        {0x1010, ""},
        {0x9901, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ElementDialog::captionFor(c.code), QString::fromUtf8(c.caption)) << c.code;
    }
    ElementDialog dialog(ui);
    // The title is fixed, and the group's title is the caption of the loaded code.
    dialog.load({0x0400, "Y0.1"});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("元件设置"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("group1000"))->title(),
              QStringLiteral("输出线圈"));
    EXPECT_EQ(Edit(dialog, 1002)->text(), QStringLiteral("Y0.1"));
}

TEST_F(DialogTest, ItemSetAddressTakesSixCapitalsAndRefusesTextWithoutGbk) {
    ElementDialog dialog(ui);
    dialog.load({0x0300, ""});
    Show(dialog);
    FieldEdit* address = Edit(dialog, 1002);
    // The field turns letters into capitals and stops at six characters, so "x000.1abc" becomes
    // "X000.1".
    Type(address, QStringLiteral("x000.1abc"));
    EXPECT_EQ(address->text(), QStringLiteral("X000.1"));
    EXPECT_TRUE(ui.calls.empty());

    address->selectAll();
    // The emoji has no GBK encoding, so the field refuses it with one message box and keeps its
    // text.
    Insert(address, QStringLiteral("😀"));
    EXPECT_EQ(address->text(), QStringLiteral("X000.1"));
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_EQ(ui.calls[0].rfind("MessageBox: ", 0), 0u);

    ASSERT_TRUE(PressOk(dialog));
    ItemSetData data;
    dialog.store(data);
    EXPECT_EQ(data.address, "X000.1");
}

TEST_F(DialogTest, FuncListsTheInstructionsSortedAndReturnsTheKindOfTheName) {
    FunctionDialog dialog(ui);
    dialog.load({});
    Show(dialog);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("list1007"));
    ASSERT_NE(list, nullptr);
    // The list holds 37 instruction names in alphabetical order.
    ASSERT_EQ(list->count(), 37);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("ADD"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("ANDF"));
    EXPECT_EQ(list->item(36)->text(), QStringLiteral("XMOV"));

    FieldEdit* name = Edit(dialog, 1008);
    // "movx" names no instruction: OK gives a message box and the dialog stays open.
    Type(name, QStringLiteral("movx"));
    EXPECT_FALSE(PressOk(dialog));
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"MessageBox: 功能指令输入错误!"}));

    // Lowercase is accepted too: "end1" is stored as "END1" with its code.
    Type(name, QStringLiteral("end1"));
    ASSERT_TRUE(PressOk(dialog));
    FuncData data;
    dialog.store(data);
    EXPECT_EQ(data.resultCode, 0x7100);
    EXPECT_EQ(data.name, "END1");
}

TEST_F(DialogTest, FuncTakesTheNameChosenInTheList) {
    struct Case {
        const char* name;
        std::uint16_t code;
    };
    for (const Case c : {Case{"XMOV", 0x2200}, Case{"CTR", 0x1000}, Case{"AXCTL", 0x4600},
                         Case{"END2", 0x7200}, Case{"ADD", 0x2000}}) {
        // Each name gets a new dialog, since an accepted one is closed.
        FunctionDialog dialog(ui);
        dialog.load({});
        Show(dialog);
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("list1007"));
        const auto found = list->findItems(QString::fromLatin1(c.name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Choosing an item copies its name into the name field.
        list->setCurrentItem(found.first());
        EXPECT_EQ(Edit(dialog, 1008)->text(), QString::fromLatin1(c.name));
        ASSERT_TRUE(PressOk(dialog));
        FuncData data;
        dialog.store(data);
        EXPECT_EQ(data.resultCode, c.code) << c.name;
    }
}

TEST_F(DialogTest, GotoLineAcceptsRowsOneToNineThousandNineHundredNinetyNine) {
    struct Case {
        const char* typed;
        const char* message; // nullptr: accepted
    };
    // Numbers outside 1..9999 and text that is not an integer get different messages; an empty
    // field counts as not an integer.
    const Case cases[] = {
        {"0", "“请填入一个在1和9999之间的整数。”"},
        {"10000", "“请填入一个在1和9999之间的整数。”"},
        {"-3", "“请填入一个在1和9999之间的整数。”"},
        {"abc", "请键入一个整数。"},
        {"", "请键入一个整数。"},
        {"1", nullptr},
        {"9999", nullptr},
    };
    for (const Case& c : cases) {
        ui.calls.clear();
        GoToLineDialog dialog(ui);
        dialog.load({0});
        EXPECT_EQ(Edit(dialog, 1035)->text(), QStringLiteral("0"));
        Show(dialog);
        Type(Edit(dialog, 1035), QString::fromUtf8(c.typed));
        // Focus is taken away first so that a refusal can be seen to put it back on the field.
        Edit(dialog, 1035)->clearFocus();
        const bool accepted = PressOk(dialog);
        EXPECT_EQ(accepted, c.message == nullptr) << c.typed;
        if (c.message) {
            EXPECT_EQ(ui.calls,
                      (std::vector<std::string>{std::string("MessageBox: ") + c.message}));
            EXPECT_TRUE(Edit(dialog, 1035)->hasFocus()) << c.typed;
        } else {
            GotoLineData data;
            dialog.store(data);
            EXPECT_EQ(data.row, std::atoi(c.typed));
        }
    }
}

TEST_F(DialogTest, InsertLineRefusesCountsOutsideOneToAThousand) {
    struct Case {
        const char* typed;
        const char* message;
    };
    // 0 and 1001 get the range message, while a negative number and text get the positive integer
    // message; the field starts at 1.
    const Case cases[] = {
        {"0", "“请填入一个在1和1000之间的整数。”"},
        {"1001", "“请填入一个在1和1000之间的整数。”"},
        {"-1", "“请填入一个正整数。”"},
        {"x", "“请填入一个正整数。”"},
        {"1000", nullptr},
    };
    for (const Case& c : cases) {
        ui.calls.clear();
        InsertRowsDialog dialog(ui);
        dialog.load({});
        EXPECT_EQ(Edit(dialog, 1015)->text(), QStringLiteral("1"));
        Show(dialog);
        Type(Edit(dialog, 1015), QString::fromUtf8(c.typed));
        EXPECT_EQ(PressOk(dialog), c.message == nullptr) << c.typed;
        if (c.message) {
            EXPECT_EQ(ui.calls,
                      (std::vector<std::string>{std::string("MessageBox: ") + c.message}));
        } else {
            InsertLineData data;
            dialog.store(data);
            EXPECT_EQ(data.count, 1000u);
        }
    }
}

// The limits count GBK bytes, not characters: 15 for the version, 40 for the machine and 20 for
// the modifier.
TEST_F(DialogTest, LadInfoFieldsHoldTheBytesTheirFileFieldsHold) {
    LadderInfoDialog dialog(ui);
    dialog.load({});
    Show(dialog);
    // ASCII takes one byte per character, so 15 of the 18 characters stay.
    Type(Edit(dialog, 1017), QStringLiteral("V1.2.3.4.5.6.7.8.9"));
    EXPECT_EQ(Edit(dialog, 1017)->text(), QStringLiteral("V1.2.3.4.5.6.7."));
    // Eight Chinese characters are 16 bytes: the eighth does not fit in 15.
    Type(Edit(dialog, 1017), QStringLiteral("梯形图版本号一二"));
    EXPECT_EQ(Edit(dialog, 1017)->text(), QStringLiteral("梯形图版本号一"));
    Type(Edit(dialog, 1018), QString(50, QLatin1Char('m')));
    EXPECT_EQ(Edit(dialog, 1018)->text().size(), 40);
    // Ten Chinese characters fill the 20-byte modifier field, so the last two are cut.
    Type(Edit(dialog, 1019), QStringLiteral("张三李四王五赵六钱七孙八"));
    EXPECT_EQ(Edit(dialog, 1019)->text(), QStringLiteral("张三李四王五赵六钱七"));
    // Typing in the middle of a full field keeps the text and drops what does not fit.
    Edit(dialog, 1019)->setCursorPosition(2);
    QTest::keyClick(Edit(dialog, 1019), Qt::Key_X);
    EXPECT_EQ(Edit(dialog, 1019)->text(), QStringLiteral("张三李四王五赵六钱七"));
    EXPECT_TRUE(ui.calls.empty());

    ASSERT_TRUE(PressOk(dialog));
    LadInfoData data;
    dialog.store(data);
    EXPECT_EQ(data.version, Utf8ToGbk("梯形图版本号一"));
    EXPECT_EQ(data.machine, std::string(40, 'm'));
    EXPECT_EQ(data.modifier.size(), 20u);
}

TEST_F(DialogTest, LadInfoRefusesAnOverlongTextItWasGivenAndFocusesIt) {
    LadderInfoDialog dialog(ui);
    // Text loaded into a field is not cut: the 41-byte machine name is kept until OK refuses it.
    dialog.load({"short", std::string(41, 'm'), "me"});
    Show(dialog);
    EXPECT_FALSE(PressOk(dialog));
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"MessageBox: “请填入不多于40个的字符。”"}));
    EXPECT_TRUE(Edit(dialog, 1018)->hasFocus());
}

// No range is checked: any integer, negative or past 9999, is accepted for either row.
TEST_F(DialogTest, SelMulRowTakesAnyTwoIntegersAndNamesTheFirstBadOne) {
    SelectRowsDialog dialog(ui);
    dialog.load({5, 5});
    Show(dialog);
    EXPECT_EQ(Edit(dialog, 1033)->text(), QStringLiteral("5"));
    // The end field turns x into X, which is still not an integer.
    Type(Edit(dialog, 1034), QStringLiteral("x"));
    EXPECT_EQ(Edit(dialog, 1034)->text(), QStringLiteral("X")) << "a capitals field";
    EXPECT_FALSE(PressOk(dialog));
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"MessageBox: 请键入一个整数。"}));
    EXPECT_TRUE(Edit(dialog, 1034)->hasFocus());

    Type(Edit(dialog, 1033), QStringLiteral("-7"));
    Type(Edit(dialog, 1034), QStringLiteral("12000"));
    ASSERT_TRUE(PressOk(dialog));
    SelMulRowData data;
    dialog.store(data);
    EXPECT_EQ(data.startRow, -7);
    EXPECT_EQ(data.endRow, 12000);
}

TEST_F(DialogTest, NoteShowsTheAddressAndReturnsTheCommentInGbk) {
    CommentDialog dialog(ui);
    // The comment comes in as GBK, shows as Unicode and goes back out as GBK.
    dialog.load({"X000.0", Utf8ToGbk("急停")});
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("修改注释"));
    EXPECT_EQ(dialog.findChild<QGroupBox*>(QStringLiteral("group1013"))->title(),
              QStringLiteral("X000.0"));
    EXPECT_EQ(Edit(dialog, 1014)->text(), QStringLiteral("急停"));
    Type(Edit(dialog, 1014), QStringLiteral("主轴 start"));
    ASSERT_TRUE(PressOk(dialog));
    NoteData data;
    dialog.store(data);
    EXPECT_EQ(data.comment, Utf8ToGbk("主轴 start"));
}

} // namespace
} // namespace velmora::testing
