/*
 * Holds two groups of trims on QStringView: the Spaces functions cut U+0020 only, and the Blanks
 * ones cut spaces and tabs. Each returns a view into the caller's text, which must outlive it;
 * only trimSpaces makes a QString.
 */
#include "app/trimspaces.h"

#include <algorithm>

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

QStringView withoutLeadingBlanks(QStringView text)
{
    // For an all-blank text find_if_not returns end(), so the slice is empty.
    return text.sliced(std::find_if_not(text.begin(), text.end(), isBlank) - text.begin());
}

QStringView firstWordOf(QStringView text)
{
    // With no blank, find_if returns end() and the whole text is the word; "K:G major" gives
    // "K:G".
    return text.first(std::find_if(text.begin(), text.end(), isBlank) - text.begin());
}

QStringView withoutOuterBlanks(QStringView text)
{
    QStringView trimmed = withoutLeadingBlanks(text);
    while (!trimmed.isEmpty() && isBlank(trimmed.back()))
        trimmed.chop(1);
    return trimmed;
}

QString trimSpaces(QStringView text)
{
    return withoutOuterSpaces(text).toString();
}

QString trimSpaces(const QString &text)
{
    // Returning the QString itself shares its data: "a b" comes back unchanged, while " a" is
    // copied as "a".
    if (!text.startsWith(kSpace) && !text.endsWith(kSpace))
        return text;
    return trimSpaces(QStringView(text));
}
