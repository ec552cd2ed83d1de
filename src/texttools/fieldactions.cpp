#include "texttools/fieldactions.h"

#include "app/trimspaces.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// "[3]" for "3"; empty for an empty box.
QString rangeMarker(const QString &number)
{
    const QString trimmed = trimSpaces(number);
    return trimmed.isEmpty() ? QString() : u'[' + trimmed + u']';
}

bool startsWithTag(const QString &line, const QString &tag)
{
    return line.left(2).compare(tag, Qt::CaseInsensitive) == 0;
}

void addLine(QStringList &lines, const QString &fieldLine)
{
    qsizetype after = 0;
    const auto title = std::find_if(lines.cbegin(), lines.cend(),
                                    [](const QString &line) { return startsWithTag(line, QStringLiteral("T:")); });
    if (title != lines.cend()) {
        after = title - lines.cbegin();
    } else {
        const auto reference = std::find_if(lines.cbegin(), lines.cend(),
                                            [](const QString &line) { return line.startsWith(u"X:"); });
        after = reference != lines.cend() ? reference - lines.cbegin() : 0;
    }
    lines.insert(after + 1, fieldLine);
}

void replaceLines(QStringList &lines, const QString &fieldLine, FieldAction action)
{
    const QString tag = fieldLine.left(2);
    if (tag.startsWith(u'%'))
        return;
    QList<qsizetype> matching;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (startsWithTag(lines[i], tag))
            matching.append(i);
    }
    if (matching.isEmpty())
        return;
    if (action == FieldAction::ReplaceFirst)
        matching = {matching.first()};
    else if (action == FieldAction::ReplaceLast)
        matching = {matching.last()};
    for (qsizetype i : matching)
        lines[i] = fieldLine;
}

QString changedTune(const QString &tuneText, const QString &fieldLine, FieldAction action)
{
    QStringList lines = tuneText.split(kLineEnd);
    if (action == FieldAction::Add)
        addLine(lines, fieldLine);
    else
        replaceLines(lines, fieldLine, action);
    return lines.join(kLineEnd);
}

} // namespace

QString fieldLineOf(const QString &typed)
{
    return trimSpaces(typed);
}

bool isValidFieldTag(const QString &fieldLine, FieldAction action)
{
    const QString tag = fieldLine.left(2);
    if (tag.isEmpty())
        return false;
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
    QString text = header + kLineEnd;
    bool inRange = false;
    for (const FieldActionTune &tune : tunes) {
        if (from.isEmpty() || tune.caption.contains(from, Qt::CaseInsensitive))
            inRange = true;
        if (!inRange) {
            text += tune.text + kLineEnd;
            continue;
        }
        text += changedTune(tune.text, fieldLine, request.action) + kLineEnd;
        if (!to.isEmpty() && tune.caption.contains(to, Qt::CaseInsensitive))
            inRange = false;
    }
    return text;
}
