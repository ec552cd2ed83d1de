/*
 * Lists the interface languages found in the lang resource folder, picks a fallback, builds
 * abcm2ps's font option, and stores a chosen language in the globals and the settings file.
 */
#include "app/languagechoice.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/resourcefolder.h"

#include <QDir>

QStringList availableLanguages()
{
    // Case-sensitive, so that every listed language has its file at lang/<name>.txt.
    const QDir langFolder(resourcePath(QStringLiteral("lang")), QStringLiteral("*.txt"),
                          QDir::Name, QDir::Files | QDir::CaseSensitive);
    QStringList languages = langFolder.entryList();
    for (QString &language : languages)
        language.chop(4);
    return languages;
}

QString fallbackLanguage(const QStringList &available)
{
    if (available.contains(QStringLiteral("English")))
        return QStringLiteral("English");
    // value(0) gives an empty string when the list is empty.
    return available.value(0);
}

QString abcm2psLanguageOption(const QString &language)
{
    if (language != QStringLiteral("Russian"))
        return QStringLiteral(" ");
    return QStringLiteral(" -F %1%2%1 ").arg(gQuote, resourcePath(QStringLiteral("rufnt.fmt")));
}

Status storeLanguageChoice(const QString &language)
{
    gLangue = language;
    gLocAbcm2ps = abcm2psLanguageOption(language);
    // The && stops at the first failed write, so Loc2ps is not written when lang fails. The option
    // is stored trimmed, so the single blank most languages get is stored as an empty value.
    const bool written =
        gIni->writeValue(QStringLiteral("General"), QStringLiteral("lang"), gLangue)
        && gIni->writeValue(QStringLiteral("Tools"), QStringLiteral("Loc2ps"),
                            gLocAbcm2ps.trimmed());
    if (!written)
        return Failure{QStringLiteral("Can't write the settings file %1")
                           .arg(QDir::toNativeSeparators(gIni->path()))};
    return {};
}
