/*
 * Finds the word around a caret for AutoText, and trims a selection into an AutoText code.
 */
#include "editor/autotextcode.h"

#include "app/trimspaces.h"

namespace {

bool isDelimiter(QChar c)
{
    return QStringView(u" |,;:.?![({\r\n").contains(c);
}

} // namespace

TextSpan autoTextWordAt(const QString &text, int caret)
{
    int start = std::clamp(caret, 0, int(text.size()));
    int end = start;
    // In "G:ab,cd" with caret 4, the scan back stops at ":" and the scan forward stops at ",",
    // giving {2, 2}, which is "ab".
    while (start > 0 && !isDelimiter(text.at(start - 1)))
        --start;
    while (end < text.size() && !isDelimiter(text.at(end)))
        ++end;
    return {start, end - start};
}

QString autoTextCodeOfSelection(const QString &selectedText)
{
    return trimSpaces(selectedText);
}
