#include "texttools/cleaning.h"

#include "app/htmlconversions.h"
#include "app/trimspaces.h"
#include "editor/abclineclassifier.h"
#include "library/abclines.h"
#include "texttools/musicspans.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool isBlankLine(QStringView line)
{
    return withoutOuterBlanks(line).isEmpty();
}

// A bar line's last character, and how one starts: a blank between the two
// keeps them two bar lines ("| :" is not "|:", nor "| |:" "||:", which
// abc2midi repeats from the start of the tune).
bool endsBarLine(QChar c)
{
    return c == u'|' || c == u':' || c == u']';
}

bool startsWithBarLine(QStringView text)
{
    return text.startsWith(u'|') || text.startsWith(u':') || text.startsWith(u"[|");
}

// Whether the text ends in a bar line that a digit after it would run
// into: "|", "|:", "::".
bool endsInJoiningBarLine(QStringView text)
{
    return text.endsWith(u'|') || text.endsWith(u"|:") || text.endsWith(u"::");
}

bool startsWithDigit(QStringView text)
{
    return !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9';
}

// Blanks that keep apart what would run together: two bar lines, or a bar
// line and a digit ("| 4" is no variant ending, "|4" is).
bool keepsApart(QStringView before, QStringView after)
{
    if (!before.isEmpty() && endsBarLine(before.back()) && startsWithBarLine(after))
        return true;
    return startsWithDigit(after) && endsInJoiningBarLine(before);
}

// The next line added to the line, a blank keeping apart what would run
// together.
void joinLines(QString &line, const QString &next)
{
    if (keepsApart(line, next))
        line += u' ';
    line += next;
}

// The text's lines with their kinds, kept in step as lines are joined or dropped.
class CleanLines
{
public:
    explicit CleanLines(const QString &text) : m_lines(text.split(kLineEnd)) { classify(); }

    QString text() const { return m_lines.join(kLineEnd); }

    // Rewrites every line of a kind that `acts` accepts; edit returns false
    // to drop its line. A line that was not blank and is left blank is
    // dropped too: an empty line would end the tune.
    template<typename Acts, typename Edit>
    void edit(Acts acts, Edit edit)
    {
        QList<bool> dropped(m_lines.size(), false);
        bool drops = false;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (!acts(m_kinds[i]))
                continue;
            QString &line = m_lines[i];
            const bool wasBlank = isBlankLine(line);
            dropped[i] = !edit(line, i) || (!wasBlank && isBlankLine(line));
            drops = drops || dropped[i];
        }
        if (drops)
            dropLines(dropped);
        classify();
    }

    // Joins each music line that ends in `mark` with the music line after
    // it, the mark and the line end going.
    void joinAt(QChar mark)
    {
        QStringList kept;
        kept.reserve(m_lines.size());
        bool joinsNext = false;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (joinsNext)
                joinLines(kept.last(), m_lines[i]);
            else
                kept.append(m_lines[i]);
            joinsNext = m_kinds[i] == AbcLineKind::Music && m_lines[i].endsWith(mark)
                        && i + 1 < m_lines.size() && m_kinds[i + 1] == AbcLineKind::Music;
            if (joinsNext)
                kept.last().chop(1);
        }
        replace(std::move(kept));
    }

    qsizetype lineCount() const { return m_lines.size(); }

private:
    void replace(QStringList lines)
    {
        m_lines = std::move(lines);
        classify();
    }

    void dropLines(const QList<bool> &dropped)
    {
        qsizetype kept = 0;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            if (!dropped[i])
                m_lines[kept++] = std::move(m_lines[i]);
        }
        m_lines.resize(kept);
    }

    // A pass can turn a line into another kind (a decoration gone from
    // the start of a line): every pass classifies afresh.
    void classify() { m_kinds = abcLineKinds(m_lines); }

    QStringList m_lines;
    QList<AbcLineKind> m_kinds;
};

// A block is text for the renderer, and free text (after the empty line
// that ends a tune, or a header line before K: that is no field) is no
// music, whatever either holds: no option changes them.
bool isCleaned(AbcLineKind kind)
{
    return kind != AbcLineKind::Block && kind != AbcLineKind::Text;
}

bool musicOnly(AbcLineKind kind)
{
    return kind == AbcLineKind::Music;
}

void replaceUntilGone(QString &line, QLatin1StringView searched, QLatin1StringView by)
{
    while (line.contains(searched))
        line.replace(searched, by);
}

// Removes every span from an opener to the nearest closer after it on the
// line (the shortest match); an opener without a closer stays.
void removeSpans(QString &line, QStringView opener, QChar closer)
{
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = line.indexOf(opener, from);
        if (start < 0)
            return;
        const qsizetype end = line.indexOf(closer, start + opener.size());
        if (end < 0)
            return;
        line.remove(start, end - start + 1);
        from = start;
    }
}

// The cut at `at` left "(" and ")" with nothing but blanks between: a slur
// that held only what went ("({ef})g2" without its grace group). The slur
// goes too, and so does one that this leaves empty around it. Returns where
// the line is changed from, `at` when it is not.
qsizetype removeEmptiedSlursAt(QString &line, qsizetype at)
{
    for (;;) {
        qsizetype open = at;
        qsizetype close = at;
        while (open > 0 && line[open - 1] == u' ')
            --open;
        while (close < line.size() && line[close] == u' ')
            ++close;
        if (open == 0 || close == line.size() || line[open - 1] != u'(' || line[close] != u')')
            return at;
        line.remove(open - 1, close - open + 2);
        at = open - 1;
    }
}

// The slurs emptied at the cuts (ascending places in the line). From the
// last cut back, so that each removal leaves the cuts before it in place; a
// cut inside a removed slur is gone with it.
void removeEmptiedSlurs(QString &line, const QList<qsizetype> &cuts)
{
    qsizetype unchangedUpTo = line.size();
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        if (*cut <= unchangedUpTo)
            unchangedUpTo = removeEmptiedSlursAt(line, *cut);
    }
}

// The line without the spans that `removes` picks, and without every
// `dropped` character outside spans; a slur emptied by them goes too.
template<typename Removes>
void removeMusicSpans(QString &line, QStringView decorationMarks, Removes removes, QChar dropped = {})
{
    const QList<MusicSpan> spans = musicSpans(line, decorationMarks);
    if (spans.isEmpty() && (dropped.isNull() || !line.contains(dropped)))
        return;
    QString kept;
    kept.reserve(line.size());
    QList<qsizetype> cuts;
    qsizetype from = 0;
    const auto keepPlain = [&](qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            if (line[i] != dropped || dropped.isNull())
                kept.append(line[i]);
            else
                cuts.append(kept.size());
        }
    };
    for (const MusicSpan &span : spans) {
        keepPlain(span.start);
        if (removes(span, line))
            cuts.append(kept.size());
        else
            kept.append(QStringView(line).sliced(span.start, span.length));
        from = span.end();
    }
    keepPlain(line.size());
    removeEmptiedSlurs(kept, cuts);
    line = kept;
}

QString decorationMarks(const CleanOptions &options)
{
    QString marks;
    if (options.has(CleanOption::Exclamations))
        marks += u'!';
    if (options.has(CleanOption::Pluses))
        marks += u'+';
    return marks;
}

bool isDecoration(const MusicSpan &span, QStringView)
{
    return span.kind == MusicSpan::Kind::Decoration;
}

bool isGrace(const MusicSpan &span, QStringView)
{
    return span.kind == MusicSpan::Kind::Grace;
}

bool isNone(const MusicSpan &, QStringView)
{
    return false;
}

// A quoted text right after "[" names a variant ending ("[\"last time\""): it stays.
bool isChordOrAnnotation(const MusicSpan &span, QStringView line)
{
    return span.kind == MusicSpan::Kind::Quoted && (span.start == 0 || line[span.start - 1] != u'[');
}

// Where the line's comment starts: a "%" neither preceded nor followed by
// another "%", with a character before it (none at the very start of the
// text, so "%abc" stays) and one after it (a line end counts); -1 for none.
qsizetype commentStart(QStringView line, bool startsText, bool endsText)
{
    for (qsizetype i = line.indexOf(u'%'); i >= 0; i = line.indexOf(u'%', i + 1)) {
        if (i == 0 ? startsText : line[i - 1] == u'%')
            continue;
        if (i + 1 < line.size() ? line[i + 1] != u'%' : !endsText)
            return i;
    }
    return -1;
}

// A whole comment line is left blank, so it goes with its line end.
void removeComments(CleanLines &lines)
{
    const qsizetype last = lines.lineCount() - 1;
    lines.edit(isCleaned, [last](QString &line, qsizetype i) {
        const qsizetype start = commentStart(line, i == 0, i == last);
        if (start >= 0)
            line.truncate(start);
        return true;
    });
}

void removeRemarks(CleanLines &lines)
{
    lines.edit(isCleaned, [](QString &line, qsizetype) {
        if (line.startsWith(u"r:"))
            return false;
        removeSpans(line, u"[r:", u']');
        return true;
    });
}

// One blank stays before a bar line: abc2midi reads "d:|" as a note and a
// repeat.
void removeFieldColonBlanks(QString &line)
{
    if (!isAbcFieldLine(line))
        return;
    qsizetype end = 2;
    while (end < line.size() && line[end] == u' ')
        ++end;
    const qsizetype kept = startsWithBarLine(QStringView(line).mid(end)) ? 1 : 0;
    line.remove(2, std::max<qsizetype>(0, end - 2 - kept));
}

// The line cut at each run of blanks that keeps two things apart.
QStringList partsKeptApart(const QString &line)
{
    QStringList parts;
    qsizetype from = 0;
    for (qsizetype i = 0; i < line.size();) {
        if (line[i] != u' ') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < line.size() && line[end] == u' ')
            ++end;
        if (keepsApart(QStringView(line).left(i), QStringView(line).mid(end))) {
            parts.append(line.mid(from, i - from));
            from = end;
        }
        i = end;
    }
    parts.append(line.mid(from));
    return parts;
}

// The blanks between two bar lines, or a bar line and a digit, become one,
// so that they stay apart.
void removeBarBlanks(QString &line)
{
    if (!line.contains(u'|') && !line.contains(u':'))
        return;
    constexpr std::array<std::pair<QLatin1StringView, QLatin1StringView>, 6> kReplacements = {{
        {QLatin1StringView("| "), QLatin1StringView("|")},
        {QLatin1StringView(" |"), QLatin1StringView("|")},
        {QLatin1StringView("|: "), QLatin1StringView("|:")},
        {QLatin1StringView(" :|"), QLatin1StringView(":|")},
        {QLatin1StringView(" ::"), QLatin1StringView("::")},
        {QLatin1StringView(":: "), QLatin1StringView("::")},
    }};
    QStringList parts = partsKeptApart(line);
    for (QString &part : parts) {
        for (const auto &[searched, by] : kReplacements)
            replaceUntilGone(part, searched, by);
    }
    line = parts.join(u' ');
}

using Pass = void (*)(CleanLines &, const CleanOptions &);

// An edit of one line that never drops it itself.
template<typename Change>
auto eachLine(Change change)
{
    return [change](QString &line, qsizetype) {
        change(line);
        return true;
    };
}

struct PassRow
{
    CleanOption option;
    Pass pass;
};

// In the order of application; options 6 and 7 are one pass, run by 6's row.
const std::array<PassRow, 13> kPasses = {{
    {CleanOption::JoinBackslash, [](CleanLines &lines, const CleanOptions &) { lines.joinAt(u'\\'); }},
    {CleanOption::TabsToBlanks,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(isCleaned, eachLine([](QString &line) { line.replace(u'\t', u' '); }));
     }},
    {CleanOption::RemoveComments, [](CleanLines &lines, const CleanOptions &) { removeComments(lines); }},
    {CleanOption::RemarkFields, [](CleanLines &lines, const CleanOptions &) { removeRemarks(lines); }},
    {CleanOption::DecodeHtml,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(isCleaned, eachLine([](QString &line) { line = ConvHtmlToText(line); }));
     }},
    {CleanOption::FieldColonBlanks,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(isCleaned, eachLine(removeFieldColonBlanks));
     }},
    {CleanOption::Exclamations,
     [](CleanLines &lines, const CleanOptions &options) {
         const QString marks = decorationMarks(options);
         lines.edit(musicOnly, eachLine([&marks](QString &line) { removeMusicSpans(line, marks, isDecoration); }));
     }},
    {CleanOption::LineEndStars, [](CleanLines &lines, const CleanOptions &) { lines.joinAt(u'*'); }},
    {CleanOption::BarBlanks,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(isCleaned, eachLine(removeBarBlanks));
     }},
    {CleanOption::Rolls,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(musicOnly, eachLine([](QString &line) { removeMusicSpans(line, u"!", isNone, u'~'); }));
     }},
    {CleanOption::Graces,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(musicOnly, eachLine([](QString &line) { removeMusicSpans(line, u"!", isGrace); }));
     }},
    {CleanOption::ChordSymbols,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(musicOnly, eachLine([](QString &line) { removeMusicSpans(line, u"!", isChordOrAnnotation); }));
     }},
    {CleanOption::CollapseBlanks,
     [](CleanLines &lines, const CleanOptions &) {
         lines.edit(isCleaned, eachLine([](QString &line) { replaceUntilGone(line, QLatin1StringView("  "), QLatin1StringView(" ")); }));
     }},
}};

// Whether the row's pass runs, and how many ticked options it counts.
int countedOptions(const PassRow &row, const CleanOptions &options)
{
    if (row.option == CleanOption::Exclamations)
        return int(options.has(CleanOption::Exclamations)) + int(options.has(CleanOption::Pluses));
    return int(options.has(row.option));
}

// Each pass that runs, with the step the label shows before it.
template<typename Visit>
void forEachPass(const CleanOptions &options, Visit visit)
{
    int step = 0;
    for (const PassRow &row : kPasses) {
        const int counted = countedOptions(row, options);
        if (counted == 0)
            continue;
        step += counted;
        visit(row, CleanStep{step, options.count()});
    }
}

} // namespace

QList<CleanStep> cleanSteps(const CleanOptions &options)
{
    QList<CleanStep> steps;
    forEachPass(options, [&steps](const PassRow &, const CleanStep &step) { steps.append(step); });
    return steps;
}

QString cleanText(const QString &text, const CleanOptions &options,
                  const std::function<void(const CleanStep &)> &progress)
{
    CleanLines lines(text);
    forEachPass(options, [&](const PassRow &row, const CleanStep &step) {
        if (progress)
            progress(step);
        row.pass(lines, options);
    });
    return lines.text();
}
