#include "publish/webaddress.h"

#include "app/trimspaces.h"

#include <QRegularExpression>

namespace {

const QString kHttp = QStringLiteral("http://");

bool startsWithScheme(const QString &address, const char *scheme)
{
    return address.startsWith(QLatin1String(scheme), Qt::CaseInsensitive);
}

} // namespace

QString cleanedAddress(const QString &typed)
{
    return trimSpaces(QString(typed).replace(u'\\', u'/'));
}

WebAddress normaliseAddress(const QString &typed)
{
    static const QRegularExpression anyScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    const QString address = cleanedAddress(typed);
    if (startsWithScheme(address, "http://") || startsWithScheme(address, "https://"))
        return {address};
    if (startsWithScheme(address, "ftp://"))
        return {address, WebAddress::Refusal::Ftp};
    if (anyScheme.match(address).hasMatch())
        return {address, WebAddress::Refusal::OtherScheme};
    return {kHttp + address};
}

QString proposedFavouriteName(const QString &typed)
{
    const QString address = cleanedAddress(typed);
    return address.mid(address.lastIndexOf(u'/') + 1);
}

bool isOpenableText(const QString &typed)
{
    return !typed.isEmpty() && typed != kHttp;
}
