#include "library/normaliseopenedtext.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace {

constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kBlockStart = u"%%beginps";
constexpr QStringView kBlockEnd = u"%%endps";
constexpr QStringView kOpenRepeat = u"|:";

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

// Every CR LF, lone LF and lone CR becomes one CR LF, so an LF followed by a
// CR makes two line ends.
QString withCrLfLineEnds(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype lineBreak = lineEnd(text, at);
        out.append(QStringView(text).sliced(at, lineBreak - at));
        if (lineBreak == text.size())
            break;
        out.append(kCrLf);
        const bool isPair = text[lineBreak] == u'\r' && lineBreak + 1 < text.size() && text[lineBreak + 1] == u'\n';
        at = lineBreak + (isPair ? 2 : 1);
    }
    return out;
}

// Spaces only: tabs and line ends at either end stay.
QString trimmedOfSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return first == 0 && last == text.size() ? text : text.sliced(first, last - first);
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
    bool notBeforeSlash;   // the line end it holds is taken by a "/" join
};

// In the order the fixes are made. Run one after another over the whole
// text, no fix makes or spoils a match of a later one, except that a "/"
// join takes the line end a double repeat would split at; so one scan that
// tries them in this order at each place gives the same text.
constexpr Rewrite kBarLineRewrites[] = {
    {u"| 1", u"|1", false},
    {u":| 2", u":|2", false},
    {u"\r\n/", u"/", false},
    // A double repeat that ends a line closes it; the next line opens again.
    // At the very end of the text there is no line end and nothing changes.
    {u"::\r\n", u":|\r\n|:", true},
    {u":|:\r\n", u":|\r\n|:", true},
    {u":||:\r\n", u":|\r\n|:", true},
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
        if (!holdsAt(text, at, rewrite.from))
            continue;
        const qsizetype after = at + rewrite.from.size();
        if (rewrite.notBeforeSlash && after < text.size() && text[after] == u'/')
            continue;
        return &rewrite;
    }
    return nullptr;
}

bool mayStartRewrite(QChar c)
{
    return c == u'|' || c == u':' || c == u'\r';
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

bool isAsciiWordCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// One letter, digit or underscore, ":" and at least one more character on
// the line: the start of a field line such as "P:A".
bool beginsFieldLine(QStringView text)
{
    return text.size() >= 3 && isAsciiWordCharacter(text[0]) && text[1] == u':' && !isLineBreak(text[2]);
}

bool beginsFieldLineWithOpenRepeat(QStringView text)
{
    return text.size() >= 2 && text[0] == u'|' && text[1] == u':' && beginsFieldLine(text.sliced(2));
}

bool hasFieldLineWithOpenRepeat(QStringView text, bool firstLineCounts)
{
    if (firstLineCounts && beginsFieldLineWithOpenRepeat(text))
        return true;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'\n' && beginsFieldLineWithOpenRepeat(text.sliced(at + 1)))
            return true;
    }
    return false;
}

// "|:" leaves the start of a field line (a parts line, say) for the start of
// the next line, over as many field lines as follow one another; after the
// last line it makes a line of its own. The first line of a piece that
// follows a PostScript block does not start a line of the text. Line ends
// are CR LF here.
QString withRepeatsOffFieldLines(const QString &text, bool firstLineStartsLine)
{
    if (!hasFieldLineWithOpenRepeat(text, firstLineStartsLine))
        return text;
    const QStringView view(text);
    QString moved;
    moved.reserve(text.size() + kOpenRepeat.size() + kCrLf.size());
    bool carried = false;
    qsizetype lineStart = 0;
    for (;;) {
        const QStringView line = view.sliced(lineStart);
        if (carried) {
            carried = beginsFieldLine(line);
            if (!carried)
                moved.append(kOpenRepeat);
        } else if ((lineStart > 0 || firstLineStartsLine) && beginsFieldLineWithOpenRepeat(line)) {
            carried = true;
            lineStart += kOpenRepeat.size();
        }
        const qsizetype end = lineEnd(view, lineStart);
        if (end == view.size()) {
            moved.append(view.sliced(lineStart));
            break;
        }
        moved.append(view.sliced(lineStart, end + kCrLf.size() - lineStart));
        lineStart = end + kCrLf.size();
    }
    if (carried) {
        moved.append(kCrLf);
        moved.append(kOpenRepeat);
    }
    return moved;
}

QString normalisedPiece(const QString &text, Span piece, const ProgressReport &progress)
{
    const QStringView segment = QStringView(text).sliced(piece.start, piece.end - piece.start);
    const QString decoded = decodedMnemonics(segment, shareOfProgress(progress, piece, text.size()));
    return withRepeatsOffFieldLines(withBarLinesFixed(decoded), isLineStart(text, piece.start));
}

} // namespace

QString normaliseOpenedText(const QString &decodedText, const ProgressReport &progress)
{
    const QString text = trimmedOfSpaces(withCrLfLineEnds(decodedText));
    if (text.isEmpty())
        return text;
    QString normalised;
    normalised.reserve(text.size() + text.size() / 16);
    qsizetype from = 0;
    for (const Span &block : postScriptBlocks(text)) {
        normalised += normalisedPiece(text, {from, block.start}, progress);
        normalised += QStringView(text).sliced(block.start, block.end - block.start);
        from = block.end;
    }
    normalised += normalisedPiece(text, {from, text.size()}, progress);
    return normalised;
}
