// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace velmora {

class LadderDocument;
class Ui;

// How a file opened from 文件 → 打开 is read: a ladder file as it stands, or a binary code file
// (.dat) or an instruction list (.txt), which are turned back into a ladder.
enum class OpenedAs { Ladder, Code, InstructionList };
OpenedAs openedAs(const QString& path);

// Fills a new, untitled document with the ladder decompiled from the code file or instruction
// list at path, titles it after where it came from, converts it once and says in the output pane
// whether the conversion gave the input's code exactly or from which step it differs. False,
// after a message box that says why, when the file cannot be read or laid out.
bool fillFromDecompiled(LadderDocument& document, const QString& path, OpenedAs kind,
                        const QString& untitledTitle, Ui& ui);

} // namespace velmora
