// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QTranslator;

namespace velmora {

// The language the interface's texts are written in; the English interface is their translation
// (shell/Translation.h).
constexpr char InterfaceLanguage[] = "zh_CN";

// Loads the toolkit's own translation (its standard buttons and the file, print and page set-up
// dialogs) for the interface language and installs it in the application, which owns it from
// then on. Null, after a warning that names the missing file, where it is not installed.
QTranslator*
installToolkitTranslation(const QString& language = QString::fromLatin1(InterfaceLanguage));

} // namespace velmora
