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

#include <QDir>
#include <QStringDecoder>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString kInputFile = QStringLiteral("tmp_trs.abc");
const QString kOutputFile = QStringLiteral("tmp_trs.trs");
const QString kLineEnd = QStringLiteral("\r\n");

// The K: lines among the lines, in order; those inside a block are text.
QList<qsizetype> keyLinesOf(const QStringList &lines)
{
    const QList<BlockLine> places = blockLinesOf(lines);
    QList<qsizetype> keyLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (places[i] == BlockLine::Outside && withoutOuterSpaces(lines[i]).startsWith(u"K:"))
            keyLines.append(i);
    }
    return keyLines;
}

// The value of a K: line, blanks and tabs around it dropped.
QStringView keyValueOf(const QString &line)
{
    return withoutOuterSpaces(line).mid(2).trimmed();
}

// The library's form of a K: line, tabs around the value dropped too.
QString normalisedKeyLine(const QString &line)
{
    QString trimmed = QStringLiteral("K:");
    trimmed += keyValueOf(line);
    return normalizedKeyLine(trimmed);
}

std::optional<QString> firstKeyValue(const QString &tune)
{
    const QStringList lines = splitLines(tune);
    const QList<qsizetype> keyLines = keyLinesOf(lines);
    if (keyLines.isEmpty())
        return std::nullopt;
    return keyValueOf(lines[keyLines.first()]).toString();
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

// Up or down, abc2abc must still read a key in the first K: line: without
// a tonic it turns the music into comments, and it reads "HP" as D major.
Result<int> semitonesUpOrDown(const std::optional<QString> &keyValue, int semitones)
{
    if (keyValue && !keySignatureOf(*keyValue) && !isNoSignature(*keyValue))
        return Failure{GetLangString(u"Msg"_s, u"<trsNoTonic>"_s).arg(*keyValue)};
    return semitones;
}

bool isAbc2abcMessage(QStringView line)
{
    return line.startsWith(u"%Error") || line.startsWith(u"%Warning");
}

// The first line from `from` on that is neither empty nor a message of
// abc2abc; an empty text when there is none.
QString nextContentLine(const QStringList &lines, qsizetype from)
{
    const auto found = std::find_if(lines.cbegin() + from, lines.cend(), [](const QString &line) {
        return !line.isEmpty() && !isAbc2abcMessage(line);
    });
    return found == lines.cend() ? QString() : *found;
}

// What follows each empty line of the text, in order: the place of the
// empty line. The text after the last line end is no line, and an empty line
// with no line after it (messages aside) has no place: it ends the text.
QStringList placesOfEmptyLines(const QStringList &lines)
{
    QStringList places;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].isEmpty())
            continue;
        if (const QString place = nextContentLine(lines, i + 1); !place.isEmpty())
            places.append(place);
    }
    return places;
}

// The comment abc2abc is given in place of the `number`th line it must not
// read, from 1: it writes comments back as they are.
QString heldLineMark(qsizetype number)
{
    return QStringLiteral("%held line %1").arg(number);
}

// Whether abc2abc must not read the line: a field's continuation, which it
// would comment out in the header and move as notes after the music, or an
// include directive, in place of which it writes the included music or a
// line of its own.
bool isHeldLine(const QString &line, AbcLineKind kind)
{
    QString trimmed = line;
    return kind == AbcLineKind::Continuation
           || (kind == AbcLineKind::Directive && GetIconeLigne(trimmed) == u"include");
}

// The lines abc2abc must not read, in order.
QList<qsizetype> heldLinesOf(const QStringList &lines)
{
    const QList<AbcLineKind> kinds = abcLineKinds(lines);
    QList<qsizetype> held;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isHeldLine(lines[i], kinds[i]))
            held.append(i);
    }
    return held;
}

// The transposed text with the tune's held lines back in place of the
// comments abc2abc was given for them.
QString withHeldLinesBack(const QString &transposed, const QString &tune)
{
    const QStringList tuneLines = splitLines(tune);
    const QList<qsizetype> heldLines = heldLinesOf(tuneLines);
    QStringList lines = splitLines(transposed);
    qsizetype held = 0;
    for (QString &line : lines) {
        if (held < heldLines.size() && line == heldLineMark(held + 1))
            line = tuneLines[heldLines[held++]];
    }
    return lines.join(u'\n');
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
    const std::optional<QString> value = firstKeyValue(tune);
    if (!request.targetKey)
        return semitonesUpOrDown(value, request.semitones);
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

QString abc2abcInput(const QString &tune)
{
    QStringList lines = splitLines(tune);
    for (const qsizetype i : keyLinesOf(lines))
        lines[i] = normalisedKeyLine(lines[i]);
    const QList<AbcLineKind> kinds = abcLineKinds(lines);
    qsizetype heldLines = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (isHeldLine(lines[i], kinds[i]))
            lines[i] = heldLineMark(++heldLines);
        else if (kinds[i] == AbcLineKind::Music)
            lines[i] = withEmptyChordsHeld(lines[i]);
    }
    return lines.join(kLineEnd);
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

QString transposedText(const QByteArray &output, const QString &input)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInvalidToNull);
    QString text = utf8.decode(output);
    text.remove(QChar(0));
    const QStringList lines = splitLines(text);
    const QStringList inputPlaces = placesOfEmptyLines(splitLines(input));
    // In order; abc2abc drops empty lines of the input as well as adding its
    // own, so a place found further on passes over the dropped ones.
    qsizetype matched = 0;
    const auto standsWhereTheInputHadOne = [&](qsizetype emptyLine) {
        const qsizetype place = inputPlaces.indexOf(nextContentLine(lines, emptyLine + 1), matched);
        if (place >= 0)
            matched = place + 1;
        return place >= 0;
    };
    QStringList result;
    result.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool isEmptyLine = lines[i].isEmpty() && i + 1 < lines.size();
        if (!isEmptyLine || standsWhereTheInputHadOne(i))
            result.append(lines[i]);
    }
    return result.join(u'\n');
}

Result<QString> Transpose(const QString &strTune, const TransposeRequest &request, int limitMs)
{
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
    return withHeldLinesBack(transposedText(*output, given), strTune).replace(kHeldEmptyChord, kEmptyChord);
}
