// SPDX-FileCopyrightText: 2026 N. N. Ferzev <mail@marvisto.test>
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// The texts of Qt's file dialog that Qt's own Russian catalog leaves in English: the kinds of
// entry the file list names in its type column.
class RussianGaps final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* english;
            const char16_t* russian;
        } kTexts[] = {{"Folder", u"Папка"}, {"Drive", u"Диск"}, {"Shortcut", u"Ярлык"}, {"Unknown", u"Неизвестно"}};
        for (const auto& text : kTexts)
            if (qstrcmp(sourceText, text.english) == 0)
                return QString::fromUtf16(text.russian);
        return {};
    }
};

// Both live as long as the application: an installed translator must outlive its use.
QTranslator& RussianQt()
{
    static QTranslator translator;
    return translator;
}
RussianGaps& Gaps()
{
    static RussianGaps gaps;
    return gaps;
}
bool installed = false;

// The user's own conventions where they are the interface language's, else the language's own.
QLocale LocaleFor(QLocale::Language language)
{
    const QLocale system = QLocale::system();
    return system.language() == language ? system : QLocale(language);
}
}  // namespace

void UseQtTranslations(int16_t LangIndex)
{
    QLocale::setDefault(LocaleFor(LangIndex == 0 ? QLocale::Russian : QLocale::English));
    QTranslator& ru = RussianQt();
    if (LangIndex == 0) {
        if (installed)
            return;
        if (ru.isEmpty() && !ru.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            return;
        // The last translator installed is asked first; Qt's catalog keeps the word where both have one.
        QCoreApplication::installTranslator(&Gaps());
        installed = QCoreApplication::installTranslator(&ru);
    } else if (installed) {
        QCoreApplication::removeTranslator(&ru);
        QCoreApplication::removeTranslator(&Gaps());
        installed = false;
    }
}
