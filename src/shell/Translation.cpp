// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Translation.h"

#include "platform/Profile.h"
#include "platform/Text.h"
#include "shell/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

constexpr const char* SettingsSection = "Settings";
constexpr const char* LanguageKey = "Language";
constexpr char ProgramTranslation[] = ":/i18n/velmora_en.qm";

// Chinese, the texts' written language, is the state with no program translation; the two
// translators are null while none is installed.
Language gLanguage = Language::Chinese;
QTranslator* gProgram = nullptr;
QTranslator* gToolkit = nullptr;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The string_view need not end in a NUL, so it is copied into a QByteArray to get a terminated
// key.
QString translated(const char* context, std::string_view source) {
    const QByteArray key(source.data(), static_cast<qsizetype>(source.size()));
    return QCoreApplication::translate(context, key.constData());
}

// A core text pattern, as the expression that recognises its filled form.
struct Pattern {
    std::string_view source;
    QRegularExpression expression;
};

const std::vector<Pattern>& patterns() {
    static const std::vector<Pattern> all = [] {
        std::vector<Pattern> list;
        for (const std::string_view source :
             {TextPattern::DiagnosticLine, TextPattern::AcceptedValues, TextPattern::ReplacedCount,
              TextPattern::IntegerRange, TextPattern::TooLong, TextPattern::SaveChanges}) {
            QString expression = QStringLiteral("^");
            const QString text = fromUtf8(source);
            qsizetype from = 0;
            static const QRegularExpression place(QStringLiteral("%[1-9]"));
            for (auto match = place.globalMatch(text); match.hasNext();) {
                const QRegularExpressionMatch found = match.next();
                expression +=
                    QRegularExpression::escape(text.mid(from, found.capturedStart() - from));
                expression += QStringLiteral("(.*?)");
                from = found.capturedEnd();
            }
            expression += QRegularExpression::escape(text.mid(from)) + QStringLiteral("$");
            list.push_back({source, QRegularExpression(expression)});
        }
        return list;
    }();
    return all;
}

// translate() gives the source back when it has no entry, so a different result means the whole
// line is known. An empty line is returned at once. A pattern match translates each captured
// argument through this same function, then fills them into the translated pattern. A line
// matching nothing comes back unchanged.
QString coreLine(const QString& line) {
    if (line.isEmpty()) {
        return line;
    }
    const QByteArray utf8 = line.toUtf8();
    const QString whole = QCoreApplication::translate(CoreTextContext, utf8.constData());
    if (whole != line) {
        return whole;
    }
    for (const Pattern& pattern : patterns()) {
        const QRegularExpressionMatch match = pattern.expression.match(line);
        if (match.hasMatch()) {
            std::vector<std::string> args;
            for (int i = 1; i <= match.lastCapturedIndex(); ++i) {
                args.push_back(coreLine(match.captured(i)).toStdString());
            }
            const std::string translatedPattern =
                translated(CoreTextContext, pattern.source).toStdString();
            return QString::fromStdString(FillText(
                translatedPattern, std::vector<std::string_view>(args.begin(), args.end())));
        }
    }
    return line;
}

} // namespace

QString languageName(Language language) {
    return language == Language::English ? QStringLiteral("English") : QStringLiteral("中文");
}

QString languageCode(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh_CN");
}

// Only the exact stored codes "en" and "zh_CN" count; anything else, an empty value included,
// falls back to the locale.
Language startLanguage(const Profile& profile, const QLocale& locale) {
    const std::string kept = profile.GetString(SettingsSection, LanguageKey);
    if (kept == "en") {
        return Language::English;
    }
    if (kept == "zh_CN") {
        return Language::Chinese;
    }
    return locale.language() == QLocale::English ? Language::English : Language::Chinese;
}

void keepLanguage(Profile& profile, Language language) {
    profile.SetString(SettingsSection, LanguageKey, languageCode(language).toStdString());
}

// The program translation is loaded before anything is removed, so a failed load leaves the
// current translations installed. Chinese needs no program translation.
bool applyLanguage(Language language) {
    QTranslator* program = nullptr;
    if (language == Language::English) {
        program = new QTranslator(QCoreApplication::instance());
        if (!program->load(QString::fromLatin1(ProgramTranslation))) {
            qWarning("velmora: %s cannot be loaded; the interface stays as it is",
                     ProgramTranslation);
            delete program;
            return false;
        }
    }
    // This also resets the language to Chinese, which is why the language is set only at the end.
    removeTranslations();
    // English is the toolkit's own language; every other takes the toolkit's translation.
    if (language != Language::English) {
        // A failed toolkit load leaves gToolkit null, and the call still succeeds.
        gToolkit = installToolkitTranslation(languageCode(language));
    }
    if (program != nullptr) {
        QCoreApplication::installTranslator(program);
        gProgram = program;
    }
    gLanguage = language;
    return true;
}

Language currentLanguage() { return gLanguage; }

// Removes and deletes each installed translator, so its texts fall back at once, then nulls the
// pointer so a second call does nothing.
void removeTranslations() {
    for (QTranslator** old : {&gProgram, &gToolkit}) {
        if (*old != nullptr) {
            QCoreApplication::removeTranslator(*old);
            delete *old;
            *old = nullptr;
        }
    }
    gLanguage = Language::Chinese;
}

QString commandText(std::string_view source) { return translated(CommandTextContext, source); }

// A text with no byte above 0x7F is returned without any lookup. Otherwise each line is handled on
// its own. A trailing \r is taken off before the lookup, so lines ending in CRLF match the keys,
// and put back afterwards.
QString coreText(std::string_view utf8) {
    QString text = fromUtf8(utf8);
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
        return text;
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const bool carriageReturn = line.endsWith(QLatin1Char('\r'));
        if (carriageReturn) {
            line.chop(1);
        }
        line = coreLine(line);
        if (carriageReturn) {
            line += QLatin1Char('\r');
        }
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace velmora
