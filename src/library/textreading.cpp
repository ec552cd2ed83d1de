#include "library/textreading.h"

#include "platform/textfile.h"

#include <QRegularExpression>

namespace {

const QRegularExpression &lineEnd()
{
    static const QRegularExpression anyLineEnd(QStringLiteral("\\r\\n|\\n|\\r"));
    return anyLineEnd;
}

} // namespace

QString withCrLfLineEnds(const QString &text)
{
    return QString(text).replace(lineEnd(), QStringLiteral("\r\n"));
}

Result<QString> readLibraryText(const QString &path)
{
    const Result<DecodedText> file = readLibraryFile(path);
    if (!file)
        return Failure{file.error()};
    return file->text;
}

Result<DecodedText> readLibraryFile(const QString &path)
{
    const Result<DecodedText> decoded = readTextFile(path);
    if (!decoded)
        return Failure{decoded.error()};
    return DecodedText{withCrLfLineEnds(decoded->text), decoded->encoding};
}
