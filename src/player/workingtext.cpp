/*
 * Builds the text abc2midi is given for Play and decides its tempo. buildWorkingText applies the
 * chosen removals to the played text, then inserts the tempo line and the instrument block after
 * its first line. choosePlayTempo decides whether a tempo line is written at all, and
 * loneVoiceFieldOffset finds a lone "V:". Everything works on plain text with CR LF line ends.
 */
#include "player/workingtext.h"

#include "platform/numbers.h"
#include "platform/regexp.h"

using namespace Qt::StringLiterals;

namespace {
const QString kCrLf = u"\r\n"_s;

// The field's text from its "Q:" to the end of its line.
QStringView fieldText(QStringView text, qsizetype fieldStart)
{
    // This skips the two characters of "Q:". Without a CR LF after it, the value runs to the end
    // of the text.
    const qsizetype valueStart = fieldStart + 2;
    const qsizetype lineEnd = text.indexOf(kCrLf, valueStart);
    return text.sliced(valueStart, (lineEnd < 0 ? text.size() : lineEnd) - valueStart);
}

// The tune's own tempo field: the first "Q:" not right after "%".
qsizetype ownTempoField(QStringView text)
{
    for (qsizetype at = text.indexOf(u"Q:"); at >= 0; at = text.indexOf(u"Q:", at + 1)) {
        // The at == 0 test keeps a field at the very start from reading before the text.
        if (at == 0 || text[at - 1] != u'%')
            return at;
    }
    return -1;
}

// "1/4=120" and "120" both give 120.
double tempoValue(QStringView field)
{
    const qsizetype equals = field.indexOf(u'=');
    return Val(equals < 0 ? field : field.sliced(equals + 1));
}

QString tempoLineText(double value)
{
    return u"Q:"_s + QString::number(value);
}

QString removeChordsAndGraces(const QString &text, bool chords, bool graces)
{
    QStringList patterns;
    if (chords)
        patterns << u"\".*?\""_s;
    if (graces)
        patterns << u"{.*?}|~"_s;
    if (patterns.isEmpty())
        return text;
    RegExp expression;
    expression.setGlobal(true);
    expression.setMultiLine(true);
    // The lazy quantifiers remove each quoted pair or brace group on its own, not everything from
    // the first mark to the last.
    expression.setPattern(patterns.join(u'|'));
    return expression.replace(text, QString());
}

QString removeRepeats(QString text)
{
    // Order matters here: ":|2" must go before ":|", which would leave the "2" behind. Likewise
    // ":|:" becomes "|:" and then "|".
    for (const QString &sign : {u":|2"_s, u"|1"_s, u":|"_s, u"|:"_s, u"::"_s})
        text.replace(sign, u"|"_s);
    return text;
}

QString insertAfterFirstLine(QString text, const QString &lines)
{
    const qsizetype lineEnd = text.indexOf(kCrLf);
    if (lineEnd >= 0)
        text.insert(lineEnd + kCrLf.size(), lines + kCrLf);
    return text;
}

const QString &fixedProgramLines()
{
    static const QString lines = [] {
        QString text;
        for (int program = 1; program <= 127; ++program)
            text += u"%%MIDI program "_s + QString::number(program) + kCrLf;
        return text;
    }();
    return lines;
}
} // namespace

PlayTempo choosePlayTempo(QStringView sourceText, QStringView fileHeader, int defaultTempo)
{
    if (const qsizetype own = ownTempoField(sourceText); own >= 0)
        return {tempoValue(fieldText(sourceText, own)), true, std::nullopt};
    const qsizetype header = fileHeader.indexOf(u"Q:");
    if (header < 0)
        return {double(defaultTempo), false, double(defaultTempo)};
    const double value = tempoValue(fieldText(fileHeader, header));
    return {value, true, value};
}

std::optional<qsizetype> loneVoiceFieldOffset(QStringView sourceText)
{
    const qsizetype first = sourceText.indexOf(u"V:");
    if (first < 0 || sourceText.indexOf(u"V:", first + 1) >= 0)
        return std::nullopt;
    return first;
}

QString midiProgramHeader(int instrument)
{
    return fixedProgramLines() + u"%%MIDI program "_s + QString::number(instrument);
}

QString buildWorkingText(QString playedText, const WorkingTextOptions &options)
{
    playedText = removeChordsAndGraces(playedText, options.removeChords, options.removeGraces);
    if (options.removeRepeats)
        playedText = removeRepeats(playedText);
    if (options.tempoLine)
        playedText = insertAfterFirstLine(playedText, tempoLineText(*options.tempoLine));
    // This is inserted after the tempo line, so it lands before it, giving "X:1", the program
    // lines, "Q:…", then the rest.
    playedText = insertAfterFirstLine(playedText, midiProgramHeader(options.instrument));
    return playedText + kCrLf;
}
