/*
 * Reads three maker addresses from the General settings, trimming them so a value of only blanks
 * counts as empty.
 */
#include "app/makeraddresses.h"

#include "app/inifile.h"

QString makerContactAddress()
{
    return generalSetting(QStringLiteral("contactMail")).trimmed();
}

QString makerWebPage()
{
    return generalSetting(QStringLiteral("webPage")).trimmed();
}

QString makerVersionServer()
{
    return generalSetting(QStringLiteral("versionServer")).trimmed();
}
