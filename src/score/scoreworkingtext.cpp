/*
 * Builds the ABC text that abcm2ps engraves for the score pane. It joins the header to the tune,
 * rewrites charset declarations to UTF-8, and puts the escaped file name in place of "$F" in
 * header and footer lines. The escaping helper is used only for that name.
 */
#include "score/scoreworkingtext.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// A backslash before each sign that abcm2ps reads as its own in a header
// line, quoted or not, makes it print as itself.
QString escapedForAbcm2ps(const QString &text)
{
    QString escaped;
    for (const QChar c : text) {
        // Each of the three signs gets one backslash. For example, a name "a%b.abc" becomes
        // "a\%b.abc".
        if (c == u'\\' || c == u'"' || c == u'%')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

QString scoreWorkingText(const QString &fileHeader, const QString &tuneText, bool useFileHeader)
{
    const QString lineBreak = QStringLiteral("\r\n");
    // The header already ends in CR LF, so the added break leaves an empty line between the header
    // and the tune.
    const QString text = useFileHeader ? fileHeader + lineBreak + tuneText + lineBreak : tuneText;
    return withUtf8Charsets(text);
}

QString withUtf8Charsets(const QString &abcText)
{
    // With MultilineOption, ^ matches at every line start. Group 1 keeps the indent and keyword,
    // and the rest of the line is replaced, so "%%encoding latin1" becomes "%%encoding utf-8". The
    // \b keeps a longer word such as "%%encodingx" from matching.
    static const QRegularExpression declaration(
        QStringLiteral(R"(^([ \t]*(?:%%abc-charset|I:[ \t]*abc-charset|%%encoding))\b[^\r\n]*)"),
        QRegularExpression::MultilineOption);
    return QString(abcText).replace(declaration, QStringLiteral("\\1 utf-8"));
}

QString withFileNameInHeaders(const QString &text, const QString &fileName)
{
    // There is no multiline option here, because each line is matched on its own after the split
    // on LF.
    static const QRegularExpression headerOrFooter(QStringLiteral(R"(^[ \t]*(?:%%|I:)?[ \t]*(?:header|footer)[ \t])"));
    const QString name = escapedForAbcm2ps(fileName);
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (headerOrFooter.match(line).hasMatch())
            line.replace(QStringLiteral("$F"), name);
    return lines.join(u'\n');
}
