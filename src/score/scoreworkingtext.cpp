#include "score/scoreworkingtext.h"

#include <QRegularExpression>

QString scoreWorkingText(const QString &fileHeader, const QString &tuneText, bool useFileHeader)
{
    const QString lineBreak = QStringLiteral("\r\n");
    const QString text = useFileHeader ? fileHeader + lineBreak + tuneText + lineBreak : tuneText;
    return withUtf8Charsets(text);
}

QString withUtf8Charsets(const QString &abcText)
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(^([ \t]*(?:%%abc-charset|I:[ \t]*abc-charset|%%encoding))\b[^\r\n]*)"),
        QRegularExpression::MultilineOption);
    return QString(abcText).replace(declaration, QStringLiteral("\\1 utf-8"));
}
