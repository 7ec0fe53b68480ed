#pragma once

#include <QString>

class QTranslator;

namespace velmora {

// The language of the interface: the menus, messages and dialogs are written in it whatever the
// user's locale.
constexpr char InterfaceLanguage[] = "zh_CN";

// Loads the toolkit's own translation (its standard buttons and the file, print and page set-up
// dialogs) for the interface language and installs it in the application, which owns it from
// then on. Null, after a warning that names the missing file, where it is not installed.
QTranslator*
installToolkitTranslation(const QString& language = QString::fromLatin1(InterfaceLanguage));

} // namespace velmora
