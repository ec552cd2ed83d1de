/*
 * Merges one tune into another as a new lettered part. Both texts are split at their first empty
 * line, and the source's tune lines are fed through PartsAppender into the target's lines. The
 * target's trailing free text is then joined back after the set. PartsAppender reads the target's
 * last part letter and finds or creates its header parts line once. Each part it then opens adds a
 * body "P:" line and a "(letter)count" entry to that parts line.
 */
#include "search/tuneparts.h"

#include "search/setmaker.h"

#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// One code below 'A', so the first part opened in a target without a "P:" line takes 'A'.
constexpr char16_t kBeforeA = u'A' - 1;
constexpr char16_t kLastLetter = u'z';

bool startsWithField(const QString &line, QStringView field)
{
    return line.startsWith(field);
}

bool isFieldLine(const QString &line)
{
    if (line.size() < 2 || line[1] != u':')
        return false;
    const char16_t first = line[0].unicode();
    return (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
}

// The letter of the target's last "P:" line; before "A" when it has none or
// its last "P:" line names no letter.
char16_t lastPartLetter(const QStringList &lines)
{
    // The scan runs from the end so the latest part's letter counts. The header's parts line is
    // reached only when the body has no "P:" line.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (startsWithField(*line, u"P:"))
            return line->size() > 2 ? line->at(2).unicode() : kBeforeA;
    }
    return kBeforeA;
}

std::optional<char16_t> nextPartLetter(char16_t last)
{
    // 'Z' jumps to 'a' because the codes between them are not letters. 'z' gives 'z'+1, which is
    // past kLastLetter, so the set is full.
    const char16_t next = last == u'Z' ? u'a' : char16_t(last + 1);
    if (next > kLastLetter)
        return std::nullopt;
    return next;
}

// The parts line of the target's header, made right after its first header
// line (normally the title) when it has none.
qsizetype partsLineIndex(QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (startsWithField(lines[i], u"P:"))
            return i;
        // A parts line found after K: would belong to the body, so the search stops at the key
        // line.
        if (startsWithField(lines[i], u"K:"))
            break;
    }
    // Index 2 places the line after the first two lines (X: and the title in a usual tune); a
    // target with fewer lines gets it at its end.
    const qsizetype at = std::min<qsizetype>(2, lines.size());
    lines.insert(at, QStringLiteral("P:"));
    return at;
}

class PartsAppender
{
public:
    // The last letter is read before partsLineIndex may insert a bare "P:" line. The members are
    // declared, and so initialised, in that order.
    PartsAppender(QStringList &target, int nbRepeat, bool compact)
        : m_target(target), m_nbRepeat(nbRepeat), m_compact(compact),
          m_letter(lastPartLetter(target)), m_partsLine(partsLineIndex(target))
    {
    }

    // False when the set has no letter left for a part.
    bool append(const QStringList &source)
    {
        bool inHeader = true;
        for (const QString &line : source) {
            // The source's own parts line names its old letters, which have no meaning in the set.
            if (startsWithField(line, u"P:") && inHeader)
                continue;
            // The X: or body "P:" line itself is not copied. openPart writes the new "P:" line in
            // its place, so the source's header fields follow it inside the part.
            if (startsWithField(line, u"X:") || startsWithField(line, u"P:")) {
                if (!openPart())
                    return false;
                continue;
            }
            if (startsWithField(line, u"K:"))
                inHeader = false;
            m_target.append(keptLine(line));
        }
        return true;
    }

private:
    bool openPart()
    {
        const std::optional<char16_t> letter = nextPartLetter(m_letter);
        // On failure the target may already hold some of the source's lines; appendTuneAsParts
        // then returns nothing and drops its local copy.
        if (!letter)
            return false;
        m_letter = *letter;
        const QString name{QChar(m_letter)};
        m_target.append(QStringLiteral("P:") + name);
        // Example: parts line "P:(A)2", nbRepeat 3 and new letter B give "P:(A)2(B)3".
        m_target[m_partsLine] += u'(' + name + u')' + QString::number(m_nbRepeat);
        return true;
    }

    QString keptLine(const QString &line) const
    {
        const bool keepsActing = startsWithField(line, u"K:") || startsWithField(line, u"M:")
            || startsWithField(line, u"Q:") || startsWithField(line, u"L:");
        // K:, M:, Q: and L: still change how the music plays, so they stay active even in compact
        // mode.
        if (m_compact && !keepsActing && isFieldLine(line))
            return u'%' + line;
        return line;
    }

    QStringList &m_target;
    int m_nbRepeat;
    bool m_compact;
    char16_t m_letter;
    qsizetype m_partsLine;
};

// A tune's text as the library gives it: the tune's lines, then, after the
// empty line that ends the tune, the free text that follows it in the file.
struct TuneLines
{
    QStringList tune;
    QStringList freeText;
};

TuneLines splitAtTuneEnd(const QString &text)
{
    QStringList lines = text.split(kCrLf);
    // The first empty line ends the tune; a text with no empty line is all tune and has no free
    // text.
    const qsizetype end = lines.indexOf(QString());
    if (end < 0)
        return {lines, {}};
    QStringList freeText = lines.mid(end + 1);
    // Blank lines are dropped from the free text, so it is rejoined without its gaps.
    freeText.removeAll(QString());
    lines.resize(end);
    return {lines, freeText};
}

} // namespace

std::optional<QString> appendTuneAsParts(const QString &targetText, const QString &sourceText, int nbRepeat,
                                         bool compact)
{
    TuneLines target = splitAtTuneEnd(targetText);
    PartsAppender appender(target.tune, nbRepeat, compact);
    if (!appender.append(splitAtTuneEnd(sourceText).tune))
        return std::nullopt;
    const QString set = target.tune.join(kCrLf) + kCrLf;
    if (target.freeText.isEmpty())
        return set;
    // An empty line separates the set from the free text, which matches where splitAtTuneEnd cuts
    // when the result is read again.
    return set + kCrLf + target.freeText.join(kCrLf) + kCrLf;
}

bool lacksClosingRepeat(const QString &tuneText)
{
    // Each index is shifted by one so that an absent sign gives 0. Example: "|:ab|" gives open 1,
    // close 0 and both 0, so true. "|:ab:|" gives open 1 and close 5, so false. A tune with no
    // signs gives 0 >= 0, so true.
    const qsizetype open = tuneText.indexOf(QStringLiteral("|:")) + 1;
    const qsizetype close = tuneText.indexOf(QStringLiteral(":|")) + 1;
    const qsizetype both = tuneText.indexOf(QStringLiteral("::")) + 1;
    return open >= std::max(close, both);
}

void AddTuneAsPart(const QString &kSource, const QString &kCible, int nbRepeat)
{
    // Nothing happens when no set maker is available.
    if (SetMaker *maker = mainSetMaker())
        maker->AddTuneAsPart(kSource, kCible, nbRepeat);
}
