#include "editor/barmarkers.h"

#include "app/trimspaces.h"

#include <QList>

namespace {

const QString kMarker = QStringLiteral("%%|");
const QString kLineEnd = QStringLiteral("\r\n");

bool countsAsBars(QStringView line)
{
    if (line.startsWith(u"|:"))
        return true;
    if (line.size() > 1 && line.at(1) == u':')
        return false;
    return !line.startsWith(u'%');
}

// A marker in a music line, and whatever follows it there, is the marker's
// number, not music.
QStringView withoutMarker(QStringView line)
{
    const qsizetype marker = line.indexOf(kMarker);
    return marker < 0 ? line : withoutOuterSpaces(line.first(marker));
}

QString barLinesOf(QStringView text)
{
    QString kept;
    for (QStringView line : text.split(kLineEnd)) {
        line = withoutOuterSpaces(line);
        if (countsAsBars(line))
            kept += withoutMarker(line).toString() + u'|';
    }
    return kept;
}

} // namespace

int countBars(QStringView text)
{
    QString bars = barLinesOf(text);
    bars.remove(u':');
    // Each replacement is one left-to-right pass, so five bar characters
    // still leave "||" and count one empty bar more.
    bars.replace(QStringLiteral("|||"), QStringLiteral("|"));
    bars.replace(QStringLiteral("||"), QStringLiteral("|"));
    bars.replace(QStringLiteral("| |"), QStringLiteral("|"));
    QStringView rest = withoutOuterSpaces(bars);
    if (rest.startsWith(u'|'))
        rest = rest.mid(1);
    if (rest.endsWith(u'|'))
        rest.chop(1);
    rest = withoutOuterSpaces(rest);
    return rest.isEmpty() ? 0 : int(rest.count(u'|')) + 1;
}

QString renumberBarMarkers(const QString &text)
{
    QString result = text;
    qsizetype marker = result.indexOf(kMarker);
    while (marker >= 0) {
        qsizetype lineEnd = result.indexOf(kLineEnd, marker);
        if (lineEnd < 0)
            lineEnd = result.size();
        // The marker's own "%" would count as a bar of its own after a bar
        // line ("abc|def|%%|" is followed by bar 3, not 4).
        const int number = 1 + countBars(QStringView(result).left(marker));
        result.replace(marker, lineEnd - marker, kMarker + QString::number(number));
        marker = result.indexOf(kMarker, marker + kMarker.size());
    }
    return result;
}

QString barMarkerInsertion(const QString &text, int selectionEnd)
{
    const bool textFollows = selectionEnd < text.size() && text.at(selectionEnd) != u'\r';
    return textFollows ? kMarker + kLineEnd : kMarker;
}
