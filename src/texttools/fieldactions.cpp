/*
 * Applies one typed field line to a chosen range of a file's tunes and rebuilds the file's text.
 * applyFieldAction walks the tunes in order, opening and closing the range on "[n]" markers found
 * in their captions, and passes each tune in the range to changedTune. That function splits the
 * tune into lines, classifies them with abcLineKinds, and either inserts the field line or
 * overwrites existing lines with the same two-character tag. Lines classed as free text or block
 * text are never matched. isValidFieldTag is the check meant to run on the line before it is
 * applied.
 */
#include "texttools/fieldactions.h"

#include "app/trimspaces.h"
#include "editor/abclineclassifier.h"

#include <QStringList>

#include <algorithm>

namespace {

// Tunes are split and joined on CRLF only, so a tune without CRLF line ends is handled as a single
// line.
const QString kLineEnd = QStringLiteral("\r\n");

// "[3]" for "3"; empty for an empty box.
QString rangeMarker(const QString &number)
{
    const QString trimmed = trimSpaces(number);
    // Trims the number first, so " 3 " gives "[3]"; the brackets keep "[1]" from matching a
    // caption that holds "[12]".
    return trimmed.isEmpty() ? QString() : u'[' + trimmed + u']';
}

bool startsWithTag(const QString &line, const QString &tag)
{
    // Compares the first two characters without regard to case, so "t:" matches the tag "T:".
    return line.left(2).compare(tag, Qt::CaseInsensitive) == 0;
}

// A tune's text as the field actions see it: free text after the tune and
// block text hold no field of the tune, whatever they look like.
class TuneFields
{
public:
    explicit TuneFields(const QString &tuneText)
        : m_lines(tuneText.split(kLineEnd)), m_kinds(abcLineKinds(m_lines))
    {
    }

    QString text() const { return m_lines.join(kLineEnd); }

    // Puts the line after the first "T:" line, or after the "X:" line.
    void add(const QString &fieldLine)
    {
        qsizetype after = firstWithTag(QStringLiteral("T:"));
        if (after < 0)
            after = std::max<qsizetype>(0, firstWithTag(QStringLiteral("X:")));
        m_lines.insert(after + 1, fieldLine);
    }

    void replace(const QString &fieldLine, FieldAction action)
    {
        const QString tag = fieldLine.left(2);
        // A "%" line is only ever added and never replaces anything.
        if (tag.startsWith(u'%'))
            return;
        QList<qsizetype> matching = withTag(tag);
        if (matching.isEmpty())
            return;
        // Any action other than the first and last ones replaces every matching line.
        if (action == FieldAction::ReplaceFirst)
            matching = {matching.first()};
        else if (action == FieldAction::ReplaceLast)
            matching = {matching.last()};
        for (qsizetype i : matching)
            m_lines[i] = fieldLine;
    }

private:
    QList<qsizetype> withTag(const QString &tag) const
    {
        QList<qsizetype> found;
        for (qsizetype i = 0; i < m_lines.size(); ++i) {
            const bool isTuneText = m_kinds[i] != AbcLineKind::Text && m_kinds[i] != AbcLineKind::Block;
            if (isTuneText && startsWithTag(m_lines[i], tag))
                found.append(i);
        }
        return found;
    }

    qsizetype firstWithTag(const QString &tag) const
    {
        const QList<qsizetype> found = withTag(tag);
        return found.isEmpty() ? -1 : found.first();
    }

    QStringList m_lines;
    QList<AbcLineKind> m_kinds;
};

QString changedTune(const QString &tuneText, const QString &fieldLine, FieldAction action)
{
    TuneFields tune(tuneText);
    if (action == FieldAction::Add)
        tune.add(fieldLine);
    else
        tune.replace(fieldLine, action);
    return tune.text();
}

} // namespace

QString fieldLineOf(const QString &typed)
{
    return trimSpaces(typed);
}

bool isValidFieldTag(const QString &fieldLine, FieldAction action)
{
    const QString tag = fieldLine.left(2);
    // Lines shorter than two characters give a one-character or empty tag: an empty tag is
    // rejected, and a lone character passes only if it is "%" or ":".
    if (tag.isEmpty())
        return false;
    // "X:" cannot be added, in either case; a valid tag starts with "%" or has ":" as its second
    // character, so "T:Title" and "%%x" pass.
    if (action == FieldAction::Add && tag.compare(u"X:", Qt::CaseInsensitive) == 0)
        return false;
    return tag.startsWith(u'%') || tag.endsWith(u':');
}

QString applyFieldAction(const QString &header, const QList<FieldActionTune> &tunes,
                         const FieldActionRequest &request)
{
    const QString fieldLine = fieldLineOf(request.fieldLine);
    const QString from = rangeMarker(request.fromNumber);
    const QString to = rangeMarker(request.toNumber);
    // The result is the header and then each tune, every one followed by CRLF.
    QString text = header + kLineEnd;
    bool inRange = false;
    for (const FieldActionTune &tune : tunes) {
        // The range opens at the first caption that contains the from marker, or at once when the
        // from box is empty; a later match opens it again after it has closed.
        if (from.isEmpty() || tune.caption.contains(from, Qt::CaseInsensitive))
            inRange = true;
        if (!inRange) {
            text += tune.text + kLineEnd;
            continue;
        }
        text += changedTune(tune.text, fieldLine, request.action) + kLineEnd;
        // The tune whose caption holds the to marker is still changed and only closes the range
        // for the tunes after it.
        if (!to.isEmpty() && tune.caption.contains(to, Qt::CaseInsensitive))
            inRange = false;
    }
    return text;
}
