#pragma once

#include <QString>

struct TextSpan
{
    int start = 0;
    int length = 0;

    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// The word at the caret that F3 expands: from the delimiter before the caret
// to the one after it, both left out. Delimiters are the blank, | , ; : . ?
// ! [ ( { and line ends; a tab, ] ) } and a double quote belong to the word.
// Between two delimiters the word is empty.
TextSpan autoTextWordAt(const QString &text, int caret);

// The code of a selection: the selected text without blanks at either end.
QString autoTextCodeOfSelection(const QString &selectedText);
