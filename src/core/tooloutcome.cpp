/*
 * Decodes UTF-8, turns CR LF into LF, splits at LF and keeps at most lineCount lines; empty output
 * gives an empty text.
 */
#include "core/tooloutcome.h"

#include <QStringList>

QString firstOutputLines(const QByteArray &output, int lineCount)
{
    QString text = QString::fromUtf8(output);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines.mid(0, lineCount).join(u'\n');
}
