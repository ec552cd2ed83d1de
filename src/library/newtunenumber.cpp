/*
 * Picks the X: number for a new tune. Each X: value's leading-digit prefixes are marked as taken
 * in a table covering 0 to tuneCount + 1, and the table is then searched downwards from the top
 * for a free entry. Values come one by one, as whole lines or as values already split from their
 * line. The largest value seen is kept as the fallback for a full table.
 */
#include "library/newtunenumber.h"

#include <algorithm>

namespace {

// Longer digit runs are cut so their value fits in a qint64.
constexpr qsizetype kMaxDigits = 18;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

qint64 valueOf(QStringView digits)
{
    qint64 value = 0;
    for (const QChar digit : digits)
        value = value * 10 + (digit.unicode() - u'0');
    return value;
}

QStringView leadingDigits(QStringView value)
{
    qsizetype at = 0;
    // Leading spaces are skipped, so "X: 12" gives "12"; the first non-digit ends the run, so
    // "X:12a" gives "12" too.
    while (at < value.size() && value[at] == u' ')
        ++at;
    qsizetype end = at;
    while (end < value.size() && isDigit(value[end]))
        ++end;
    return value.mid(at, end - at);
}

bool startsLine(QStringView text, qsizetype at)
{
    return at == 0 || text[at - 1] == u'\n' || text[at - 1] == u'\r';
}

} // namespace

TuneNumberScan::TuneNumberScan(int tuneCount)
    : m_tuneCount(tuneCount), m_taken(size_t(tuneCount) + 2, false)
{
}

void TuneNumberScan::addLine(QStringView line)
{
    if (line.startsWith(u"X:"))
        addReferenceValue(line.mid(2));
}

void TuneNumberScan::addReferenceValue(QStringView value)
{
    const QStringView digits = leadingDigits(value).left(kMaxDigits);
    if (digits.isEmpty())
        return;
    m_largest = std::max(m_largest, valueOf(digits));
    takePrefixes(digits);
}

// A candidate's digits never begin with 0 unless it is 0 itself.
void TuneNumberScan::takePrefixes(QStringView digits)
{
    const qint64 highest = qint64(m_taken.size()) - 1;
    // A value like 07 marks only 0: every longer prefix starts with 0 and so never equals a
    // candidate.
    if (digits[0] == u'0') {
        m_taken[0] = true;
        return;
    }
    qint64 prefix = 0;
    for (const QChar digit : digits) {
        prefix = prefix * 10 + (digit.unicode() - u'0');
        // Prefixes only grow, so once one passes the top no longer one can fit. With tuneCount 20
        // (top 21), X:215 marks 2 and 21, then 215 stops the loop.
        if (prefix > highest)
            return;
        m_taken[size_t(prefix)] = true;
    }
}

qint64 TuneNumberScan::number() const
{
    if (m_tuneCount == 0)
        return 1;
    // Going down gives the largest free number: with 3 tunes and X:1, X:2 and X:4, candidate 4 is
    // taken, so 3 is returned.
    for (qint64 candidate = m_tuneCount + 1; candidate >= 0; --candidate) {
        if (!m_taken[size_t(candidate)])
            return candidate;
    }
    // Reached only when every number from 0 to tuneCount + 1 is taken.
    return m_largest + 1;
}

qint64 newTuneNumber(QStringView fileText, int tuneCount)
{
    TuneNumberScan scan(tuneCount);
    for (qsizetype at = fileText.indexOf(u"X:"); at >= 0; at = fileText.indexOf(u"X:", at + 2)) {
        // An X: that does not begin a line is not a reference line; the search goes on two
        // characters later.
        if (startsLine(fileText, at))
            scan.addLine(fileText.mid(at));
    }
    return scan.number();
}
