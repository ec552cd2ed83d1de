/*
 * Builds, for each tune of a text, the outline that transposition checks. tuneOutlinesOf starts an
 * outline at each X: field line and hands it every later line until the next X: line. read sends
 * field lines to readField and music lines to readMusic, and ignores other kinds. readUnit records
 * whether a unit covers every voice or only the current one, so that readMusic can flag music that
 * no unit covers.
 */
#include "texttools/tuneoutline.h"

#include "app/trimspaces.h"
#include "library/abclines.h"

#include <QRegularExpression>

namespace {

// The voice a "V:" line switches to: the first word of its value.
QString voiceOf(QStringView line)
{
    return firstWordOf(withoutOuterBlanks(line.mid(2))).toString();
}

} // namespace

QString TuneOutline::name() const
{
    return m_title.isEmpty() ? m_number : m_number + u' ' + m_title;
}

void TuneOutline::read(QStringView line, AbcLineKind kind)
{
    if (kind == AbcLineKind::Field)
        readField(line);
    else if (kind == AbcLineKind::Music)
        readMusic(line);
}

void TuneOutline::readField(QStringView line)
{
    if (line.startsWith(u"T:") && m_title.isEmpty()) {
        m_title = titleOfLine(line);
    } else if (line.startsWith(u"K:")) {
        const QString key = keyValueOf(line).toString();
        // A K: line read after the first music line is left out here, so this list holds only the
        // keys met before any music.
        if (!m_hasMusic)
            m_keysBeforeMusic.append(key);
        if (!m_firstKey)
            m_firstKey = key;
    } else if (line.startsWith(u"V:") && m_firstKey) {
        // A V: line before the first K: line is header text and switches nothing, so header units
        // still cover every voice.
        m_voice = voiceOf(line);
    } else if (line.startsWith(u"L:")) {
        readUnit(line);
    }
}

// A unit at the start of a music line, "[L:1/8]", applies to the music after it.
void TuneOutline::readMusic(QStringView line)
{
    static const QRegularExpression inlineUnit(QStringLiteral("\\[L:[^\\]]*\\]"));
    for (const QRegularExpressionMatch &unit : inlineUnit.globalMatch(line)) {
        // Only an inline unit that opens the line covers that music line. One later in the line is
        // recorded but covers nothing, so "abc [L:1/4] def" with no earlier unit still counts as
        // music without a unit.
        if (unit.capturedStart() == 0)
            readUnit(unit.capturedView());
        else
            m_units.append(unit.captured());
    }
    m_hasMusic = true;
    // A unit at the start of the line was read just above, so it already covers this line.
    if (!m_hasUnitForEveryVoice && !m_voicesWithUnit.contains(m_voice))
        m_hasMusicWithoutUnit = true;
}

void TuneOutline::readUnit(QStringView unit)
{
    m_units.append(unit.toString());
    // Before the first K: line a unit covers every voice. After it, the unit covers only m_voice,
    // which stays empty until a V: line follows that K: line.
    if (m_firstKey)
        m_voicesWithUnit.insert(m_voice);
    else
        m_hasUnitForEveryVoice = true;
}

QList<TuneOutline> tuneOutlinesOf(const QStringList &lines, const QList<AbcLineKind> &kinds)
{
    QList<TuneOutline> tunes;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = withoutOuterBlanks(lines[i]);
        // Lines before the first X: line belong to no tune and are skipped. The trimmed X: line
        // itself, such as "X:2", becomes the tune's number.
        if (kinds[i] == AbcLineKind::Field && line.startsWith(u"X:"))
            tunes.append(TuneOutline(i, line));
        else if (!tunes.isEmpty())
            tunes.last().read(line, kinds[i]);
    }
    return tunes;
}

QStringView keyValueOf(QStringView line)
{
    // Trimming first makes the tag the line's first two characters, and the second trim leaves the
    // value alone: "  K: Gm " gives "Gm".
    return withoutOuterBlanks(line).mid(2).trimmed();
}
