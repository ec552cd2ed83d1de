#include "library/normaliseopenedtext.h"

#include "app/trimspaces.h"
#include "core/textlines.h"
#include "library/abclines.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <span>
#include <utility>

namespace {

constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kBlockStart = u"%%beginps";
constexpr QStringView kBlockEnd = u"%%endps";
constexpr QStringView kOpenRepeat = u"|:";
constexpr QStringView kSlashLineStart = u"\r\n/";

struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;
};

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

qsizetype lineEnd(QStringView text, qsizetype from)
{
    return std::find_if(text.begin() + from, text.end(), isLineBreak) - text.begin();
}

// A byte-order mark at a line start is never text: it comes from a file
// joined to the end of another, and left there it would hide the "X:" after
// it, or, on the first line, be saved as a real mark. A file read as
// Windows-1252 holds the mark's bytes as three letters.
QStringView withoutLeadingByteOrderMarks(QStringView line, QStringView mark)
{
    line = withoutOuterSpaces(line);
    while (line.startsWith(mark))
        line = withoutOuterSpaces(line.sliced(mark.size()));
    return line;
}

// Every line end made CR LF, and spaces at both ends of every line gone
// (tabs stay), as the library trims each line it keeps: the fixes below see
// the lines as they will be saved, so that opening the saved file finds
// nothing more to fix.
QString withLinesTrimmed(const DecodedText &file)
{
    const QString byteOrderMark = byteOrderMarkAsDecoded(file.encoding);
    const QList<QStringView> lines = lineViews(file.text);
    QString out;
    out.reserve(file.text.size() + lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.append(kCrLf);
        out.append(withoutLeadingByteOrderMarks(lines[i], byteOrderMark));
    }
    return out;
}

bool isLineStart(QStringView text, qsizetype at)
{
    return at == 0 || isLineBreak(text[at - 1]);
}

// The first line at or after `from` that begins with `prefix`, or -1.
qsizetype lineBeginningWith(QStringView text, QStringView prefix, qsizetype from)
{
    for (qsizetype at = text.indexOf(prefix, from); at >= 0; at = text.indexOf(prefix, at + 1)) {
        if (isLineStart(text, at))
            return at;
    }
    return -1;
}

// From a line beginning with "%%beginps" through the "%%endps" that begins a
// later line (the rest of that line is not part of the block). A
// "%%beginps" without such a line starts no block.
QList<Span> postScriptBlocks(QStringView text)
{
    QList<Span> blocks;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = lineBeginningWith(text, kBlockStart, from);
        if (start < 0)
            break;
        const qsizetype endLine = lineBeginningWith(text, kBlockEnd, start + kBlockStart.size());
        if (endLine < 0)
            break;
        from = endLine + kBlockEnd.size();
        blocks.append({start, from});
    }
    return blocks;
}

// The decoder's progress over one piece, reported as a share of the whole text.
ProgressReport shareOfProgress(const ProgressReport &report, Span piece, qsizetype total)
{
    if (!report || total == 0)
        return {};
    return [report, piece, total](int value, int maximum) {
        const qsizetype done = piece.start + (piece.end - piece.start) * value / maximum;
        report(static_cast<int>(done * maximum / total), maximum);
    };
}

// ConvAbcToAccents leaves alone what it takes for a PostScript block: a
// "%%beginps" at the start of its text or of a line. The real blocks are
// already set apart, so any such "%%beginps" left here starts none; cutting
// the text just after its first "%" lets its lines be decoded like the rest.
// No mnemonic is split: a backslash never directly precedes "%%beginps" there.
QString decodedMnemonics(QStringView segment, const ProgressReport &progress)
{
    QString decoded;
    qsizetype from = 0;
    for (qsizetype at = lineBeginningWith(segment, kBlockStart, 0); at >= 0;
         at = lineBeginningWith(segment, kBlockStart, at + 1)) {
        decoded += ConvAbcToAccents(segment.sliced(from, at + 1 - from).toString());
        from = at + 1;
    }
    decoded += ConvAbcToAccents(segment.sliced(from).toString(), progress);
    return decoded;
}

// Where a bar line, any spaces and a bar line stand at or after `from`: the
// places of the two bar lines, or -1 for the first when there are none.
// Matches do not overlap, so "| | |" holds one. (The regular expression
// "\| *?\|", scanned by hand: it is much faster on a file of thousands of
// tunes.)
struct SpacedBars
{
    qsizetype first = -1;
    qsizetype second = -1;
};

SpacedBars nextSpacedBars(QStringView text, qsizetype from)
{
    for (qsizetype bar = text.indexOf(u'|', from); bar >= 0; bar = text.indexOf(u'|', bar + 1)) {
        qsizetype next = bar + 1;
        while (next < text.size() && text[next] == u' ')
            ++next;
        if (next == text.size() || text[next] != u'|')
            continue;
        if (next > bar + 1)
            return {bar, next};
        bar = next;
    }
    return {};
}

// Each bar line, spaces and bar line of the line become "||".
QString withSpacedBarsDoubled(QStringView line)
{
    QString out;
    qsizetype copiedUpTo = 0;
    for (SpacedBars bars = nextSpacedBars(line, 0); bars.first >= 0; bars = nextSpacedBars(line, bars.second + 1)) {
        out.append(line.sliced(copiedUpTo, bars.first - copiedUpTo));
        out.append(u"||");
        copiedUpTo = bars.second + 1;
    }
    out.append(line.sliced(copiedUpTo));
    return out;
}

struct Rewrite
{
    QStringView from;
    QStringView to;
};

// In the order the fixes are made. Run one after another over the whole
// text, no fix makes or spoils a match of a later one, so one scan that
// tries them in this order at each place gives the same text.
constexpr Rewrite kBarLineRewrites[] = {
    {u"| 1", u"|1"},
    {u":| 2", u":|2"},
};

// Compared by hand: the rewrites are tried at every bar line and colon, and
// an out-of-line comparison there costs more than all the rest.
bool holdsAt(QStringView text, qsizetype at, QStringView pattern)
{
    if (text.size() - at < pattern.size())
        return false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (text[at + i] != pattern[i])
            return false;
    }
    return true;
}

const Rewrite *rewriteAt(QStringView text, qsizetype at)
{
    for (const Rewrite &rewrite : kBarLineRewrites) {
        if (holdsAt(text, at, rewrite.from))
            return &rewrite;
    }
    return nullptr;
}

bool mayStartRewrite(QChar c)
{
    return c == u'|' || c == u':';
}

// First and second endings closed up on every line, after the spaced bar
// lines of music are doubled.
QString withEndingsClosedUp(const QString &text)
{
    const QStringView view(text);
    QString fixed;
    qsizetype copiedUpTo = 0;
    for (qsizetype at = 0; at < view.size(); ++at) {
        if (!mayStartRewrite(view[at]))
            continue;
        const Rewrite *rewrite = rewriteAt(view, at);
        if (!rewrite)
            continue;
        fixed.append(view.sliced(copiedUpTo, at - copiedUpTo));
        fixed.append(rewrite->to);
        copiedUpTo = at + rewrite->from.size();
        at = copiedUpTo - 1;
    }
    if (copiedUpTo == 0)
        return text;
    fixed.append(view.sliced(copiedUpTo));
    return fixed;
}

bool isAsciiWordCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// One letter, digit or underscore and ":": a field, maybe an empty one.
bool beginsField(QStringView line)
{
    return line.size() >= 2 && isAsciiWordCharacter(line[0]) && line[1] == u':';
}

// A field and at least one more character on the line: the start of a field
// line such as "P:A".
bool beginsFieldLine(QStringView line)
{
    return line.size() >= 3 && beginsField(line);
}

bool beginsFieldLineWithOpenRepeat(QStringView line)
{
    return line.startsWith(kOpenRepeat) && beginsFieldLine(line.sliced(kOpenRepeat.size()));
}

// "|:" in front of a field, maybe an empty one.
bool isFieldBehindOpenRepeat(QStringView line)
{
    return line.startsWith(kOpenRepeat) && beginsField(line.sliced(kOpenRepeat.size()));
}

// The line without a "|:" in front of a field: the split carries it off to
// the next music line, or, before an empty field, leaves it there; either
// way the line is a field.
QStringView withoutOpenRepeatBeforeField(QStringView line)
{
    return isFieldBehindOpenRepeat(line) ? line.sliced(kOpenRepeat.size()) : line;
}

// Whether a line in that place may be music: the music of a tune's body,
// or of the text before the first tune. Free text after a tune and header
// text are never music.
bool mayBeMusic(TunePlace place)
{
    return place == TunePlace::BeforeTunes || place == TunePlace::Body;
}

// Empty, or tabs and spaces only: abcm2ps and abc2midi read such a line as
// an empty line, which ends the tune, though the library keeps its tabs.
bool isBlankLine(QStringView line)
{
    return withoutOuterBlanks(line).isEmpty();
}

// Neither a field, by the rule that moves "|:" off fields, nor a comment or
// a directive, nor text outside the music (tunePlacesOf), nor blank.
bool isMusicLine(QStringView line, bool isFieldText, TunePlace place)
{
    return !isFieldText && mayBeMusic(place) && !isBlankLine(line) && !line.startsWith(u'%') && !beginsField(line);
}

bool startsTune(QStringView line)
{
    return line.startsWith(u"X:");
}

// Free text runs on over a "|:X:" line, which keeps its "|:" there, up to
// the next X: line.
void keepFreeTextOverOpenRepeats(QList<TunePlace> &places, const QList<QStringView> &lines)
{
    bool isFreeText = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (startsTune(lines[i]))
            isFreeText = false;
        else if (isFreeText)
            places[i] = TunePlace::FreeText;
        else
            isFreeText = places[i] == TunePlace::End || places[i] == TunePlace::FreeText;
    }
}

// The places of the text's lines in their tunes, each line read as the
// split leaves it: without the "|:" in front of a field line, unless the
// line continues a field, is free text or begins in one of the PostScript
// blocks (which the library may not read as a block: "%%beginpsx"). Free
// text keeps its "|:", which changes no place but that of a "|:X:" line: it
// starts no tune there.
QList<TunePlace> placesOf(QStringView text, const QList<Span> &blocks)
{
    const QList<QStringView> lines = lineViews(text);
    QList<QStringView> asSplit = lines;
    FieldContinuations fields;
    auto block = blocks.cbegin();
    for (QStringView &line : asSplit) {
        const qsizetype start = line.data() - text.data();
        while (block != blocks.cend() && block->end <= start)
            ++block;
        const bool isBlockLine = block != blocks.cend() && block->start <= start;
        if (!isBlockLine && beginsFieldLineWithOpenRepeat(line) && !fields.isFieldOpen())
            line = line.sliced(kOpenRepeat.size());
        fields.continuesField(line);
    }
    QList<TunePlace> places = tunePlacesOf(asSplit);
    keepFreeTextOverOpenRepeats(places, lines);
    return places;
}

// Tells, line after line of a piece, its music lines as they are saved:
// neither fields, with or without a "|:" in front, nor fields'
// continuations, comments, directives or text outside the music. A piece
// that follows a PostScript block begins with the rest of its "%%endps"
// line, which is no music.
class MusicLines
{
public:
    MusicLines(bool followsBlock, std::span<const TunePlace> places) : m_atBlockEnd(followsBlock), m_places(places) {}

    // Takes the next line, empty ones too.
    bool isMusic(QStringView line)
    {
        const TunePlace place = m_places[m_next++];
        const QStringView asRead = withoutOpenRepeatBeforeField(line);
        const bool isFieldText = m_fields.continuesField(asRead);
        return !std::exchange(m_atBlockEnd, false) && isMusicLine(asRead, isFieldText, place);
    }

    // Whether the line last taken stands before the first tune.
    bool isBeforeTunes() const { return m_places[m_next - 1] == TunePlace::BeforeTunes; }

private:
    bool m_atBlockEnd;
    std::span<const TunePlace> m_places;
    qsizetype m_next = 0;
    FieldContinuations m_fields;
};

// Spaced bar lines made "||" on music lines only: in a field such as "w:"
// or "d:" each bar line has its place, and comments, directives and free
// text are not the tune's music to change.
QString withSpacedBarsOfMusicDoubled(const QString &piece, MusicLines music)
{
    if (nextSpacedBars(piece, 0).first < 0)
        return piece;
    const QList<QStringView> lines = lineViews(piece);
    QString out;
    out.reserve(piece.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.append(kCrLf);
        if (music.isMusic(lines[i]))
            out.append(withSpacedBarsDoubled(lines[i]));
        else
            out.append(lines[i]);
    }
    return out;
}

// A line that begins with "/" continues the music line right above it. In
// a tune an empty line between ends the join, as it may end the tune: the
// text after it stays where it is. Before the first tune an empty line ends
// nothing and the library keeps none: the "/" line joins the music line
// above the empty lines, which go.
QString withSlashLinesJoined(const QString &piece, MusicLines music)
{
    if (!piece.contains(kSlashLineStart))
        return piece;
    const QStringList lines = piece.split(kCrLf.toString());
    QStringList joined;
    bool aboveIsMusic = false;
    for (const QString &line : lines) {
        const bool isMusic = music.isMusic(line);
        if (aboveIsMusic && line.startsWith(u'/')) {
            while (joined.last().isEmpty())
                joined.removeLast();
            joined.last() += line;
            continue;
        }
        joined.append(line);
        if (!line.isEmpty() || !music.isBeforeTunes())
            aboveIsMusic = isMusic;
    }
    return joined.join(kCrLf.toString());
}

// The piece's fixes; places: those of its lines and of every line after.
QString fixedPiece(const QString &text, Span piece, std::span<const TunePlace> places,
                   const ProgressReport &progress)
{
    const QStringView segment = QStringView(text).sliced(piece.start, piece.end - piece.start);
    const QString decoded = decodedMnemonics(segment, shareOfProgress(progress, piece, text.size()));
    const bool followsBlock = piece.start > 0;
    const QString doubled = withSpacedBarsOfMusicDoubled(decoded, MusicLines(followsBlock, places));
    return withSlashLinesJoined(withEndingsClosedUp(doubled), MusicLines(followsBlock, places));
}

// What the split carries from one line to the next.
struct Carried
{
    bool openRepeat = false;   // a "|:" waits for the next music line
    FieldContinuations fields;
};

// Where a line stands among the lines around it.
struct LinePlace
{
    TunePlace inTune = TunePlace::BeforeTunes;
    bool isFollowed = false;         // a filled line comes after it
    bool isBeforeSlashLine = false;  // the next filled line begins with "/"
};

// A carried "|:" goes over field lines, empty ones too, and their
// continuations, comments and directives, which a "|:" in front would turn
// into music, and over every line of a tune's header: landed there, it
// would start the body or be header text, and so move the lines around it;
// never over the X: line of the next tune. It goes over an empty line before
// a "/" line too, unless that line ends the tune: landed there, it would
// take the "/" line at the next opening.
bool isPassedOver(QStringView line, bool isFieldText, LinePlace place)
{
    if (isFieldText || place.inTune == TunePlace::HeaderText)
        return true;
    if (place.inTune == TunePlace::Header)
        return !startsTune(line);
    if (line.isEmpty())
        return place.isBeforeSlashLine && place.inTune != TunePlace::End;
    return line.startsWith(u'%') || (beginsField(line) && !startsTune(line));
}

// Where a carried "|:" stays in its tune on a line of its own: before the
// empty line that ends the tune, before a line of tabs in the body, where
// abcm2ps ends it, and before the next tune's X: line.
bool endsTuneOfSign(QStringView line, TunePlace place)
{
    if (line.isEmpty())
        return place == TunePlace::End;
    return startsTune(line) || (isBlankLine(line) && place == TunePlace::Body);
}

// The length of the double repeat sign that ends a music line; 0 for none
// and for any other line.
qsizetype doubleRepeatAtEnd(QStringView line, bool isFieldText, TunePlace place)
{
    for (const QStringView sign : {QStringView(u"::"), QStringView(u":|:"), QStringView(u":||:")}) {
        if (line.endsWith(sign))
            return isMusicLine(line, isFieldText, place) ? sign.size() : 0;
    }
    return 0;
}

// One line outside the blocks. "|:" leaves the start of a field line and is
// carried (one carried already is the same sign); a carried "|:" lands on
// the line unless it passes over it or finds one there before an empty
// field; before the empty line that ends the tune, or the next tune's X:
// line, it makes a line of its own, so that it stays in its tune and the
// free text after the tune stays out of it; a double repeat at the end of a
// music line keeps only ":|" and carries "|:", also when the "|:" that just
// landed made it, when a filled line follows (the sign on the last one
// stays, however many empty lines come after it). Free text after a tune
// keeps its "|:". Right after a field left open by its "\" a "|:" would be
// read as that field's text: it waits for a later line, and goes at the end
// of its tune, where no music is left for it.
void appendLine(QString &out, QStringView line, LinePlace place, Carried &carried)
{
    // A field's continuation keeps its "|:": it is the field's text.
    const bool isFreeText = place.inTune == TunePlace::FreeText;
    if (!isFreeText && beginsFieldLineWithOpenRepeat(line) && !carried.fields.isFieldOpen()) {
        line = line.sliced(kOpenRepeat.size());
        carried.openRepeat = true;
    }
    const bool followsOpenField = carried.fields.isFieldOpen();
    const bool isFieldText = carried.fields.continuesField(line);
    QString landed;
    if (carried.openRepeat && followsOpenField) {
        carried.openRepeat = !endsTuneOfSign(line, place.inTune);
    } else if (carried.openRepeat && !isPassedOver(line, isFieldText, place)) {
        if (endsTuneOfSign(line, place.inTune)) {
            out.append(kOpenRepeat).append(kCrLf);
        } else if (!isFieldBehindOpenRepeat(line)) {
            // The "|:" that an empty field keeps in front of it is the same sign.
            landed.append(kOpenRepeat).append(line);
            line = landed;
        }
        carried.openRepeat = false;
    }
    const qsizetype sign = place.isFollowed ? doubleRepeatAtEnd(line, isFieldText, place.inTune) : 0;
    out.append(line.chopped(sign));
    if (sign > 0) {
        out.append(u":|");
        carried.openRepeat = true;
    }
}

// Whether the next line that is not empty begins with "/".
bool slashLineFollows(QStringView text, qsizetype from)
{
    while (from < text.size() && isLineBreak(text[from]))
        ++from;
    return from < text.size() && text[from] == u'/';
}

// Double repeats at line ends split over the line break and "|:" moved off
// field lines, in one pass that leaves nothing for a second one to do. A
// PostScript block's lines, its "%%endps" line whole, are passed over as
// they are. A "|:" still carried at the end makes a last line of its own,
// unless a field left open would take it.
// places: those of the text's lines.
QString withDoubleRepeatsSplit(const QString &text, const QList<Span> &blocks, const QList<TunePlace> &places)
{
    const QStringView view(text);
    qsizetype filledEnd = view.size();
    while (filledEnd > 0 && isLineBreak(view[filledEnd - 1]))
        --filledEnd;
    QString out;
    out.reserve(text.size() + 16);
    Carried carried;
    auto block = blocks.cbegin();
    for (qsizetype start = 0, lineNumber = 0;; ++lineNumber) {
        const qsizetype end = lineEnd(view, start);
        while (block != blocks.cend() && block->end <= start)
            ++block;
        const QStringView line = view.sliced(start, end - start);
        if (block != blocks.cend() && block->start <= start) {
            // A block ends the field before it, as in every reader of lines.
            carried.fields.continuesField(line);
            out.append(line);
        } else {
            const LinePlace place{places[lineNumber], end < filledEnd,
                                  line.isEmpty() && slashLineFollows(view, end)};
            appendLine(out, line, place, carried);
        }
        if (end == view.size())
            break;
        out.append(kCrLf);
        start = end + kCrLf.size();
    }
    if (carried.openRepeat && !carried.fields.isFieldOpen()) {
        out.append(kCrLf);
        out.append(kOpenRepeat);
    }
    return out;
}

} // namespace

QString normaliseOpenedText(const DecodedText &file, const ProgressReport &progress)
{
    const QString text = withLinesTrimmed(file);
    if (text.isEmpty())
        return text;
    QString fixed;
    fixed.reserve(text.size() + text.size() / 16);
    const QList<Span> textBlocks = postScriptBlocks(text);
    const QList<TunePlace> places = placesOf(text, textBlocks);
    QList<Span> blocks;
    qsizetype from = 0;
    qsizetype firstLine = 0;
    for (const Span &block : textBlocks) {
        fixed += fixedPiece(text, {from, block.start}, std::span(places).subspan(firstLine), progress);
        blocks.append({fixed.size(), fixed.size() + block.end - block.start});
        fixed += QStringView(text).sliced(block.start, block.end - block.start);
        firstLine += QStringView(text).sliced(from, block.end - from).count(kCrLf);
        from = block.end;
    }
    fixed += fixedPiece(text, {from, text.size()}, std::span(places).subspan(firstLine), progress);
    // The fixes change no line's place but by joining lines.
    const bool joinedLines = fixed.count(kCrLf) != text.count(kCrLf);
    return withDoubleRepeatsSplit(fixed, blocks, joinedLines ? placesOf(fixed, blocks) : places);
}
