/*
 * Looks up a text of the language file's Options section by key, through GetLangString.
 */
#include "options/optiontexts.h"

#include "app/langtexts.h"

QString optionText(const char *key)
{
    return GetLangString(QStringLiteral("Options"), QLatin1String(key));
}
