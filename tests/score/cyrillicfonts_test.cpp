#include "app/resourcefolder.h"
#include "testpaths.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The font names of the lines "<kind>font <name> <size>" of a format file.
QStringList fontNames(const QString &formatText)
{
    static const QRegularExpression fontLine(QStringLiteral(R"(^\w+font\s+(\S+))"),
                                             QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = fontLine.globalMatch(formatText); match.hasNext();)
        names << match.next().captured(1);
    return names;
}

// For each of `names`, whether the font Ghostscript gives for it has the
// Cyrillic capital Ka under the glyph name abcm2ps uses. A name Ghostscript
// cannot find gives a Latin-only stand-in.
QStringList cyrillicGlyphs(const QStringList &names)
{
    QString program;
    for (const QString &name : names)
        program += QStringLiteral("/%1 findfont /CharStrings get /uni041A known = ").arg(name);
    QProcess gs;
    gs.start(QStringLiteral("gs"), {"-q", "-dSAFER", "-dNODISPLAY", "-dBATCH", "-dNOPAUSE", "-c", program});
    if (!gs.waitForFinished(60000))
        return {};
    QStringList given;
    for (const QString &line : QString::fromUtf8(gs.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        given << line.trimmed();
    return given;
}

} // namespace

TEST(CyrillicFonts, EveryFontOfTheFormatFileHasCyrillicGlyphs)
{
    const QStringList names = fontNames(QString::fromUtf8(readBytes(resourcePath("rufnt.fmt"))));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(cyrillicGlyphs(names).join(' ').toStdString(), QStringList(names.size(), "true").join(' ').toStdString())
        << names.join(' ').toStdString();
}
