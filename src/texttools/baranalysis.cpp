#include "texttools/baranalysis.h"

#include "app/trimspaces.h"
#include "texttools/keysignature.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

using Pattern = QRegularExpression;

// abcm2ps and abc2midi read a tab as they read a blank: between the signs
// of a bar line, around a lone colon, between groups of notes.
QString blanksTrimmed(const QString &text)
{
    return withoutOuterBlanks(text).toString();
}

bool isNoteLetter(QChar c)
{
    return (c >= u'A' && c <= u'G') || (c >= u'a' && c <= u'g');
}

bool isAccidental(QChar c)
{
    return c == u'^' || c == u'_' || c == u'=';
}

// Every match of the pattern, all found on the unchanged text, replaced by
// what `by` makes of it.
template<typename By>
QString replaceMatches(const QString &text, const Pattern &pattern, By by)
{
    QString replaced;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text)) {
        replaced += QStringView(text).sliced(from, match.capturedStart() - from);
        replaced += by(match);
        from = match.capturedEnd();
    }
    replaced += QStringView(text).sliced(from);
    return replaced;
}

// Deletes every match of the pattern, all found on the unchanged text,
// except those that `keeps` spares.
template<typename Keeps>
QString deleteMatches(const QString &text, const Pattern &pattern, Keeps keeps)
{
    return replaceMatches(text, pattern, [&](const QRegularExpressionMatch &match) {
        return keeps(match.captured()) ? match.captured() : QString();
    });
}

QString replaceEvery(QString text, const Pattern &pattern, const QString &by)
{
    return text.replace(pattern, by);
}

// One bar line as written: its signs "|", "[|" and "|]" with the colons of
// repeats, blanks or colons between two signs ("|| |", "|::", "|[|") and
// blanks before the closing colons ("| :", "|<tab>:"), or colons alone
// ("::", or a lone one: a dotted bar line, or the rest of a bar line
// written over two lines).
const Pattern &barLinePattern()
{
    static const Pattern barLine(QStringLiteral(R"(:*\[?\|\]?(?:(?:[ \t]*|:*)\[?\|\]?)*(?:[ \t]*:+)?|:+)"));
    return barLine;
}

// However many signs it has, a bar line divides two bars: one "|", with a
// colon on each side that has one ("::" gives ":|:", "| :" gives "|:"). A
// lone colon with a blank on each side is a dotted bar line, "|"; one that
// opens or closes the line is the rest of a repeat sign written over two
// lines.
QString plainBarLine(const QString &barLine, bool isBetweenBlanks)
{
    if (barLine == u":")
        return isBetweenBlanks ? QStringLiteral("|") : barLine;
    const QString colon = QStringLiteral(":");
    return (barLine.startsWith(u':') ? colon : QString()) + u'|' + (barLine.endsWith(u':') ? colon : QString());
}

// Whether the match has a blank on each side in the text.
bool standsApart(const QString &text, const QRegularExpressionMatch &match)
{
    const qsizetype before = match.capturedStart() - 1;
    const qsizetype after = match.capturedEnd();
    return before >= 0 && after < text.size() && isBlank(text[before]) && isBlank(text[after]);
}

// The line for splitting into bars; sets or clears the open repeat.
QString normalisedForBars(const QString &line, bool &openRepeat)
{
    const QString music = blanksTrimmed(line.section(u'%', 0, 0));
    QString text = replaceMatches(music, barLinePattern(), [&](const QRegularExpressionMatch &barLine) {
        return plainBarLine(barLine.captured(), standsApart(music, barLine));
    });
    for (const char *dropped : {"\\", "*", "-"})
        text.remove(QLatin1String(dropped));
    text = blanksTrimmed(text);
    if (openRepeat)
        text = text.startsWith(u'|') ? u':' + blanksTrimmed(text.mid(1)) : u':' + text;
    openRepeat = text.endsWith(u":|:");
    if (openRepeat)
        text.chop(1);
    if (text.startsWith(u'|'))
        text = blanksTrimmed(text.mid(1));
    if (text.endsWith(u'|'))
        text = blanksTrimmed(text.chopped(1));
    return text;
}

QString normalisedMeter(QString meter)
{
    return meter.replace(QStringLiteral("C|"), QStringLiteral("2/2")).replace(u'C', QStringLiteral("4/4"));
}

qsizetype afterBlanks(QStringView line, qsizetype index)
{
    while (index < line.size() && isBlank(line[index]))
        ++index;
    return index;
}

// The end of the bar line starting at index, read as the bars are split.
qsizetype barLineEnd(const QString &line, qsizetype index)
{
    const QRegularExpressionMatch match =
        barLinePattern().match(line, index, Pattern::NormalMatch, Pattern::AnchorAtOffsetMatchOption);
    return match.hasMatch() ? match.capturedEnd() : index;
}

// Step over a bar line, then an ending with its whole list of numbers
// ("1", "1,3", "2-4", "1.2"), which a chord must not cut; the 1-based
// position of the chord.
int chordPositionAfterBarLine(const QString &line, qsizetype barLine)
{
    qsizetype q = barLineEnd(line, barLine);
    if (q < line.size() && line[q] >= u'1' && line[q] <= u'9') {
        const auto inList = [&](qsizetype i) {
            return line[i].isDigit() || line[i] == u',' || line[i] == u'-'
                   || (line[i] == u'.' && i + 1 < line.size() && line[i + 1].isDigit());
        };
        while (q < line.size() && inList(q))
            ++q;
    }
    return int(q) + 1;
}

// The next bar line at or after index: the nearer "|" or ":" (the line's
// colons outside bar lines are blanked out); -1 when there is none.
qsizetype nextBarLine(const QString &line, qsizetype from)
{
    const qsizetype bar = line.indexOf(u'|', from);
    const qsizetype colon = line.indexOf(u':', from);
    return bar < 0 ? colon : colon < 0 ? bar : std::min(bar, colon);
}

// Whether the bar line at index opens the first bar: one that begins with
// "|" or "[|", or a lone ":", the rest of a bar line written over two lines
// ("||\" then ":abc"). Any other that begins with a colon closes a repeat:
// the bars are split at it, after an empty first bar.
bool opensFirstBar(const QString &line, qsizetype index)
{
    const QStringView rest = QStringView(line).sliced(index);
    return rest.startsWith(u'|') || rest.startsWith(u"[|")
           || (rest.startsWith(u':') && barLineEnd(line, index) == index + 1);
}

// The first bar's chord goes first in the line unless a bar line opens it
// (after blanks that stand for an annotation, inline field, decoration or
// grace group); a later bar's after the nearer of the next "|" and ":" from
// the previous.
int chordPosition(const QString &line, int previous, bool first)
{
    if (first) {
        const qsizetype start = afterBlanks(line, 0);
        return opensFirstBar(line, start) ? chordPositionAfterBarLine(line, start) : 1;
    }
    const qsizetype start = nextBarLine(line, std::max(0, previous - 1));
    return start < 0 ? 0 : chordPositionAfterBarLine(line, start);
}

QStringList words(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

QString tokensOf(const QString &part)
{
    // An ending's numbers open the bar ("1", "[2", "1,3", "1.2"): no lengths.
    static const Pattern ending(QStringLiteral(R"(^\[?[1-9][\d,.]*)"));
    static const Pattern notNotes(QStringLiteral(R"(~|\[.*?\]\d?|\{.*?\}|".*?"|\+.*?\+|!.*?!|\(\d|\W)"));
    static const QStringList kept = {QStringLiteral(","), QStringLiteral("'"), QStringLiteral("^"),
                                     QStringLiteral("_"), QStringLiteral("="), QStringLiteral("/")};
    const QString tokens = CleanNote(deleteMatches(QString(part).remove(ending), notNotes, [](const QString &match) {
        return kept.contains(match) || match.startsWith(u'(');
    }));
    return blanksTrimmed(tokens);
}

// The time from the bar's start to the end of each token (none for tuplet
// markers and the notes a tuplet holds before its last), and the bar's length.
struct TokenTimes
{
    QList<std::optional<float>> ends;
    float length = 0;
};

float tupletTime(int notes, const QString &meter)
{
    switch (notes) {
    case 2: case 4: case 8: return 3;
    case 3: case 6: return 2;
    case 5: case 7: case 9: return meter.contains(QStringLiteral("/8")) ? 3 : 2;
    default: return 0;
    }
}

TokenTimes tokenTimes(const QStringList &tokens, const QString &meter)
{
    static const Pattern lengths(QStringLiteral(R"(/\d?|\d|\(\d)"));
    TokenTimes times;
    times.ends.resize(tokens.size());
    float t = 0;
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        QRegularExpressionMatchIterator matches = lengths.globalMatch(tokens[k]);
        if (!matches.hasNext())
            t += 1;
        while (matches.hasNext()) {
            const QString match = matches.next().captured();
            if (match == u"/")
                t += 0.5f;
            else if (match.startsWith(u'/'))
                t += 1.0f / match.mid(1).toFloat();
            else if (match.startsWith(u'(')) {
                const int notes = match.mid(1).toInt();
                t += tupletTime(notes, meter);
                k += notes;
            } else
                t += match.toFloat();
        }
        if (k < tokens.size())
            times.ends[k] = t;
    }
    times.length = t;
    return times;
}

// "* " before the first token that ends past half the bar.
QString withHalfMark(QStringList tokens, const TokenTimes &times)
{
    for (qsizetype k = 0; k < tokens.size(); ++k) {
        if (times.ends[k] && *times.ends[k] > times.length / 2) {
            tokens[k].prepend(QStringLiteral("* "));
            break;
        }
    }
    return tokens.join(u' ');
}

bool holdsChordGroup(const QString &part)
{
    static const Pattern group(QStringLiteral(R"(\[.*?\])"), Pattern::CaseInsensitiveOption);
    for (const QRegularExpressionMatch &match : group.globalMatch(part)) {
        if (match.captured().size() < 3 || match.captured()[2] != u':')
            return true;
    }
    return false;
}

// Past what a note carries after it: its length and octave marks, a tie,
// a broken rhythm, the end of a slur.
qsizetype afterNoteEnd(QStringView bar, qsizetype index)
{
    while (index < bar.size() && (bar[index].isDigit() || QStringView(u"/',-)<>").contains(bar[index])))
        ++index;
    return index;
}

// abc2midi loses a broken rhythm when anything stands between its sign and a
// rolled note ("F>"G"~A"): the place past such notes; none when they end the
// bar.
std::optional<qsizetype> pastRolledBrokenNotes(QStringView bar, qsizetype index)
{
    static const Pattern rolledNote(QStringLiteral(R"([ \t]*~[^A-Ga-g\[]*(?:\[.*?\]|[A-Ga-g]))"));
    while (index > 0 && QStringView(u"<>").contains(bar[index - 1])) {
        const QRegularExpressionMatch match =
            rolledNote.match(bar, index, Pattern::NormalMatch, Pattern::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            break;
        index = afterNoteEnd(bar, match.capturedEnd());
        if (afterBlanks(bar, index) == bar.size())
            return std::nullopt;
    }
    return index;
}

// Just after the first half's last note, searched from the chord on up to
// the bar's end.
int halfPosition(const QString &line, int chordPos, const QString &tokens)
{
    const qsizetype mark = tokens.indexOf(u'*');
    if (mark < 0 || chordPos < 1 || chordPos > line.size())
        return 0;
    const QStringList firstHalf = words(tokens.left(mark));
    if (firstHalf.isEmpty())
        return 0;
    QStringList escaped;
    for (const QString &token : firstHalf)
        escaped.append(Pattern::escape(token));
    const Pattern pattern(escaped.join(QStringLiteral(".*?")));
    const qsizetype barEnd = nextBarLine(line, chordPos - 1);
    const QStringView bar = QStringView(line).sliced(chordPos - 1, (barEnd < 0 ? line.size() : barEnd) - (chordPos - 1));
    const QRegularExpressionMatch match = pattern.match(bar);
    if (!match.hasMatch())
        return 0;
    const std::optional<qsizetype> half = pastRolledBrokenNotes(bar, afterNoteEnd(bar, match.capturedEnd()));
    return half ? chordPos + int(*half) : 0;
}

QString pitchesOf(const QString &part)
{
    static const Pattern notPitches(QStringLiteral(R"(~|\[.*?\]|\{.*?\}|".*?"|\+.*?\+|!.*?!|[Zz]|\W|\d)"));
    static const QStringList kept = {QStringLiteral(","), QStringLiteral("'"), QStringLiteral("^"),
                                     QStringLiteral("_"), QStringLiteral("=")};
    return CleanNote(deleteMatches(part, notPitches, [](const QString &match) { return kept.contains(match); }));
}

int noteCode(const QString &note)
{
    int code = note.isEmpty() ? 0 : note[0].unicode();
    if (note.size() > 1 && note[1] == u'\'')
        code += 10 * int(note.size()) - 1;
    else if (note.size() > 1 && note[1] == u',')
        code -= 10 * int(note.size()) - 1;
    return code;
}

QString frequentNotesOf(const QStringList &notes)
{
    QHash<QString, int> counts;
    int most = 0;
    for (const QString &note : notes)
        most = std::max(most, ++counts[note]);
    QStringList frequent;
    for (const QString &note : notes) {
        if (counts.value(note) == most && !frequent.contains(note))
            frequent.append(note);
    }
    return frequent.join(u' ');
}

// The first note of a group: its accidental and letter, and the octave
// marks up to the next note.
QString firstNoteOfGroup(const QString &group)
{
    QString note;
    bool found = false;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const QChar c = group[i];
        if (isNoteLetter(c) || isAccidental(c)) {
            if (found)
                break;
            found = true;
            note += u' ';
            note += c;
            if (isAccidental(c) && i + 1 < group.size())
                note += group[++i];
        } else if (c == u',' || c == u'\'') {
            note += c;
        }
    }
    return note;
}

QString beatNotesOf(const QString &part)
{
    static const Pattern tuplet(QStringLiteral(R"(\(\d)"));
    static const Pattern notNotes(QStringLiteral(R"(~|\[.*?\]|\{.*?\}|".*?"|\+.*?\+|!.*?!)"));
    static const Pattern blank(QStringLiteral(R"([ \t])"));
    const QString text = replaceEvery(replaceEvery(part, tuplet, QStringLiteral("xxx")), notNotes, QStringLiteral(" "));
    QString beats;
    for (const QString &group : text.split(blank))
        beats += firstNoteOfGroup(group);
    return blanksTrimmed(beats);
}

void fillPitches(BarRecord &bar, const QString &letters)
{
    bar.pitchesKey = ApplyKeySignature(bar.pitches, letters);
    const qsizetype firstBlank = bar.pitches.indexOf(u' ');
    const qsizetype lastBlank = bar.pitches.lastIndexOf(u' ');
    bar.firstNote = firstBlank < 0 ? QString() : bar.pitches.left(firstBlank + 1);
    bar.lastNote = lastBlank < 0 ? QString() : bar.pitches.mid(lastBlank);
    bar.firstNoteKey = ApplyKeySignature(bar.firstNote, letters);
    bar.lastNoteKey = ApplyKeySignature(bar.lastNote, letters);
    const QStringList notes = words(bar.pitches);
    const auto [low, high] = std::minmax_element(notes.cbegin(), notes.cend(), [](const QString &a, const QString &b) {
        return noteCode(a) < noteCode(b);
    });
    // minmax_element gives the last of equal largest; the first is wanted.
    const auto firstHigh = std::find_if(notes.cbegin(), notes.cend(),
                                        [&](const QString &note) { return noteCode(note) == noteCode(*high); });
    bar.lowNote = *low;
    bar.highNote = *firstHigh;
    bar.lowNoteKey = ApplyKeySignature(bar.lowNote, letters);
    bar.highNoteKey = ApplyKeySignature(bar.highNote, letters);
    bar.frequentNotes = frequentNotesOf(notes);
    bar.frequentNotesKey = ApplyKeySignature(bar.frequentNotes, letters);
}

struct LineContext
{
    QString line;
    QString key;
    QString meter;
    QString letters;
};

// Steps 1 and 2 of a bar: its text, repeat and ending marks; the part left.
QString readBarMarks(BarRecord &bar, const QString &part)
{
    QString text = blanksTrimmed(part);
    bar.barText = text;
    if (text.startsWith(u':')) {
        bar.repeatStart = true;
        text = blanksTrimmed(text.mid(1));
    }
    if (text.endsWith(u':')) {
        bar.repeatEnd = true;
        text = blanksTrimmed(text.chopped(1));
    }
    bar.firstEnding = text.startsWith(u'1');
    bar.secondEnding = !bar.firstEnding && text.startsWith(u'2');
    return text;
}

// The rest of a bar once its chord position is known; the bar's length.
float analyseBar(BarRecord &bar, const QString &part, const LineContext &context)
{
    const QStringList tokens = words(tokensOf(part));
    bar.shortBar = tokens.size() == 1;
    const TokenTimes times = tokenTimes(tokens, bar.meter);
    bar.tokens = withHalfMark(tokens, times);
    if (holdsChordGroup(part)) {
        bar.tokens.clear();
        return times.length;
    }
    bar.tokensKey = ApplyKeySignature(bar.tokens, context.letters);
    bar.halfPos = halfPosition(context.line, bar.chordPos, bar.tokens);
    bar.pitches = pitchesOf(part);
    if (bar.pitches.isEmpty()) {
        bar.tokens.clear();
        return times.length;
    }
    fillPitches(bar, context.letters);
    bar.beatNotes = beatNotesOf(part);
    bar.beatNotesKey = ApplyKeySignature(bar.beatNotes, context.letters);
    return times.length;
}

} // namespace

QList<BarRecord> AnalyseMusicLine(const QString &line, const QString &key, const QString &meter, bool &openRepeat)
{
    const QString passed = blanksTrimmed(line);
    if (passed.isEmpty() || passed == u"|")
        return {BarRecord()};
    const QString normalised = normalisedForBars(passed, openRepeat);
    if (normalised.isEmpty())
        return {BarRecord()};
    LineContext context{line, normaliseKey(key), normalisedMeter(meter), {}};
    context.letters = keySignatureLetters(context.key).value_or(QString());
    const QStringList parts = normalised.split(u'|');
    QList<BarRecord> bars(parts.size());
    float firstLength = 0;
    for (qsizetype b = 0; b < parts.size(); ++b) {
        BarRecord &bar = bars[b];
        const QString part = readBarMarks(bar, parts[b]);
        bar.meter = context.meter;
        bar.key = context.key;
        bar.chordPos = chordPosition(line, b == 0 ? 0 : bars[b - 1].chordPos, b == 0);
        const float length = analyseBar(bar, part, context);
        if (b == 0)
            firstLength = length;
        else if (b == 1 && firstLength + 2 < length)
            bars[0].shortBar = true;
    }
    return bars;
}

QString CleanNote(const QString &text)
{
    QString notes;
    notes.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isNoteLetter(c) || c == u'z' || c == u'Z') {
            notes += u' ';
            notes += c;
        } else if (isAccidental(c)) {
            // The accidentals and any microtone fraction stay with their letter.
            notes += u' ';
            while (i + 1 < text.size() && (isAccidental(text[i]) || text[i].isDigit() || text[i] == u'/'))
                notes += text[i++];
            notes += text[i];
        } else if (c == u'(') {
            // A tuplet marker is a word; a slur opening belongs to no note.
            if (i + 1 < text.size() && text[i + 1].isDigit()) {
                notes += u' ';
                notes += c;
                notes += text[++i];
            }
        } else if (!((c >= u'H' && c <= u'Y') || (c >= u'h' && c <= u'y'))) {
            notes += c;
        }
    }
    return blanksTrimmed(notes);
}

QString ApplyKeySignature(const QString &notes, const QString &signatureLetters)
{
    const QString accidental = signatureLetters.startsWith(u'F')   ? QStringLiteral("^")
                               : signatureLetters.startsWith(u'B') ? QStringLiteral("_")
                                                                   : QString();
    QString text = notes;
    for (const QChar letter : signatureLetters) {
        text.replace(letter, accidental + letter);
        text.replace(letter.toLower(), accidental + letter.toLower());
    }
    return text.remove(u'=' + accidental);
}
