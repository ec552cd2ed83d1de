#include "app/trimspaces.h"

namespace {
const QChar kSpace = u' ';
} // namespace

QStringView withoutLeadingSpaces(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start] == kSpace)
        ++start;
    return text.mid(start);
}

QStringView withoutTrailingSpaces(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == kSpace)
        --end;
    return text.left(end);
}

QStringView withoutOuterSpaces(QStringView text)
{
    return withoutTrailingSpaces(withoutLeadingSpaces(text));
}

bool isBlank(QChar c)
{
    return c == kSpace || c == u'\t';
}

QStringView withoutOuterBlanks(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start);
}

QString trimSpaces(QStringView text)
{
    return withoutOuterSpaces(text).toString();
}

QString trimSpaces(const QString &text)
{
    if (!text.startsWith(kSpace) && !text.endsWith(kSpace))
        return text;
    return trimSpaces(QStringView(text));
}
