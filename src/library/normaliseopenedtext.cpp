#include "library/normaliseopenedtext.h"

#include <QList>
#include <QStringList>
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

// Every CR LF, lone LF and lone CR becomes one CR LF, so an LF followed by a
// CR makes two line ends.
QString withCrLfLineEnds(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype lineBreak = std::find_if(text.begin() + at, text.end(), isLineBreak) - text.begin();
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

QString withBarLinesFixed(const QString &text)
{
    QString fixed = withSpacedBarsDoubled(text);
    fixed.replace(QStringLiteral("| 1"), QStringLiteral("|1"));
    fixed.replace(QStringLiteral(":| 2"), QStringLiteral(":|2"));
    fixed.replace(QStringLiteral("\r\n/"), QStringLiteral("/"));
    // A double repeat that ends a line closes it; the next line opens again.
    // At the very end of the text there is no line end and nothing changes.
    fixed.replace(QStringLiteral("::\r\n"), QStringLiteral(":|\r\n|:"));
    fixed.replace(QStringLiteral(":|:\r\n"), QStringLiteral(":|\r\n|:"));
    fixed.replace(QStringLiteral(":||:\r\n"), QStringLiteral(":|\r\n|:"));
    return fixed;
}

bool isAsciiWordCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// "|:", one letter, digit or underscore, ":" and at least one more character.
bool isFieldLineWithOpenRepeat(QStringView line)
{
    return line.size() >= 5 && line.startsWith(kOpenRepeat) && isAsciiWordCharacter(line[2])
        && line[3] == u':';
}

qsizetype lineEnd(QStringView text, qsizetype from)
{
    return std::find_if(text.begin() + from, text.end(), isLineBreak) - text.begin();
}

bool hasFieldLineWithOpenRepeat(QStringView text, bool firstLineCounts)
{
    for (qsizetype at = lineBeginningWith(text, kOpenRepeat, 0); at >= 0;
         at = lineBeginningWith(text, kOpenRepeat, at + 1)) {
        if ((at > 0 || firstLineCounts) && isFieldLineWithOpenRepeat(text.sliced(at, lineEnd(text, at) - at)))
            return true;
    }
    return false;
}

// "|:" leaves the start of a field line (a parts line, say) for the start of
// the next line, over as many field lines as follow one another; after the
// last line it makes a line of its own. The first line of a piece that
// follows a PostScript block does not start a line of the text.
QString withRepeatsOffFieldLines(const QString &text, bool firstLineStartsLine)
{
    if (!hasFieldLineWithOpenRepeat(text, firstLineStartsLine))
        return text;
    QStringList lines = text.split(kCrLf.toString());
    bool carried = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString &line = lines[i];
        if (carried)
            line.prepend(kOpenRepeat);
        carried = (i > 0 || firstLineStartsLine) && isFieldLineWithOpenRepeat(line);
        if (carried)
            line.remove(0, kOpenRepeat.size());
    }
    if (carried)
        lines.append(kOpenRepeat.toString());
    return lines.join(kCrLf);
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
