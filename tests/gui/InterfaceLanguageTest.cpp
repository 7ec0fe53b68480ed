// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Translation.h"

#include "compiler/Diagnostics.h"
#include "document/LadderFile.h"
#include "document/RowInsertion.h"
#include "gui/GuiTest.h"
#include "model/LadderInfo.h"
#include "platform/CDocument.h"
#include "platform/DialogFields.h"
#include "platform/Profile.h"
#include "platform/Text.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/DialogUi.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/PaneTextEdit.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/CommentDialog.h"
#include "shell/dialogs/ElementDialog.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/dialogs/FunctionDialog.h"
#include "shell/dialogs/GoToLineDialog.h"
#include "shell/dialogs/InsertRowsDialog.h"
#include "shell/dialogs/LadderInfoDialog.h"
#include "shell/dialogs/ReplaceDialog.h"
#include "shell/dialogs/SelectRowsDialog.h"
#include "shell/view/LadderView.h"
#include "support/FakeUi.h"
#include "support/LadderPicture.h"
#include "support/TempFolder.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace velmora::testing {
namespace {

// Checks that the shell shows only English once the English translation is applied: menus, panes,
// bars, dialogs, message boxes carrying the core's texts, and the command table. It also checks
// that the language menu switches both ways at run time and stores the choice in the profile, and
// that the start language comes from the profile or else the locale. The helpers gather (where,
// text) pairs from widget trees and menus, and LeftInChinese flags any text that still holds a
// character in the tested code-point ranges. The fixture applies English before it builds the
// Application; the two Chinese tests use the plain GuiTest fixture and apply and remove the
// translation themselves.
bool IsCjk(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) ||
           (u >= 0xFF00 && u <= 0xFFEF) || (u >= 0x3000 && u <= 0x303F);
}

// The language names stay in their own language in every interface.
bool LeftInChinese(const QString& text) {
    // Works on a copy, so the caller's text is untouched. The language name is removed before the
    // scan, so "English 中文" passes while "文件" fails. An empty text gives false.
    QString rest = text;
    rest.remove(QStringLiteral("中文"));
    return std::any_of(rest.begin(), rest.end(), IsCjk);
}

// Every text a widget shows of its own (not the user's data), with where it was found.
void CollectTexts(QWidget& root, std::vector<std::pair<QString, QString>>& texts) {
    // findChildren returns only descendants, so the root is prepended to have its own title and
    // tips checked as well.
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        bool userData = false;
        // Walks up through every ancestor, so anything nested inside a text pane or a ladder view
        // is skipped as the user's data, not only the pane or view itself. This includes their
        // viewports and scroll bars.
        for (QWidget* up = widget; up != nullptr; up = up->parentWidget()) {
            userData = userData || qobject_cast<PaneTextEdit*>(up) != nullptr ||
                       qobject_cast<LadderView*>(up) != nullptr;
        }
        if (userData) {
            continue;
        }
        // The place is the class name and the object name, for example "QLabel zoom". An unnamed
        // widget leaves a trailing space.
        const QString where = QString::fromLatin1(widget->metaObject()->className()) +
                              QLatin1Char(' ') + widget->objectName();
        const auto add = [&](const QString& text) { texts.emplace_back(where, text); };
        // Every widget adds its tool tip and status tip even when they are empty. Empty texts pass
        // LeftInChinese but still count toward the size check in the first test.
        add(widget->toolTip());
        add(widget->statusTip());
        // A child widget's window title is never displayed, so titles are read only from windows,
        // docks and toolbars.
        if (widget->isWindow() || qobject_cast<QDockWidget*>(widget) ||
            qobject_cast<QToolBar*>(widget)) {
            add(widget->windowTitle());
        }
        // One branch per widget. Line edits contribute only their placeholder, since their text is
        // what the user typed.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            add(group->title());
        } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            add(line->placeholderText());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(combo->itemText(i));
            }
        } else if (auto* view = qobject_cast<QAbstractItemView*>(widget);
                   view != nullptr && view->model() != nullptr) {
            for (int i = 0; i < view->model()->columnCount(); ++i) {
                add(view->model()->headerData(i, Qt::Horizontal).toString());
            }
        }
    }
}

void CollectMenu(const QMenu& menu, std::vector<std::pair<QString, QString>>& texts) {
    // Records the title, then the text, tool tip and status tip of each action, separators
    // included, and recurses into submenus so every level is covered. An action without its own
    // tool tip yields its text, without mnemonic markers, as the tool tip.
    texts.emplace_back(QStringLiteral("menu"), menu.title());
    for (const QAction* action : menu.actions()) {
        for (const QString& text : {action->text(), action->toolTip(), action->statusTip()}) {
            texts.emplace_back(QStringLiteral("menu ") + menu.title(), text);
        }
        if (action->menu() != nullptr) {
            CollectMenu(*action->menu(), texts);
        }
    }
}

void ExpectEnglish(const std::vector<std::pair<QString, QString>>& texts) {
    // Uses EXPECT rather than ASSERT, so one run reports every offending text with its place
    // instead of stopping at the first.
    for (const auto& [where, text] : texts) {
        EXPECT_FALSE(LeftInChinese(text)) << where.toStdString() << ": " << text.toStdString();
    }
}

// Labels, buttons and group titles the window shows whole: none narrower than it asks to be.
void ExpectNothingCut(QWidget& root) {
    // Only descendants are checked, not the root itself. Hidden widgets are skipped because they
    // have no laid-out width to compare.
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->isVisible()) {
            continue;
        }
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
            qobject_cast<QGroupBox*>(widget)) {
            // Compares width only. Group boxes have no "text" property, so their quoted text in
            // the message is empty.
            EXPECT_LE(widget->sizeHint().width(), widget->width())
                << root.metaObject()->className() << " " << widget->metaObject()->className()
                << " '" << widget->property("text").toString().toStdString() << "'";
        }
    }
}

// The real application with a ladder open, in English.
class InterfaceLanguageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // English is applied before the Application exists, so texts built when it constructs its
        // windows are already English.
        ASSERT_TRUE(applyLanguage(Language::English));
        velmora = std::make_unique<Application>(ui, profile);
        // The process id keeps the channel name distinct between test processes that run at the
        // same time.
        velmora->setChannelName(
            QStringLiteral("velmora-language-test-%1").arg(QCoreApplication::applicationPid()));
        velmora->setDocumentFactory(ladderDocumentFactory(*velmora, ui));
        // No arguments, so the application starts without a document.
        ASSERT_TRUE(velmora->initInstance({}));
    }
    void TearDown() override {
        // The application and its windows go first, then the translation, so the next test starts
        // without a translation installed.
        velmora.reset();
        removeTranslations();
    }

    void Open() {
        LadderInfo info;
        OutputPanes scratch;
        // Three rows: two contacts driving Y000.0, then the END1 and END2 rows. The info and
        // scratch panes that WriteLadder fills are thrown away.
        PutFile(folder.File("motor.plf"),
                WriteLadder(*Ladder({"X000.0 /X000.1 ... (Y000.0)", ". . . . [END1] ...",
                                     ". . . . [END2] ..."}),
                            info, scratch));
        ASSERT_TRUE(velmora->openDocumentFile(QString::fromStdString(folder.File("motor.plf"))));
        // A fixed, generous size and a pass of the event loop give the status bar a real layout
        // before ExpectNothingCut measures it.
        frame().resize(1280, 900);
        QCoreApplication::processEvents();
    }
    MainWindow& frame() { return *velmora->mainWindow(); }

    // Members are destroyed in reverse order, so the application, which is given ui and profile,
    // would still go before them even without the reset in TearDown.
    TempFolder folder;
    FakeUi ui;
    MemoryProfile profile;
    std::unique_ptr<Application> velmora;
};

TEST_F(InterfaceLanguageTest, EveryMenuActionPaneAndBarSpeaksEnglish) {
    std::vector<std::pair<QString, QString>> texts;
    // Texts are gathered once before a document is open and again after, because the menu bar
    // differs between the two states.
    CollectTexts(frame(), texts); // before a document: menu 128
    for (const QAction* title : frame().menuBar()->actions()) {
        CollectMenu(*title->menu(), texts);
    }
    Open();
    // Showing these panes creates or reveals their widgets, so their titles and headers are
    // collected too.
    for (const int id : {Cmd::ViewInstructionList, Cmd::ViewCrossReference, Cmd::SimWatch}) {
        frame().action(id)->trigger();
    }
    QCoreApplication::processEvents();
    CollectTexts(frame(), texts);
    for (const QAction* title : frame().menuBar()->actions()) {
        CollectMenu(*title->menu(), texts);
    }
    // The function menu is collected directly, in addition to the menu bar's menus.
    CollectMenu(*frame().functionMenu(), texts);
    // Every command of the table, the ones only the context menu shows among them.
    for (const CommandInfo& command : commandTable()) {
        // Menu text and status text are joined into one entry, so a Chinese character in either
        // one fails that command.
        texts.emplace_back(QStringLiteral("command %1").arg(command.id),
                           commandText(command.menuText) + commandText(command.text));
    }
    for (const std::string_view text :
         {RecentFilesPlaceholderText, RecentFilePrompt, EditCommentMenuText,
          BasicInstructionsMenuText, FunctionInstructionsMenuText, AppText::FrameTitle,
          AppText::OpenFilter, AppText::ScriptFilter, AppText::Idle, LanguageMenuText}) {
        texts.emplace_back(QStringLiteral("shell text"), commandText(text));
    }
    ExpectEnglish(texts);
    // Guards against collectors that silently find nothing. Empty entries count toward the 400
    // too.
    EXPECT_GT(texts.size(), 400u);
    EXPECT_TRUE(frame().windowTitle().startsWith(QStringLiteral("Ladder Editor")))
        << frame().windowTitle().toStdString();
    ExpectNothingCut(*static_cast<QWidget*>(frame().statusBar()));
}

TEST_F(InterfaceLanguageTest, NoEnglishMenuRepeatsAMnemonicLetter) {
    // The menu bar is checked in both of its states: without a document and with one open.
    ExpectNoMenuRepeatsALetter(*frame().menuBar()); // menu 128
    Open();
    ExpectNoMenuRepeatsALetter(*frame().menuBar());
}

TEST_F(InterfaceLanguageTest, EveryDialogSpeaksEnglishWithNoLabelCut) {
    // The find and replace dialogs take a function that yields the current editor; here it yields
    // none, as when no ladder is open.
    const auto editor = [] { return static_cast<LadderEditor*>(nullptr); };
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<AboutDialog>());
    dialogs.push_back(std::make_unique<CommentDialog>(ui));
    dialogs.push_back(std::make_unique<ElementDialog>(ui));
    dialogs.push_back(std::make_unique<FindDialog>(ui, editor));
    dialogs.push_back(std::make_unique<ReplaceDialog>(ui, editor));
    dialogs.push_back(std::make_unique<FunctionDialog>(ui));
    dialogs.push_back(std::make_unique<GoToLineDialog>(ui));
    dialogs.push_back(std::make_unique<InsertRowsDialog>(ui));
    dialogs.push_back(std::make_unique<LadderInfoDialog>(ui));
    dialogs.push_back(std::make_unique<SelectRowsDialog>(ui));
    for (const auto& dialog : dialogs) {
        // Each dialog is shown and the event loop run once, so layouts assign real widths before
        // texts and sizes are checked. It is hidden afterwards so the next dialog is the only one
        // on screen.
        dialog->show();
        QCoreApplication::processEvents();
        std::vector<std::pair<QString, QString>> texts;
        CollectTexts(*dialog, texts);
        ExpectEnglish(texts);
        ExpectNothingCut(*dialog);
        dialog->hide();
    }
}

// The message boxes the core's texts arrive in, with their buttons.
TEST_F(InterfaceLanguageTest, MessageBoxesShowTheCoresTextsInEnglish) {
    DialogUi boxes;
    QStringList shown;
    // A single-shot timer fires only once, so it is armed before each box. It fires inside the
    // box's modal loop, records the text, the informative text and every button joined by '|',
    // then rejects the box so the call returns. A failed ASSERT inside the lambda returns only
    // from the lambda.
    const auto answerNextBox = [&shown] {
        QTimer::singleShot(0, [&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QString texts = box->text() + QLatin1Char('|') + box->informativeText();
            for (const QAbstractButton* button : box->buttons()) {
                texts += QLatin1Char('|') + button->text();
            }
            shown << texts;
            box->reject();
        });
    };
    // Row index 12 and code HorizontalLineOpen; the Chinese test below shows this as row "0013"
    // with code 1009.
    const std::string diagnostic =
        ReportLine(Diagnostic{ErrorSource::Compiler, ErrorCode::HorizontalLineOpen, 12, 1});
    // Five plain message boxes. The last carries two core lines joined by CRLF.
    for (const std::string& text :
         {std::string(TooManyRowsMessage), diagnostic, RangeMessage(1, 2600), TooLongMessage(117),
          std::string(LadderOpenFailed) + "\r\n" + std::string(DocumentText::SaveFailed)}) {
        answerNextBox();
        boxes.MessageBox(text);
    }
    answerNextBox();
    boxes.AskYesNoCancel(FillText(TextPattern::SaveChanges, {"/tmp/梯图.plf"}));
    answerNextBox();
    boxes.FileFailed(std::string(DocumentText::OpenFailed),
                     FileProblem{FileProblem::Action::Read, "/tmp/a.plf", "not a regular file"});
    // Seven boxes: five messages, one yes/no/cancel question and one file failure.
    ASSERT_EQ(shown.size(), 7);
    // The user's file name keeps its own characters.
    ASSERT_TRUE(shown[5].contains(QStringLiteral("/tmp/梯图.plf")));
    // The save question is the sixth box. Its Chinese file name is the user's data, so it is
    // removed before the language check.
    shown[5].remove(QStringLiteral("/tmp/梯图.plf"));
    for (const QString& text : shown) {
        EXPECT_FALSE(LeftInChinese(text)) << text.toStdString();
    }
    // The row number is shown as four digits, one more than its zero-based index: 12 shows as
    // 0013.
    EXPECT_TRUE(shown[1].contains(QStringLiteral("0013"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains(QStringLiteral("1009"))) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains(QStringLiteral("1")) && shown[2].contains(QStringLiteral("2600")))
        << shown[2].toStdString();
}

// 查看 → 语言 switches at once, both ways, and the profile keeps the choice.
TEST_F(InterfaceLanguageTest, TheLanguageMenuSwitchesAtOnceAndIsKept) {
    Open();
    const auto menuTitles = [this] {
        QStringList titles;
        for (const QAction* title : frame().menuBar()->actions()) {
            titles << title->text();
        }
        return titles.join(QLatin1Char(' '));
    };
    EXPECT_EQ(menuTitles(), QStringLiteral("&File &Edit &View &Simulation &Window &Help"));
    frame().action(Cmd::LanguageChinese)->trigger();
    // processEvents runs first, so the checks that follow see texts already updated.
    QCoreApplication::processEvents(); // the toolkit posts the change to the windows
    EXPECT_EQ(currentLanguage(), Language::Chinese);
    // The profile stores "zh_CN" for Chinese and "en" for English.
    EXPECT_EQ(profile.GetString("Settings", "Language"), "zh_CN");
    EXPECT_EQ(menuTitles(),
              QStringLiteral("文件(&F) 编辑(&E) 查看(&V) 仿真(&S) 窗口(&W) 帮助(&H)"));
    // The action text holds the mnemonic and, after a tab, the shortcut; only the part before the
    // tab is translated.
    EXPECT_EQ(frame().action(Cmd::Convert)->text(), QStringLiteral("转换(&V)\tF7"));
    // The panes built once follow too.
    std::vector<std::pair<QString, QString>> texts;
    CollectTexts(frame(), texts);
    // Matches a whole text exactly, so a substring of a longer label does not count.
    const auto shows = [&texts](const char* text) {
        return std::any_of(texts.begin(), texts.end(), [text](const auto& found) {
            return found.second == QString::fromUtf8(text);
        });
    };
    EXPECT_TRUE(shows("监视窗口"));
    EXPECT_TRUE(shows("筛选地址或注释"));
    EXPECT_TRUE(shows("输出窗口"));
    EXPECT_TRUE(shows("数字"));
    // The two language actions are checked as a pair: exactly one of them is checked.
    EXPECT_TRUE(frame().action(Cmd::LanguageChinese)->isChecked());
    EXPECT_FALSE(frame().action(Cmd::LanguageEnglish)->isChecked());

    frame().action(Cmd::LanguageEnglish)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_EQ(profile.GetString("Settings", "Language"), "en");
    EXPECT_EQ(frame().action(Cmd::Convert)->text(), QStringLiteral("Con&vert\tF7"));
    EXPECT_TRUE(frame().action(Cmd::LanguageEnglish)->isChecked());
}

TEST(InterfaceLanguage, TheProfileOrElseTheLocaleChoosesTheLanguage) {
    // A case with an empty kept value leaves the profile without a stored language, so the locale
    // decides. English locales give English, and any other locale, C and de_DE included, gives
    // Chinese. A stored "zh_CN" or "en" wins over the locale, and an unknown stored value with
    // locale C gives Chinese.
    struct Case {
        const char* kept;
        const char* locale;
        Language expected;
    } const cases[] = {
        {"", "en_US", Language::English}, {"", "en_GB", Language::English},
        {"", "C", Language::Chinese},     {"", "zh_CN", Language::Chinese},
        {"", "de_DE", Language::Chinese}, {"zh_CN", "en_US", Language::Chinese},
        {"en", "C", Language::English},   {"klingon", "C", Language::Chinese},
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        if (*c.kept != '\0') {
            profile.SetString("Settings", "Language", c.kept);
        }
        EXPECT_EQ(startLanguage(profile, QLocale(QString::fromLatin1(c.locale))), c.expected)
            << c.kept << " " << c.locale;
    }
}

// The Chinese interface is the one written in the sources, unchanged by the translation.
TEST_F(GuiTest, TheChineseInterfaceIsAsWritten) {
    // This fixture applies no language itself, so the test applies Chinese here and removes it at
    // the end.
    ASSERT_TRUE(applyLanguage(Language::Chinese));
    struct Case {
        int id;
        const char* text;
    } const commands[] = {
        {Cmd::FileNew, "新建(&N)\tCtrl+N"},
        {Cmd::FileOpen, "打开(&O)...\tCtrl+O"},
        {Cmd::FileSave, "保存(&S)\tCtrl+S"},
        {Cmd::SaveBinaryFile, "生成二进制文件(&B)..."},
        {Cmd::EditUndo, "撤消(&U)\tCtrl+Z"},
        {Cmd::EditRedo, "重做(&Y)\tCtrl+Y"},
        {Cmd::InsertRow, "插入行(&I)\tInsert"},
        {Cmd::Find, "查找(&F)\tCtrl+F"},
        {Cmd::Convert, "转换(&V)\tF7"},
        {Cmd::ViewCrossReference, "交叉引用(&X)"},
        {Cmd::ViewSymbolNames, "显示符号注释(&N)"},
        {Cmd::ZoomFitWidth, "适合宽度(&W)"},
        {Cmd::SimRun, "开始/暂停(&R)\tF5"},
        {Cmd::SimStepScan, "单步一扫描(&N)\tF11"},
        {Cmd::WindowCascade, "层叠(&C)"},
        {Cmd::AppAbout, "关于Velmora(&A)..."},
    };
    for (const Case& c : commands) {
        // findCommand is dereferenced without a check, so every id in the table must exist in the
        // command table.
        EXPECT_EQ(commandText(findCommand(c.id)->menuText), QString::fromUtf8(c.text)) << c.id;
    }
    // A command's status text and its tool tip are separated by a newline.
    EXPECT_EQ(commandText(findCommand(Cmd::EditCut)->text),
              QStringLiteral("剪切被选对象并将其置于剪贴板上\n剪切"));
    EXPECT_EQ(commandText(AppText::FrameTitle), QStringLiteral("梯图编辑器"));
    EXPECT_EQ(commandText(LanguageMenuText), QStringLiteral("语言(&L)"));

    // The core's texts, plain and filled, as the core writes them.
    const std::string diagnostic =
        ReportLine(Diagnostic{ErrorSource::Compiler, ErrorCode::HorizontalLineOpen, 12, 1});
    // Under Chinese, coreText passes every core text through unchanged, CRLF line ends included.
    for (const std::string& text :
         {diagnostic, std::string(TooManyRowsMessage), RangeMessage(1, 2600),
          std::string(DocumentText::SaveFailed), std::string("格式错误!\r\n无法打开梯形图文件!")}) {
        EXPECT_EQ(coreText(text), QString::fromStdString(text)) << text;
    }
    // Row index 12 appears as 0013, followed by the code 1009 and its message.
    EXPECT_EQ(coreText(diagnostic), QStringLiteral("梯图第0013行  错误代号 1009 网络水平线未连上"));

    FakeUi ui;
    FindDialog find(ui, [] { return static_cast<LadderEditor*>(nullptr); });
    EXPECT_EQ(find.windowTitle(), QStringLiteral("查找对话框"));
    AboutDialog about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("关于Velmora"));
    LadderInfoDialog info(ui);
    EXPECT_EQ(info.windowTitle(), QStringLiteral("梯形图信息"));
    // Removed by hand because GuiTest's own TearDown is not shown to do it.
    removeTranslations();
}

// The core's texts in English: each line on its own, filled patterns with their values, and
// anything the translation does not know (the user's data) as it is.
TEST_F(GuiTest, TheCoresTextsAreTranslatedLineByLine) {
    ASSERT_TRUE(applyLanguage(Language::English));
    const std::string diagnostic =
        ReportLine(Diagnostic{ErrorSource::Compiler, ErrorCode::HorizontalLineOpen, 12, 1});
    const QString row = coreText(diagnostic);
    // The space after 1009 checks that the code is still followed by its message text.
    EXPECT_TRUE(row.contains(QStringLiteral("0013")) && row.contains(QStringLiteral("1009 ")))
        << row.toStdString();
    EXPECT_FALSE(LeftInChinese(row)) << row.toStdString();
    // A two-line core text is translated line by line and comes back with a single '\n' between
    // the lines.
    EXPECT_EQ(coreText("格式错误!\r\n无法打开梯形图文件!").count(QLatin1Char('\n')), 1);
    EXPECT_FALSE(LeftInChinese(coreText("格式错误!\r\n无法打开梯形图文件!")));
    // Texts the translation does not know, such as a user's comment or an address with a percent
    // sign, come back unchanged.
    EXPECT_EQ(coreText("主轴正转 自保持"), QStringLiteral("主轴正转 自保持"));
    EXPECT_EQ(coreText("X000.0 100%"), QStringLiteral("X000.0 100%"));
    removeTranslations();
}

} // namespace
} // namespace velmora::testing
