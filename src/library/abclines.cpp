#include "library/abclines.h"

#include "app/trimspaces.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

const QChar kSpace = u' ';

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// P:A is a part label (a body line), P:AB a part order (a header field).
QString partOrField(QStringView line)
{
    const QStringView value = trimSpaces(line.mid(line.indexOf(u':') + 1));
    return value.size() > 1 ? QStringLiteral("propr") : QStringLiteral("part");
}

bool startsWithModeWord(QStringView rest)
{
    static const std::array<QStringView, 10> modes = {u"min", u"maj", u"mix", u"dor", u"phr",
                                                      u"lyd", u"ion", u"aeo", u"loc", u"m"};
    for (QStringView mode : modes) {
        if (rest.startsWith(mode, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool startsWithLowerTonic(QStringView value)
{
    if (value.isEmpty() || value[0] < u'a' || value[0] > u'g')
        return false;
    QStringView rest = value.mid(1);
    if (rest.startsWith(u'#') || rest.startsWith(u'b'))
        rest = rest.mid(1);
    return rest.isEmpty() || rest[0] == kSpace || startsWithModeWord(rest);
}

// The letters after "%%begin" or "%%end" that name a block; empty for any
// other line.
QStringView blockName(QStringView line, QStringView marker)
{
    if (!line.startsWith(marker))
        return {};
    const QStringView rest = line.mid(marker.size());
    return rest.left(std::find_if_not(rest.begin(), rest.end(), isAsciiLetter) - rest.begin());
}

// For each "%%begin<name>" line, the first later "%%end<name>" line, or -1;
// found walking back, so a file of unclosed blocks costs one pass.
QList<qsizetype> closingLines(const QStringList &lines)
{
    QList<qsizetype> closing(lines.size(), -1);
    QHash<QStringView, qsizetype> nextEnd;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QStringView line = withoutOuterSpaces(lines[i]);
        if (const QStringView end = blockName(line, u"%%end"); !end.isEmpty())
            nextEnd.insert(end, i);
        else if (const QStringView begin = blockName(line, u"%%begin"); !begin.isEmpty())
            closing[i] = nextEnd.value(begin, -1);
    }
    return closing;
}

// Whether the line ends with the "\" that continues it on the next line; a
// comment may follow the "\" ("%" starts one unless "\" escapes it).
bool endsWithContinuationMark(QStringView line)
{
    qsizetype comment = line.indexOf(u'%');
    while (comment > 0 && line[comment - 1] == u'\\')
        comment = line.indexOf(u'%', comment + 1);
    QStringView text = comment < 0 ? line : line.first(comment);
    while (text.endsWith(u' ') || text.endsWith(u'\t'))
        text.chop(1);
    return text.endsWith(u'\\');
}

} // namespace

QString GetIconeLigne(QString &ligne)
{
    ligne = trimSpaces(ligne);
    if (QStringView(ligne).left(13).compare(u"%%abc-include", Qt::CaseInsensitive) == 0)
        return QStringLiteral("include");
    if (ligne.startsWith(u"%%"))
        return QStringLiteral("chpetend");
    if (ligne.startsWith(u'%') || ligne.startsWith(u"r:"))
        return QStringLiteral("rem");
    if (ligne.size() < 2 || ligne[1] != u':')
        return QStringLiteral("mus");
    if (ligne[0] == u'P')
        return partOrField(ligne);
    if (ligne[0] == u'V')
        return QStringLiteral("voix");
    return isAsciiLetter(ligne[0]) ? QStringLiteral("propr") : QStringLiteral("mus");
}

QString normalizedKeyLine(QStringView line)
{
    QString value = trimSpaces(line.mid(2));
    if (startsWithLowerTonic(value))
        value[0] = value[0].toUpper();
    return QStringLiteral("K:") + value;
}

bool isAbcFieldLine(QStringView line)
{
    return line.size() >= 2 && isAsciiLetter(line[0]) && line[1] == u':';
}

QString titleOfLine(QStringView line)
{
    QStringView title = withoutLeadingSpaces(line.mid(2));
    const qsizetype comment = title.lastIndexOf(u'%');
    if (comment >= 0)
        title = withoutTrailingSpaces(title.left(comment));
    return title.toString();
}

bool FieldContinuations::continuesField(QStringView line)
{
    line = withoutOuterSpaces(line);
    if (line.isEmpty())
        return false;
    const bool standsAlone = line.startsWith(u'%') || isAbcFieldLine(line);
    const bool continues = line.startsWith(u"+:") || (m_isFieldOpen && !standsAlone);
    const bool mayGoOn = continues || (isAbcFieldLine(line) && !line.startsWith(u"X:"));
    m_isFieldOpen = mayGoOn && endsWithContinuationMark(line);
    return continues;
}

QList<BlockLine> blockLinesOf(const QStringList &lines)
{
    QList<BlockLine> places(lines.size(), BlockLine::Outside);
    const auto opensBlock = [](const QString &line) { return withoutOuterSpaces(line).startsWith(u"%%begin"); };
    if (std::none_of(lines.cbegin(), lines.cend(), opensBlock))
        return places;
    const QList<qsizetype> closing = closingLines(lines);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (closing[i] < 0)
            continue;
        std::fill(places.begin() + i + 1, places.begin() + closing[i], BlockLine::Inside);
        places[i] = BlockLine::Marker;
        places[closing[i]] = BlockLine::Marker;
        i = closing[i];
    }
    return places;
}
