#pragma once

// The lines that comment and uncomment work on, counted from 0.
struct LineSpan
{
    int first = 0;
    int last = 0;

    friend bool operator==(const LineSpan &, const LineSpan &) = default;
};

// From the line of the selection start to the line of the last selected
// character, so a selection ending just after a line break leaves the next
// line alone and a caret works on its own line. lineOf gives the line of a
// CR LF position.
template<typename LineOf>
LineSpan commentLineSpan(int selStart, int selLength, LineOf lineOf)
{
    const int first = lineOf(selStart);
    const int last = selStart == 0 && selLength == 0 ? 0 : lineOf(selStart + selLength - 1);
    return {first, last < first ? first : last};
}
