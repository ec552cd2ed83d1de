#include "texttools/addchords.h"

#include "app/trimspaces.h"
#include "texttools/baranalysis.h"
#include "texttools/chordchoice.h"
#include "texttools/musicspans.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

ChordLineType fieldType(const QString &line, ChordContext &context)
{
    const QString value = trimSpaces(QStringView(line).sliced(2));
    const QStringView tag = QStringView(line).first(2);
    if (tag == u"r:")
        return ChordLineType::RemField;
    if (tag == u"K:") {
        context.key = value;
        return ChordLineType::Key;
    }
    if (tag == u"L:") {
        context.unitLength = value;
        return ChordLineType::UnitLength;
    }
    if (tag == u"M:") {
        context.meter = value;
        return ChordLineType::Meter;
    }
    if (line[0] == u'P')
        return trimSpaces(line.section(u':', 1)).size() > 1 ? ChordLineType::PropField : ChordLineType::PartField;
    return line[0] == u'V' ? ChordLineType::Voice : ChordLineType::PropField;
}

// A quoted text that is no chord symbol: an annotation placed by its first
// character, or a variant ending's text.
bool isAnnotation(const MusicSpan &span, QStringView line)
{
    if (span.start > 0 && line[span.start - 1] == u'[')
        return true;
    const QChar first = span.length > 2 ? line[span.start + 1] : QChar();
    return first == u'^' || first == u'_' || first == u'<' || first == u'>' || first == u'@';
}

// Double blanks made single outside the quoted texts.
QString collapsedBlanks(const QString &line)
{
    QString collapsed;
    collapsed.reserve(line.size());
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && c == u' ' && collapsed.endsWith(u' '))
            continue;
        collapsed += c;
    }
    return collapsed;
}

// The line with the quoted name put before character p (from 1): with a
// blank on each side, a blank or tab already there not doubled, or with
// none in the middle of a group of notes written together, which would
// otherwise lose its beam.
void insertChord(QString &line, int p, const QString &name, bool mayJoinGroup)
{
    const qsizetype at = std::clamp<qsizetype>(p - 1, 0, line.size());
    const bool blankBefore = at > 0 && isBlank(line[at - 1]);
    const bool blankAfter = at < line.size() && isBlank(line[at]);
    const bool insideGroup = mayJoinGroup && at > 0 && at < line.size() && !blankBefore && !blankAfter;
    QString chord = u'"' + name + u'"';
    if (!insideGroup && !blankBefore)
        chord.prepend(u' ');
    if (!insideGroup && at < line.size() && !blankAfter)
        chord.append(u' ');
    line.insert(at, chord);
}

// Where the line's trailing comment starts: its first "%" outside quoted
// texts and the other spans; the line's length when it has none.
qsizetype commentStart(const QString &line, const QList<MusicSpan> &spans)
{
    qsizetype from = 0;
    for (const MusicSpan &span : spans) {
        const qsizetype percent = line.indexOf(u'%', from);
        if (percent >= 0 && percent < span.start)
            return percent;
        from = span.end();
    }
    const qsizetype percent = line.indexOf(u'%', from);
    return percent < 0 ? line.size() : percent;
}

// A block's text for the renderer, a field's continuation and free text are
// no music, whatever they hold: they keep even their blanks.
bool isLeftAsWritten(AbcLineKind kind)
{
    return kind == AbcLineKind::Block || kind == AbcLineKind::Continuation || kind == AbcLineKind::Text;
}

// The music line with new chords, or nothing when it gets none.
std::optional<QString> withChords(const QString &line, const ChordContext &context, bool twoPerBar,
                                  bool &openRepeat, bool &keyNotHandled)
{
    QString chorded = withoutChordSymbols(line);
    const QList<BarRecord> bars = AnalyseMusicLine(maskedForBars(chorded), context.key, context.meter, openRepeat);
    const ChordGrid grid = ChooseChords(bars, twoPerBar);
    if (grid.isKeyNotHandled()) {
        keyNotHandled = true;
        return std::nullopt;
    }
    // From the end of the line to its start: a place past the last chord
    // inserted would fall inside it, so it gets none.
    int limit = int(chorded.size()) + 1;
    bool inserted = false;
    const auto insert = [&](int position, const QString &name, bool mayJoinGroup) {
        if (name.isEmpty() || position < 1 || position > limit)
            return;
        insertChord(chorded, position, name, mayJoinGroup);
        limit = position;
        inserted = true;
    };
    for (int b = int(bars.size()) - 1; b >= 0; --b) {
        // A bar line ends any group of notes: the bar's own chord has blanks.
        if (twoPerBar)
            insert(bars[b].halfPos, grid.at(b, 1), true);
        insert(bars[b].chordPos, grid.at(b, 0), false);
    }
    if (!inserted)
        return std::nullopt;
    return chorded;
}

} // namespace

ChordLineType ClassifyAbcLine(const QString &line, AbcLineKind kind, ChordContext &context)
{
    switch (kind) {
    case AbcLineKind::Empty:
        return ChordLineType::Empty;
    case AbcLineKind::Directive:
        return ChordLineType::ExtField;
    case AbcLineKind::Comment:
        return ChordLineType::Rem;
    case AbcLineKind::Continuation:
        return ChordLineType::Continuation;
    case AbcLineKind::Block:
        return ChordLineType::Block;
    case AbcLineKind::Text:
        return ChordLineType::Text;
    case AbcLineKind::Field:
        return fieldType(line, context);
    case AbcLineKind::Music:
        break;
    }
    return ChordLineType::Music;
}

QString withoutChordSymbols(const QString &line)
{
    const QList<MusicSpan> spans = musicSpans(line);
    const qsizetype comment = commentStart(line, spans);
    QString kept;
    qsizetype from = 0;
    for (const MusicSpan &span : spans) {
        if (span.start >= comment || span.kind != MusicSpan::Kind::Quoted || isAnnotation(span, line))
            continue;
        kept += QStringView(line).sliced(from, span.start - from);
        from = span.end();
    }
    kept += QStringView(line).sliced(from);
    return collapsedBlanks(trimSpaces(kept));
}

QString maskedForBars(const QString &line)
{
    static const QRegularExpression tupletRatio(QStringLiteral(R"((?<=\(\d)\d*:\d*(:\d*)?)"));
    QString masked = line;
    const auto blankOut = [&](qsizetype start, qsizetype length) { masked.replace(start, length, QString(length, u' ')); };
    const QList<MusicSpan> spans = musicSpans(line);
    for (const MusicSpan &span : spans)
        blankOut(span.start, span.length);
    const qsizetype comment = commentStart(line, spans);
    blankOut(comment, line.size() - comment);
    for (const QRegularExpressionMatch &match : tupletRatio.globalMatch(masked))
        blankOut(match.capturedStart(), match.capturedLength());
    return masked;
}

AddedChords AddChords(const QString &text, bool twoPerBar)
{
    QStringList lines = text.split(kLineEnd);
    const QList<AbcLineKind> kinds = abcLineKinds(lines);
    ChordContext context;
    AddedChords result;
    bool openRepeat = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isLeftAsWritten(kinds[i]))
            continue;
        lines[i] = trimSpaces(lines[i]);
        if (ClassifyAbcLine(lines[i], kinds[i], context) != ChordLineType::Music)
            continue;
        if (const std::optional<QString> chorded =
                withChords(lines[i], context, twoPerBar, openRepeat, result.keyNotHandled))
            lines[i] = *chorded;
    }
    result.text = lines.join(kLineEnd);
    return result;
}
