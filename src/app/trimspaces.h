#pragma once

#include <QString>
#include <QStringView>

// Trimming means spaces only: tabs stay.

// The text without spaces at either end.
QStringView withoutOuterSpaces(QStringView text);
QString trimSpaces(QStringView text);
// The same, sharing the text's data when there is nothing to trim.
QString trimSpaces(const QString &text);
// The text without spaces at its start, or at its end.
QStringView withoutLeadingSpaces(QStringView text);
QStringView withoutTrailingSpaces(QStringView text);

// Blanks are spaces and tabs, as abcm2ps and abc2midi read them between the
// signs of a line.
bool isBlank(QChar c);
// The text without blanks at either end; empty for a line of blanks.
QStringView withoutOuterBlanks(QStringView text);
// The text without blanks at its start.
QStringView withoutLeadingBlanks(QStringView text);
// The text up to its first blank.
QStringView firstWordOf(QStringView text);
