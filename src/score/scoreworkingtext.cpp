#include "score/scoreworkingtext.h"

#include <QRegularExpression>
#include <QStringList>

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

QString withFileNameInHeaders(const QString &text, const QString &fileName)
{
    static const QRegularExpression headerOrFooter(QStringLiteral(R"(^[ \t]*(?:%%|I:)?[ \t]*(?:header|footer)[ \t])"));
    const QString name = QString(fileName).replace(u'\\', QStringLiteral("\\\\"));
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (headerOrFooter.match(line).hasMatch())
            line.replace(QStringLiteral("$F"), name);
    return lines.join(u'\n');
}
