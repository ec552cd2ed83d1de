#include "editor/autotextcode.h"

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
    while (start > 0 && !isDelimiter(text.at(start - 1)))
        --start;
    while (end < text.size() && !isDelimiter(text.at(end)))
        ++end;
    return {start, end - start};
}

QString autoTextCodeOfSelection(const QString &selectedText)
{
    qsizetype start = 0;
    qsizetype end = selectedText.size();
    while (start < end && selectedText.at(start) == u' ')
        ++start;
    while (end > start && selectedText.at(end - 1) == u' ')
        --end;
    return selectedText.mid(start, end - start);
}
