// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/DecompiledLadder.h"

#include "compiler/CodeFileReader.h"
#include "compiler/LadderCompiler.h"
#include "decompiler/Decompiler.h"
#include "document/CVelmoraDoc.h"
#include "platform/AtomicFile.h"
#include "platform/Ui.h"
#include "shell/LadderDocument.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <string>

namespace velmora {

namespace {

// Builds the line for the output pane. Equal code strings give the "identical" message. Otherwise
// the message names the first step where they differ, padded with zeros to four digits: a
// FirstDifference of 37 shows as "0037". A number of five or more digits is shown whole, because
// rightJustified does not cut it.
QString Comparison(const std::string& made, const std::string& wanted) {
    if (made == wanted) {
        return QCoreApplication::translate("velmora::DecompiledLadder",
                                           "转换所得代码与原代码完全相同.");
    }
    return QCoreApplication::translate("velmora::DecompiledLadder",
                                       "转换所得代码与原代码自第%1步起不同!")
        .arg(QString::number(FirstDifference(made, wanted)).rightJustified(4, QLatin1Char('0')));
}

} // namespace

// Only the suffix decides, and case does not matter. "PROG.DAT" gives Code and "list.Txt" gives
// InstructionList; .plf, .grp, .bak or no suffix at all give Ladder.
OpenedAs openedAs(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("dat")) {
        return OpenedAs::Code;
    }
    if (suffix == QLatin1String("txt")) {
        return OpenedAs::InstructionList;
    }
    return OpenedAs::Ladder;
}

bool fillFromDecompiled(LadderDocument& document, const QString& path, OpenedAs kind,
                        const QString& untitledTitle, Ui& ui) {
    const std::string name = QFileInfo(path).fileName().toStdString();
    const bool code = kind == OpenedAs::Code;
    std::string bytes;
    // The path goes through QFile::encodeName so the reader gets the file system's byte form. The
    // byte limit is the chosen kind's maximum plus one.
    if (auto problem = ReadRegularFile(QFile::encodeName(path).toStdString(), bytes,
                                       (code ? MaxCodeFileBytes : MaxInstructionListBytes) + 1)) {
        ui.MessageBox(
            QCoreApplication::translate("velmora::DecompiledLadder", "无法打开 %1: %2")
                .arg(QString::fromStdString(name), QString::fromStdString(problem->reason))
                .toStdString());
        return false;
    }
    CVelmoraDoc& doc = document.ladder();
    // The result holds either a refusal or a laid-out ladder. On a refusal the function returns
    // before touching the document, so the caller is left with an empty document.
    auto result = Decompile(bytes, code ? DecompileInput::Code : DecompileInput::InstructionList,
                            doc.compiler);
    if (const auto* refusal = std::get_if<DecompileRefusal>(&result)) {
        ui.MessageBox(
            QCoreApplication::translate("velmora::DecompiledLadder", "无法反编译 %1: %2")
                .arg(QString::fromStdString(name), QString::fromStdString(refusal->Describe()))
                .toStdString());
        return false;
    }
    DecompiledLadder& ladder = std::get<DecompiledLadder>(result);
    // The program and its info are copied in first, so PreCheck and the later conversion work on
    // the new ladder.
    doc.program = *ladder.program;
    doc.info = ladder.info;
    doc.compiler.PreCheck(doc.program);
    document.setTitle(QCoreApplication::translate("velmora::DecompiledLadder", "%1 (反编译自 %2)")
                          .arg(untitledTitle, QString::fromStdString(name)));
    doc.SetModifiedFlag();
    // The comparison line is written only when the conversion succeeds. When it fails, the filled
    // document is still kept and true is returned. ladder.code is the code read from the input,
    // set against the code this conversion produced.
    if (doc.OnConvert()) {
        doc.Panes().AppendOutputLine(
            name + ": " + Comparison(doc.compiler.BinaryCode(), ladder.code).toStdString());
    }
    return true;
}

} // namespace velmora
