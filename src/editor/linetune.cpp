/*
 * Builds the small tunes the score view and player get from one line or a selection: caretLineText
 * cuts the line holding the caret out of a CR LF text, and musicAsTune puts that music after "X:1"
 * and the header lines.
 */
#include "editor/linetune.h"

namespace {
const QString kLineEnd = QStringLiteral("\r\n");
}

QString caretLineText(const QString &text, int caret)
{
    // Example: in "ab\r\ncd", caret 4 gives p 4; the CR LF at 2 ends at 4, so start is 4, no later
    // CR LF is found, and the result is "cd".
    const qsizetype p = std::max(caret, 1);
    // The last CR LF wholly within the first p characters ends the line before.
    const qsizetype previousEnd = p >= 2 ? text.lastIndexOf(kLineEnd, p - 2) : -1;
    const qsizetype start = previousEnd < 0 ? 0 : previousEnd + kLineEnd.size();
    qsizetype end = text.indexOf(kLineEnd, p - 1);
    if (end < 0)
        end = text.size();
    return text.mid(start, std::max<qsizetype>(end - start, 0));
}

QString musicAsTune(const QStringList &headerLines, const QString &music)
{
    QString tune = QStringLiteral("X:1") + kLineEnd;
    for (const QString &line : headerLines)
        tune += line + kLineEnd;
    return tune + music + kLineEnd;
}
