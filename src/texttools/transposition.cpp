#include "texttools/transposition.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/toolcommand.h"
#include "app/trimspaces.h"
#include "app/usercache.h"
#include "app/waitfordispo.h"
#include "core/textlines.h"
#include "editor/abclineclassifier.h"
#include "library/abclines.h"
#include "platform/textfile.h"
#include "texttools/tuneoutline.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString kInputFile = QStringLiteral("tmp_trs.abc");
const QString kOutputFile = QStringLiteral("tmp_trs.trs");
const QString kLineEnd = QStringLiteral("\r\n");

// The library's form of a K: line, tabs around the value dropped too.
QString normalisedKeyLine(const QString &line)
{
    QString trimmed = QStringLiteral("K:");
    trimmed += keyValueOf(line);
    return normalizedKeyLine(trimmed);
}

// The lines of a text; the text after its last line end is no line.
QStringList linesOf(const QString &text)
{
    QStringList lines = splitLines(text);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What becomes of a line of the editor's text on its way through abc2abc.
enum class LineFate : quint8 {
    Transposed,  // music and K: lines: what abc2abc writes for them is kept
    Read,        // abc2abc reads them for the music's sake; they come back as they were
    Held,        // abc2abc is given a comment instead; they come back as they were
    TuneEnd,     // given as an empty line, which ends the tune for abc2abc too; comes back as it was
};

// abc2abc, like abc2midi, reads a field after blanks and tabs, warning
// about them.
bool isKeyField(QStringView line)
{
    return withoutOuterBlanks(line).startsWith(u"K:");
}

// The fields abc2abc must read for the music to come out right: X: starts
// a tune, M: and L: measure its bars, V: switches the voice, and with it
// the drum channel. abc2abc rewrites every other field it reads (blanks
// dropped, "%" put before "::", an error in place of a U: definition it
// cannot read) and transposes the music the same without it.
bool isReadField(QStringView line)
{
    static constexpr std::array<QStringView, 4> kReadFields = {u"X:", u"M:", u"L:", u"V:"};
    return std::find(kReadFields.cbegin(), kReadFields.cend(), withoutOuterBlanks(line).left(2))
           != kReadFields.cend();
}

// abc2abc leaves the music of a voice on MIDI channel 10, the drums, as it is.
bool isChannelDirective(QStringView line)
{
    static const QRegularExpression channel(QStringLiteral("^%%MIDI[ \\t]+channel\\b"));
    return channel.match(withoutOuterBlanks(line)).hasMatch();
}

LineFate fateInTune(const QString &line, AbcLineKind kind)
{
    if (kind == AbcLineKind::Music || (kind == AbcLineKind::Field && isKeyField(line)))
        return LineFate::Transposed;
    const bool isRead = (kind == AbcLineKind::Field && isReadField(line))
                        || (kind == AbcLineKind::Directive && isChannelDirective(line));
    return isRead ? LineFate::Read : LineFate::Held;
}

// Free text, and the text before the first tune, abc2abc drops but for
// comments: it is held whole, empty lines too.
LineFate fateOf(const QString &line, AbcLineKind kind, TunePlace place)
{
    if (place == TunePlace::End)
        return LineFate::TuneEnd;
    const bool isInTune = place == TunePlace::Header || place == TunePlace::Body;
    return isInTune ? fateInTune(line, kind) : LineFate::Held;
}

// The lines as abc2abc reads them, blanks and tabs in front dropped: it
// reads a field after them, warning, where the library, trimming spaces
// only, would read header text or music; and it ends a tune at a line of
// blanks and tabs, where the library would take the free text after it for
// the tune's.
QStringList linesAsAbc2abcReads(QStringList lines)
{
    for (QString &line : lines)
        line = withoutLeadingBlanks(line).toString();
    return lines;
}

QList<LineFate> fatesOf(const QStringList &lines)
{
    const QStringList asRead = linesAsAbc2abcReads(lines);
    const QList<AbcLineKind> kinds = abcLineKinds(asRead);
    const QList<TunePlace> places = tunePlacesOf(asRead);
    QList<LineFate> fates;
    fates.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        fates.append(fateOf(lines[i], kinds[i], places[i]));
    return fates;
}

// Without an X: line outside blocks abc2abc writes nothing but
// "%Error : No tune processed".
bool holdsTune(const QString &text)
{
    const QList<TunePlace> places = tunePlacesOf(linesAsAbc2abcReads(splitLines(text)));
    return std::any_of(places.cbegin(), places.cend(),
                       [](TunePlace place) { return place != TunePlace::BeforeTunes; });
}

QList<TuneOutline> tuneOutlinesOf(const QStringList &lines)
{
    return tuneOutlinesOf(lines, abcLineKinds(linesAsAbc2abcReads(lines)));
}

QList<TuneOutline> tuneOutlinesOf(const QString &text)
{
    return tuneOutlinesOf(linesOf(text));
}

// The tune the line stands in; the text holds a tune before it.
const TuneOutline &tuneOfLine(const QList<TuneOutline> &tunes, qsizetype line)
{
    const auto after = std::upper_bound(tunes.cbegin(), tunes.cend(), line,
                                        [](qsizetype at, const TuneOutline &tune) { return at < tune.xLine(); });
    return *std::prev(after);
}

// The value of the first K: line of a tune in the text; not one of free text
// or of a block.
std::optional<QString> firstKeyValue(const QString &text)
{
    const QList<TuneOutline> tunes = tuneOutlinesOf(text);
    const auto keyed =
        std::find_if(tunes.cbegin(), tunes.cend(), [](const TuneOutline &tune) { return tune.firstKey(); });
    return keyed == tunes.cend() ? std::nullopt : keyed->firstKey();
}

// The signature change of a mode from its major: "m", or a word whose first
// three letters name a mode; any other word is no mode.
int modeShift(QStringView rest)
{
    struct Mode
    {
        QStringView prefix;
        int shift;
    };
    static constexpr std::array<Mode, 9> kModes = {{
        {u"maj", 0}, {u"ion", 0}, {u"min", -3}, {u"aeo", -3}, {u"mix", -1},
        {u"dor", -2}, {u"phr", -4}, {u"lyd", 1}, {u"loc", -5},
    }};
    rest = rest.trimmed();
    const auto wordEnd = std::find_if_not(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); });
    const QStringView word = rest.left(wordEnd - rest.begin());
    if (word.compare(u"m", Qt::CaseInsensitive) == 0)
        return -3;
    for (const Mode &mode : kModes) {
        if (word.startsWith(mode.prefix, Qt::CaseInsensitive))
            return mode.shift;
    }
    return 0;
}

// "K:none", in any case and with a clef after it: no signature, which
// abc2abc keeps while it writes the accidentals of the moved notes.
bool isNoSignature(QStringView keyValue)
{
    static constexpr QStringView kNone = u"none";
    const QStringView after = keyValue.mid(kNone.size());
    return keyValue.startsWith(kNone, Qt::CaseInsensitive) && (after.isEmpty() || !after[0].isLetterOrNumber());
}

// Whether abc2abc reads a key in a K: value: without one it turns the
// music after it into comments, up to a K: line it reads one in.
bool isKeyAbc2abcReads(const QString &keyValue)
{
    return keySignatureOf(keyValue) || isNoSignature(keyValue);
}

// Bagpipes, "HP" in any case: abc2abc writes them as D major moved.
bool isPipes(QStringView keyValue)
{
    return firstWordOf(keyValue).compare(u"hp", Qt::CaseInsensitive) == 0;
}

// The key value that makes abc2abc damage the tune, if one does: pipes in
// its first K: line, or no key read before its music.
std::optional<QString> keyAbc2abcDamages(const TuneOutline &tune)
{
    if (tune.firstKey() && isPipes(*tune.firstKey()))
        return tune.firstKey();
    const QStringList &keys = tune.keysBeforeMusic();
    if (tune.hasMusic() && !keys.isEmpty() && std::none_of(keys.cbegin(), keys.cend(), isKeyAbc2abcReads))
        return keys.first();
    return std::nullopt;
}

// A unit abc2abc writes at the other length as one the tools read:
// "1/N", N a power of two, and 2 or more when halved; a comment may follow.
bool isUnitAbc2abcRescales(QStringView unit, NoteLengths lengths)
{
    static const QRegularExpression oneOver(QStringLiteral("^1/([0-9]+)$"));
    QStringView value = unit.sliced(unit.indexOf(u':') + 1);
    value = value.left(value.indexOf(u'%'));
    value = withoutOuterBlanks(value.left(value.indexOf(u']')));
    const QRegularExpressionMatch match = oneOver.match(value.toString());
    const qulonglong denominator = match.hasMatch() ? match.captured(1).toULongLong() : 0;
    const bool isPowerOfTwo = denominator > 0 && (denominator & (denominator - 1)) == 0;
    return isPowerOfTwo && (lengths != NoteLengths::Halved || denominator >= 2);
}

// The first unit of the tune that abc2abc cannot rescale, if one is.
std::optional<QString> unitAbc2abcCannotRescale(const TuneOutline &tune, NoteLengths lengths)
{
    const QStringList &units = tune.units();
    const auto unit = std::find_if(units.cbegin(), units.cend(),
                                   [lengths](const QString &unit) { return !isUnitAbc2abcRescales(unit, lengths); });
    return unit == units.cend() ? std::nullopt : std::optional<QString>(*unit);
}

// Why abc2abc would damage the tune without a word, if it would.
Status abc2abcReads(const TuneOutline &tune, NoteLengths lengths)
{
    if (tune.hasMusic() && tune.keysBeforeMusic().isEmpty())
        return Failure{GetLangString(u"Msg"_s, u"<trsMusicBeforeKey>"_s).arg(tune.name())};
    if (const std::optional<QString> key = keyAbc2abcDamages(tune))
        return Failure{GetLangString(u"Msg"_s, u"<trsNoTonic>"_s).arg(*key, tune.name())};
    if (lengths == NoteLengths::Kept)
        return {};
    if (tune.hasMusicWithoutUnit())
        return Failure{GetLangString(u"Msg"_s, u"<trsNoUnitLength>"_s).arg(tune.name())};
    if (const std::optional<QString> unit = unitAbc2abcCannotRescale(tune, lengths))
        return Failure{GetLangString(u"Msg"_s, u"<trsUnscaledUnitLength>"_s).arg(*unit, tune.name())};
    return {};
}

bool isAbc2abcMessage(QStringView line)
{
    return line.startsWith(u"%Error") || line.startsWith(u"%Warning");
}

// abc2abc writes bytes of its memory in place of an empty chord (""), other
// ones at each run: it is given this annotation instead, which it keeps.
const QString kEmptyChord = QStringLiteral("\"\"");
const QString kHeldEmptyChord = QStringLiteral("\"^~held empty chord~\"");

// The empty chords of a music line, a comment's aside, as annotations
// abc2abc keeps. Quotes that touch ("<(" then ">)") close one text and open
// the next.
QString withEmptyChordsHeld(const QString &line)
{
    QString held;
    bool inQuotes = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line[at];
        if (c == u'%' && !inQuotes)
            return held + line.mid(at);
        if (c == u'"' && !inQuotes && line.mid(at, 2) == kEmptyChord) {
            held += kHeldEmptyChord;
            ++at;
            continue;
        }
        if (c == u'"')
            inQuotes = !inQuotes;
        held += c;
    }
    return held;
}

// The comments abc2abc is given for a line, numbered from 1 as in the
// editor; it writes comments back as they are, between tunes too.
QString heldLineMark(qsizetype line)
{
    return QStringLiteral("%held line %1").arg(line + 1);
}

QString readLineMark(qsizetype line)
{
    return QStringLiteral("%read line %1").arg(line + 1);
}

QString readLineEndMark(qsizetype line)
{
    return readLineMark(line) + QStringLiteral(" end");
}

// What abc2abc is given for the line: a read line between two marks, so
// that its form of the line and its messages about it can be told apart,
// and trimmed, so that abc2abc has no blanks to warn about.
QStringList givenLines(const QString &line, LineFate fate, qsizetype number)
{
    switch (fate) {
    case LineFate::Transposed:
        return {isKeyField(line) ? normalisedKeyLine(line) : withEmptyChordsHeld(line)};
    case LineFate::Read:
        return {readLineMark(number), withoutOuterBlanks(line).toString(), readLineEndMark(number)};
    case LineFate::Held:
        return {heldLineMark(number)};
    case LineFate::TuneEnd:
        break;
    }
    return {QString()};
}

// abc2abc writes "M:none" after the K: line of a tune whose meter it cannot
// read, and no other line of its own. A music line it splits before a
// message may start as a field does ("A:|"), and stays.
bool isMeterOfItsOwn(const QString &outputLine, const QStringList &textSoFar)
{
    return outputLine == u"M:none" && !textSoFar.isEmpty() && textSoFar.last().startsWith(u"K:");
}

// The editor's text built again from abc2abc's output, line after line: the
// lines that come back as they were in place of their marks, and abc2abc's
// own lines for the music and the K: lines, with its messages about them.
class TextBack
{
public:
    TextBack(const QStringList &lines, const QList<LineFate> &fates, NoteLengths lengths)
        : m_lines(lines), m_fates(fates), m_isRescaled(lengths != NoteLengths::Kept)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (fates[i] == LineFate::Held)
                m_marks.insert(heldLineMark(i), i);
            else if (fates[i] == LineFate::Read)
                m_marks.insert(readLineMark(i), i);
        }
    }

    // abc2abc writes empty lines around its messages and in place of lines
    // it drops: none of them is the end of a tune, which comes back with the
    // line after it.
    void take(const QString &outputLine)
    {
        if (m_readLine >= 0) {
            takeInReadLine(outputLine);
            return;
        }
        if (const auto mark = m_marks.constFind(outputLine); mark != m_marks.cend())
            putBack(*mark);
        else if (!outputLine.isEmpty() && !isMeterOfItsOwn(outputLine, m_text))
            m_text.append(QString(outputLine).replace(kHeldEmptyChord, kEmptyChord));
    }

    // Whether every line given as a mark came back, once and in order: the
    // output of an abc2abc that stopped half way would lose the rest of the
    // text; one with a mark twice or out of place would lose a line or move it.
    bool isWhole() const { return m_isInOrder && m_putBackCount == m_marks.size() && m_readLine < 0; }

    // The text, each line with its line end.
    QString text()
    {
        putBackTuneEndsBefore(m_lines.size());
        return m_text.join(u'\n') + u'\n';
    }

    // The first L: line that abc2abc, writing the notes at other lengths,
    // wrote no new unit for.
    std::optional<qsizetype> unscaledUnitLength() const { return m_unscaledUnitLength; }

private:
    // Between the marks of a read line abc2abc writes its form of the line
    // and its messages about it. The line stays as it was, but an L: line
    // whose notes abc2abc wrote at other lengths: it takes abc2abc's unit.
    void takeInReadLine(const QString &outputLine)
    {
        if (outputLine == readLineEndMark(m_readLine)) {
            if (m_isUnitLengthDue && !m_unscaledUnitLength)
                m_unscaledUnitLength = m_readLine;
            m_readLine = -1;
        } else if (m_isUnitLengthDue && outputLine.startsWith(u"L:")) {
            m_text.last() = outputLine;
            m_isUnitLengthDue = false;
        }
    }

    void putBack(qsizetype line)
    {
        if (line < m_nextLine) {
            m_isInOrder = false;
            return;
        }
        putBackTuneEndsBefore(line);
        m_text.append(m_lines[line]);
        ++m_putBackCount;
        m_nextLine = line + 1;
        if (m_fates[line] == LineFate::Read) {
            m_readLine = line;
            m_isUnitLengthDue = m_isRescaled && withoutOuterBlanks(m_lines[line]).startsWith(u"L:");
        }
    }

    void putBackTuneEndsBefore(qsizetype line)
    {
        for (; m_nextLine < line; ++m_nextLine) {
            if (m_fates[m_nextLine] == LineFate::TuneEnd)
                m_text.append(m_lines[m_nextLine]);
        }
    }

    const QStringList &m_lines;
    const QList<LineFate> &m_fates;
    const bool m_isRescaled;
    QHash<QString, qsizetype> m_marks;
    QStringList m_text;
    qsizetype m_putBackCount = 0;
    bool m_isInOrder = true;
    qsizetype m_nextLine = 0;   // the first line not yet put back nor passed over
    qsizetype m_readLine = -1;  // while abc2abc's output for a read line is passed over
    bool m_isUnitLengthDue = false;
    std::optional<qsizetype> m_unscaledUnitLength;
};

} // namespace

int semitonesToKey(int current, int target)
{
    const int up = ((7 * (target - current)) % 12 + 12) % 12;
    return up > 6 ? up - 12 : up;
}

std::optional<int> keySignatureOf(QStringView keyValue)
{
    const qsizetype comment = keyValue.indexOf(u'%');
    QString line = QStringLiteral("K:");
    line += comment < 0 ? keyValue : keyValue.left(comment);
    const QString value = normalisedKeyLine(line).mid(2);
    // F has one flat, each tonic after it a fifth up one sharp more.
    static const QString kTonics = QStringLiteral("FCGDAEB");
    const qsizetype tonic = value.isEmpty() ? -1 : kTonics.indexOf(value[0]);
    if (tonic < 0)
        return std::nullopt;
    int signature = int(tonic) - 1;
    QStringView rest = QStringView(value).mid(1);
    if (rest.startsWith(u'#') || rest.startsWith(u'b')) {
        signature += rest.startsWith(u'#') ? 7 : -7;
        rest = rest.mid(1);
    }
    return signature + modeShift(rest);
}

Result<int> transposeSemitones(const QString &tune, const TransposeRequest &request)
{
    if (!request.targetKey)
        return request.semitones;
    const std::optional<QString> value = firstKeyValue(tune);
    if (!value)
        return Failure{GetLangString(u"Msg"_s, u"<trsNoKeyLine>"_s)};
    const std::optional<int> current = keySignatureOf(*value);
    if (!current)
        return Failure{GetLangString(u"Msg"_s, u"<trsNoKey>"_s).arg(*value)};
    const int semitones = semitonesToKey(*current, *request.targetKey);
    if (semitones == 0 && *current != *request.targetKey)
        return Failure{GetLangString(u"Msg"_s, u"<trsSameKey>"_s).arg(*value)};
    return semitones;
}

NoteLengths noteLengthsOf(const QString &userOptions)
{
    const QStringList options = splitToolOptions(userOptions);
    if (options.contains(u"-v"_s))
        return NoteLengths::Halved;
    return options.contains(u"-d"_s) ? NoteLengths::Doubled : NoteLengths::Kept;
}

Status abc2abcRescalesEveryVoice(const QString &userOptions)
{
    const bool isRescaled = noteLengthsOf(userOptions) != NoteLengths::Kept;
    if (isRescaled && splitToolOptions(userOptions).contains(u"-P"_s))
        return Failure{GetLangString(u"Msg"_s, u"<trsRescaledVoices>"_s)};
    return {};
}

Status abc2abcReadsEveryTune(const QString &text, NoteLengths lengths)
{
    for (const TuneOutline &tune : tuneOutlinesOf(text)) {
        if (Status readable = abc2abcReads(tune, lengths); !readable)
            return readable;
    }
    return {};
}

QString abc2abcInput(const QString &text)
{
    const QStringList lines = linesOf(text);
    const QList<LineFate> fates = fatesOf(lines);
    QStringList given;
    for (qsizetype i = 0; i < lines.size(); ++i)
        given += givenLines(lines[i], fates[i], i);
    return given.join(kLineEnd);
}

QStringList abc2abcArguments(const QString &inputFile, const QString &userOptions, int semitones, bool relaxed)
{
    QStringList arguments{inputFile};
    arguments += splitToolOptions(userOptions);
    arguments += QString::number(semitones);
    if (relaxed)
        arguments += {QStringLiteral("-b"), QStringLiteral("-r"), QStringLiteral("-e")};
    return arguments;
}

int abc2abcMessageCount(const QString &output)
{
    const QList<QStringView> lines = lineViews(output);
    return int(std::count_if(lines.cbegin(), lines.cend(), isAbc2abcMessage));
}

Result<QString> transposedText(const QByteArray &output, const QString &text, NoteLengths lengths)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInvalidToNull);
    QString decoded = utf8.decode(output);
    decoded.remove(QChar(0));
    const QStringList lines = linesOf(text);
    const QList<LineFate> fates = fatesOf(lines);
    TextBack back(lines, fates, lengths);
    for (const QString &line : splitLines(decoded))
        back.take(line);
    if (!back.isWhole())
        return Failure{GetLangString(u"Msg"_s, u"<trsIncomplete>"_s)};
    if (const std::optional<qsizetype> line = back.unscaledUnitLength()) {
        const QString tune = tuneOfLine(tuneOutlinesOf(lines), *line).name();
        const QString unit = withoutOuterBlanks(lines[*line]).toString();
        return Failure{GetLangString(u"Msg"_s, u"<trsUnscaledUnitLength>"_s).arg(unit, tune)};
    }
    return back.text();
}

Result<QString> Transpose(const QString &strTune, const TransposeRequest &request, int limitMs)
{
    if (!holdsTune(strTune))
        return Failure{GetLangString(u"Msg"_s, u"<trsNoTune>"_s)};
    if (const Status rescaled = abc2abcRescalesEveryVoice(gCmdAbc2abc); !rescaled)
        return Failure{rescaled.error()};
    const NoteLengths lengths = noteLengthsOf(gCmdAbc2abc);
    if (const Status readable = abc2abcReadsEveryTune(strTune, lengths); !readable)
        return Failure{readable.error()};
    const Result<int> semitones = transposeSemitones(strTune, request);
    if (!semitones)
        return Failure{semitones.error()};
    const QString folder = userCacheFolder();
    QDir().mkpath(folder);
    const QString input = QDir(folder).filePath(kInputFile);
    const QString given = abc2abcInput(strTune) + kLineEnd;
    if (const Status written = writeTextFile(input, given, TextEncoding::Utf8); !written)
        return Failure{written.error()};
    ToolCommand command{gToolAbc2abc, abc2abcArguments(input, gCmdAbc2abc, *semitones, request.relaxed), folder,
                        kOutputFile};
    const ToolOutcome outcome = WaitForDispo(command, kOutputFile, limitMs);
    if (outcome.status == ToolOutcome::Status::StartFailed)
        return Failure{GetLangString(u"Msg"_s, u"<checkRights>"_s) + QStringLiteral("\r\n\r\n") + outcome.text};
    if (!outcome.isReady())
        return Failure{outcome.text};
    const Result<QByteArray> output = readFileBytes(QDir(folder).filePath(kOutputFile));
    if (!output)
        return Failure{output.error()};
    return transposedText(*output, strTune, lengths);
}
