/*
 * Scans PostScript for the font names set up with mkfont or findfont and builds PostScript that
 * loads each one, so an interpreter can have those fonts ready before the page needs them.
 */
#include "score/gshost/fontpreload.h"

#include <QRegularExpression>

QStringList fontsSetUpIn(const QByteArray &postScript)
{
    static const QRegularExpression setUp(QStringLiteral("/([A-Za-z0-9_.-]+)\\s*(?:mkfont|findfont)\\b"));
    QStringList fonts;
    // Latin-1 maps each byte to one character, so any file decodes. For example,
    // "/Times-Roman-utf8/Times-Roman mkfont" yields only Times-Roman, the name directly before
    // mkfont.
    for (const QRegularExpressionMatch &match : setUp.globalMatch(QString::fromLatin1(postScript))) {
        if (!fonts.contains(match.captured(1)))
            fonts.append(match.captured(1));
    }
    return fonts;
}

QByteArray fontLoadingProgram(const QStringList &fonts)
{
    QByteArray program;
    for (const QString &font : fonts)
        program += "{ /" + font.toLatin1() + " findfont pop } stopped pop\n";
    return program;
}
