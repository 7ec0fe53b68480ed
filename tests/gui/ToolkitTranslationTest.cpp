// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ToolkitTranslation.h"
#include "gui/GuiTest.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace velmora::testing {
namespace {

// The toolkit's standard buttons and its own dialogs, in the words they show.
std::string ToolkitTexts() {
    // Each call builds its widgets afresh, so the texts come from whichever translators are
    // installed at that moment. Comparing one call before installing a translator with one call
    // after shows what the translator changed.
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Open | QDialogButtonBox::Save);
    QFileDialog files;
    // This forces the toolkit's own file dialog, whose three labels are read back below.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QPrinter printer;
    QPrintDialog print(&printer);
    QPageSetupDialog setup(&printer);
    QStringList texts;
    for (auto button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Open,
                        QDialogButtonBox::Save}) {
        texts.append(buttons.button(button)->text());
    }
    texts.append(files.labelText(QFileDialog::FileName));
    texts.append(files.labelText(QFileDialog::FileType));
    texts.append(files.labelText(QFileDialog::LookIn));
    texts.append(print.windowTitle());
    texts.append(setup.windowTitle());
    // The nine texts are joined with '|': four buttons, three file-dialog labels and two dialog
    // titles. One string comparison then checks them all in order, and a failure prints them all.
    return texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(GuiTest, TheToolkitsOwnDialogsSpeakTheInterfaceLanguage) {
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_") + QLatin1String(InterfaceLanguage) +
                         QStringLiteral(".qm");
    // The expected texts below come from this file, so without it the test skips rather than
    // fails.
    if (!QFile::exists(file)) {
        GTEST_SKIP() << file.toStdString()
                     << " is missing: scripts/install-deps.sh installs it with the Debian "
                        "package qt6-translations-l10n";
    }
    // Taken before any translator is installed, so a failure message can show the untranslated
    // texts next to the result.
    const std::string english = ToolkitTexts();
    // Deleting the translator takes it out of the application again, for the tests that follow.
    std::unique_ptr<QTranslator> translator(installToolkitTranslation());
    // The expected string holds the same nine texts in the order ToolkitTexts builds them.
    ASSERT_NE(translator, nullptr);
    EXPECT_EQ(ToolkitTexts(),
              "确定|取消|打开|保存|文件名称(&N)：|文件类型：|查找范围：|打印|页面设置")
        << "without it: " << english;
}

TEST_F(GuiTest, AMissingToolkitTranslationLeavesTheDialogsAsTheyAre) {
    const std::string english = ToolkitTexts();
    // An unknown language yields no translator, and every text must match the one taken before the
    // call.
    EXPECT_EQ(installToolkitTranslation(QStringLiteral("xx_NONE")), nullptr);
    EXPECT_EQ(ToolkitTexts(), english);
}

} // namespace
} // namespace velmora::testing
