#include "library/textreading.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

QString decodeFileBytes(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

QString withCrLfLineEnds(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    return QString(text).replace(lineEnd, QStringLiteral("\r\n"));
}

QStringList splitLinesAnyEnd(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    return text.split(lineEnd);
}

Result<QString> readLibraryText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("%1: %2").arg(path, file.errorString())};
    return withCrLfLineEnds(decodeFileBytes(file.readAll()));
}
