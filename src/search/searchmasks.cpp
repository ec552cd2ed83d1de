/*
 * Saves and loads search masks as line-based text. fileText writes the melody, the 33 rows, the
 * two check states and the free text in a fixed order. readInto reads them back in that same
 * order, so the two must change together.
 */
#include "search/searchmasks.h"

#include "app/general.h"
#include "core/textlines.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "search/searchcriteria.h"

namespace SearchMasks {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QStringList linesOf(const QString &text)
{
    QStringList lines = splitLines(text);
    // This drops the empty item left by the final line end.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

Result<int> checkState(const QString &line)
{
    // The line is read as a number and rounded half to even: "2.5" gives 2 and passes, while "-1"
    // and "3" fail.
    const qint64 state = roundHalfEven(Val(line));
    if (state < 0 || state > 2)
        return Failure{QStringLiteral("Invalid check-box value: %1").arg(line)};
    return int(state);
}

} // namespace

QString folder()
{
    return gDirUser + QStringLiteral("/user/msk");
}

QString fileText(const SearchMask &mask)
{
    QStringList lines{mask.melody};
    for (int row = 0; row < kSearchRowCount; ++row)
        lines.append(mask.fields.value(row));
    // The leading blank makes the check lines " 0" or " 1", as the format expects.
    lines << u' ' + QString::number(mask.ignoreCase) << u' ' + QString::number(mask.invert) << mask.anywhere;
    return lines.join(kCrLf) + kCrLf;
}

Status readInto(const QString &path, SearchMask &mask)
{
    const Result<DecodedText> file = readTextFile(path);
    if (!file)
        return Failure{file.error()};
    const QStringList lines = linesOf(file->text);
    if (lines.isEmpty())
        return Failure{QStringLiteral("Input past end of file: %1").arg(path)};
    qsizetype next = 0;
    mask.melody = lines[next++];
    // fields is padded to 33 entries first, so a short list in mask can be indexed by row.
    while (mask.fields.size() < kSearchRowCount)
        mask.fields.append(QString());
    // The loop stops at the file's end, so the rows past it keep what mask already held.
    for (int row = 0; row < kSearchRowCount && next < lines.size(); ++row)
        mask.fields[row] = lines[next++];
    for (int *box : {&mask.ignoreCase, &mask.invert}) {
        // A missing check line counts as state 0, not as an error.
        const Result<int> state = next < lines.size() ? checkState(lines[next++]) : Result<int>(0);
        if (!state)
            return Failure{state.error()};
        *box = *state;
    }
    mask.anywhere = next < lines.size() ? lines[next] : QString();
    return {};
}

} // namespace SearchMasks
