#include "app/makeraddresses.h"

#include "app/general.h"
#include "app/inifile.h"

namespace {
QString generalSetting(const QString &key)
{
    return gIni ? gIni->getValue(QStringLiteral("General"), key).trimmed() : QString();
}
} // namespace

QString makerContactAddress()
{
    return generalSetting(QStringLiteral("contactMail"));
}

QString makerWebPage()
{
    return generalSetting(QStringLiteral("webPage"));
}

QString makerVersionServer()
{
    return generalSetting(QStringLiteral("versionServer"));
}
