#include "library/normaliseopenedtext.h"

#include "app/trimspaces.h"
#include "core/textlines.h"
#include "library/abclines.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>

namespace {

constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kBlockStart = u"%%beginps";
constexpr QStringView kBlockEnd = u"%%endps";
constexpr QStringView kOpenRepeat = u"|:";
constexpr QChar kByteOrderMark = u'\uFEFF';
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
// it, or, on the first line, be saved as a real mark.
QStringView withoutLeadingByteOrderMarks(QStringView line)
{
    line = withoutOuterSpaces(line);
    while (line.startsWith(kByteOrderMark))
        line = withoutOuterSpaces(line.sliced(1));
    return line;
}

// Every line end made CR LF, and spaces at both ends of every line gone
// (tabs stay), as the library trims each line it keeps: the fixes below see
// the lines as they will be saved, so that opening the saved file finds
// nothing more to fix.
QString withLinesTrimmed(QStringView text)
{
    const QList<QStringView> lines = lineViews(text);
    QString out;
    out.reserve(text.size() + lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out.append(kCrLf);
        out.append(withoutLeadingByteOrderMarks(lines[i]));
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

// A bar line, any spaces and a bar line become "||"; matches do not overlap,
// so "| | |" gives "|| |". (The regular expression "\| *?\|", scanned by
// hand: it is much faster on a file of thousands of tunes.)
QString withSpacedBarsDoubled(const QString &text)
{
    QString out;
    qsizetype copiedUpTo = 0;
    for (qsizetype bar = text.indexOf(u'|'); bar >= 0; bar = text.indexOf(u'|', bar + 1)) {
        qsizetype next = bar + 1;
        while (next < text.size() && text[next] == u' ')
            ++next;
        if (next == text.size() || text[next] != u'|')
            continue;
        if (next > bar + 1) {
            out.append(QStringView(text).sliced(copiedUpTo, bar - copiedUpTo));
            out.append(QStringLiteral("||"));
            copiedUpTo = next + 1;
        }
        bar = next;
    }
    if (copiedUpTo == 0)
        return text;
    out.append(QStringView(text).sliced(copiedUpTo));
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

QString withBarLinesFixed(const QString &text)
{
    const QString doubled = withSpacedBarsDoubled(text);
    const QStringView view(doubled);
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
        return doubled;
    fixed.append(view.sliced(copiedUpTo));
    return fixed;
}

bool isMusicLine(const QString &line)
{
    QString classified = line;
    return !line.isEmpty() && GetIconeLigne(classified) == u"mus";
}

// A line that begins with "/" continues the music line above it: it is
// joined to the last filled line before it when that is a music line, and
// the empty lines between go. The library keeps no empty lines, so the
// saved file has the two lines next to each other: joining across them is
// what makes a second opening find nothing more to join. A piece that
// follows a PostScript block begins with the rest of its "%%endps" line,
// which is no music.
QString withSlashLinesJoined(const QString &piece, bool followsBlock)
{
    if (!piece.contains(kSlashLineStart))
        return piece;
    const QStringList lines = piece.split(kCrLf.toString());
    QStringList joined;
    bool aboveIsMusic = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (aboveIsMusic && line.startsWith(u'/')) {
            while (joined.last().isEmpty())
                joined.removeLast();
            joined.last() += line;
            continue;
        }
        joined.append(line);
        const bool isRestOfBlock = followsBlock && i == 0;
        if (!line.isEmpty() || isRestOfBlock)
            aboveIsMusic = !isRestOfBlock && isMusicLine(line);
    }
    return joined.join(kCrLf.toString());
}

QString fixedPiece(const QString &text, Span piece, const ProgressReport &progress)
{
    const QStringView segment = QStringView(text).sliced(piece.start, piece.end - piece.start);
    const QString decoded = decodedMnemonics(segment, shareOfProgress(progress, piece, text.size()));
    return withSlashLinesJoined(withBarLinesFixed(decoded), piece.start > 0);
}

bool isAsciiWordCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// One letter, digit or underscore, ":" and at least one more character on
// the line: the start of a field line such as "P:A".
bool beginsFieldLine(QStringView line)
{
    return line.size() >= 3 && isAsciiWordCharacter(line[0]) && line[1] == u':';
}

bool beginsFieldLineWithOpenRepeat(QStringView line)
{
    return line.startsWith(kOpenRepeat) && beginsFieldLine(line.sliced(kOpenRepeat.size()));
}

// A carried "|:" goes over field lines and over comments and directives,
// which a "|:" in front would turn into music.
bool isPassedOver(QStringView line)
{
    return line.startsWith(u'%') || beginsFieldLine(line);
}

// The length of the double repeat sign that ends the line; 0 for none.
qsizetype doubleRepeatAtEnd(QStringView line)
{
    for (const QStringView sign : {QStringView(u"::"), QStringView(u":|:"), QStringView(u":||:")}) {
        if (line.endsWith(sign))
            return sign.size();
    }
    return 0;
}

// One line outside the blocks. A carried "|:" lands on it unless it passes
// over it; "|:" leaves the start of a field line and is carried; a double
// repeat at the end keeps only ":|" and carries "|:", also when the "|:" that
// just landed made it, when a filled line follows (the sign on the last one
// stays, however many empty lines come after it).
void appendLine(QString &out, QStringView line, bool isFollowed, bool &carrying)
{
    QString landed;
    if (carrying && !isPassedOver(line)) {
        landed.append(kOpenRepeat).append(line);
        line = landed;
        carrying = false;
    } else if (!carrying && beginsFieldLineWithOpenRepeat(line)) {
        line = line.sliced(kOpenRepeat.size());
        carrying = true;
    }
    const qsizetype sign = isFollowed ? doubleRepeatAtEnd(line) : 0;
    out.append(line.chopped(sign));
    if (sign > 0) {
        out.append(u":|");
        carrying = true;
    }
}

// Double repeats at line ends split over the line break and "|:" moved off
// field lines, in one pass that leaves nothing for a second one to do. A
// PostScript block's lines, its "%%endps" line whole, are passed over as
// they are. A "|:" still carried at the end makes a last line of its own.
QString withDoubleRepeatsSplit(const QString &text, const QList<Span> &blocks)
{
    const QStringView view(text);
    qsizetype filledEnd = view.size();
    while (filledEnd > 0 && isLineBreak(view[filledEnd - 1]))
        --filledEnd;
    QString out;
    out.reserve(text.size() + 16);
    bool carrying = false;
    auto block = blocks.cbegin();
    for (qsizetype start = 0;;) {
        const qsizetype end = lineEnd(view, start);
        while (block != blocks.cend() && block->end <= start)
            ++block;
        const QStringView line = view.sliced(start, end - start);
        if (block != blocks.cend() && block->start <= start)
            out.append(line);
        else
            appendLine(out, line, end < filledEnd, carrying);
        if (end == view.size())
            break;
        out.append(kCrLf);
        start = end + kCrLf.size();
    }
    if (carrying) {
        out.append(kCrLf);
        out.append(kOpenRepeat);
    }
    return out;
}

} // namespace

QString normaliseOpenedText(const QString &decodedText, const ProgressReport &progress)
{
    const QString text = withLinesTrimmed(decodedText);
    if (text.isEmpty())
        return text;
    QString fixed;
    fixed.reserve(text.size() + text.size() / 16);
    QList<Span> blocks;
    qsizetype from = 0;
    for (const Span &block : postScriptBlocks(text)) {
        fixed += fixedPiece(text, {from, block.start}, progress);
        blocks.append({fixed.size(), fixed.size() + block.end - block.start});
        fixed += QStringView(text).sliced(block.start, block.end - block.start);
        from = block.end;
    }
    fixed += fixedPiece(text, {from, text.size()}, progress);
    return withDoubleRepeatsSplit(fixed, blocks);
}
