#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// What the search panel asks for: a melody fragment, a free text and a value
// for each of the 33 field rows, turned into one regular expression whose
// alternatives each match a whole line. Nothing the user types is escaped:
// a character class or an alternation keeps its meaning.

constexpr int kSearchRowCount = 33;

// The line start that field row `row` looks for: "%", "A:" … "Z:", "m:",
// "r:", "s:", "u:", "w:", "%%MIDI".
QString searchRowPrefix(int row);

struct SearchCriteria
{
    QString melody;        // txt_mus, as typed
    QString anywhere;      // txt_anywhere
    QStringList fields;    // txt_Chp(0) … txt_Chp(32); missing rows are empty
    bool startOnly = false;
};

struct SearchPattern
{
    QString pattern;     // empty when nothing is asked
    int criteria = 0;    // a tune passes when at least this many lines match
    QString summary;     // one CR LF line per criterion, for the message boxes
};

SearchPattern searchPattern(const SearchCriteria &criteria);

// A box's text as a pattern: trimmed, "*" any text, "?" any one character
// or none.
QString wildcardPattern(const QString &box);

// The melody box's text as a pattern: blanks dropped, each note outside
// "[…]" followed by noteGap, "?" any one character or none.
QString melodyPattern(const QString &melody, QStringView noteGap);
