// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string_view>

class QLocale;

namespace velmora {

class Profile;

// The languages of the interface. Chinese is the language the texts are written in; English comes
// from the translation the build compiles into the program.
enum class Language { Chinese, English };

// The context of the core's texts in the translation: the one the translation tools give the
// texts marked CORE_TEXT.
constexpr char CoreTextContext[] = "velmora";
// The context of the command table's texts: menus, tooltips and status-bar prompts.
constexpr char CommandTextContext[] = "Command";

// The language's name as it calls itself ("中文", "English") and its code ("zh_CN", "en").
QString languageName(Language language);
QString languageCode(Language language);

// The language kept in the profile; without one, English for a locale whose language is English
// and Chinese for every other, the C and POSIX locales included.
Language startLanguage(const Profile& profile, const QLocale& locale);
void keepLanguage(Profile& profile, Language language);

// Makes the language the interface's: installs the program's translation and the toolkit's for
// it, removing those of the language before, so that every widget receives a LanguageChange
// event. False, with the interface left as it was, where the program's translation cannot be
// loaded; a missing toolkit translation only costs its dialogs.
bool applyLanguage(Language language);
Language currentLanguage();
// Takes every translation out again: the texts as written, the toolkit's own in English.
void removeTranslations();

// A text of the command table, in the interface language.
QString commandText(std::string_view source);

// A text the core wrote (UTF-8), in the interface language: each line is looked up as it stands,
// or else as the filled form of one of the core's text patterns, whose arguments are translated
// in turn where they are core texts themselves (a diagnostic's text). Lines the translation
// does not know, the user's own data among them, are shown as they are.
QString coreText(std::string_view utf8);

} // namespace velmora
