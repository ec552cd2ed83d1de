/*
 * Builds one ABC text for a group by walking it with GroupWalk and appending each readable file's
 * renumbered part to one buffer. lastNumber is shared by every file through the lambda, so the
 * numbering runs on from one file to the next.
 */
#include "search/groupmerge.h"

#include "app/general.h"
#include "app/strbuild.h"
#include "app/trimspaces.h"
#include "core/textlines.h"
#include "platform/textfile.h"
#include "search/groupwalk.h"

namespace GroupMerge {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kRefField = QStringLiteral("X:");
} // namespace

QString filePart(const QString &fileText, int &lastNumber)
{
    const qsizetype firstTune = fileText.indexOf(kRefField);
    if (firstTune < 0)
        return {};
    // Example: with lastNumber 2, a file whose tunes start with "X:1" and "X:7" gets "X:3" and
    // "X:4", and lastNumber ends at 4.
    QStringList lines = splitLines(trimSpaces(fileText.mid(firstTune)));
    for (QString &line : lines) {
        if (withoutOuterSpaces(line).startsWith(kRefField))
            line = kRefField + QString::number(++lastNumber);
    }
    // The leading CR LF parts this file's text from whatever the buffer already holds.
    return kCrLf + lines.join(kCrLf);
}

QString text(const QString &groupName, bool withHeader, const GroupReports &reports)
{
    StrBuild merged;
    if (withHeader) {
        merged.Append(QStringLiteral("%abc") + kCrLf);
        merged.Append(QStringLiteral("%%abc-alias ") + groupName + kCrLf);
        merged.Append(gCreatorLine + kCrLf);
    }
    int lastNumber = 0;
    // A read failure returns a Failure, which GroupWalk reports and which ends the walk of that
    // group's level.
    const auto addFile = [&merged, &lastNumber](const QString &path) -> Status {
        const Result<DecodedText> file = readTextFile(path);
        if (!file)
            return Failure{file.error()};
        merged.Append(filePart(file->text, lastNumber));
        return {};
    };
    GroupWalk::walk(groupName, addFile, reports);
    merged.Append(kCrLf);
    return merged.Value();
}

} // namespace GroupMerge
