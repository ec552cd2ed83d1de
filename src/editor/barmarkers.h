#pragma once

#include <QString>
#include <QStringView>

// Bar-number markers: "%%|" and the number of the bar that follows, up to
// the end of the line, anywhere in a line.

// The bars in a text by a plain text rule: every music line (and every empty
// line) ends a bar, bar lines inside it separate bars, colons and doubled
// bar lines are dropped first. Field lines ("X:" and any line whose second
// character is a colon) and lines starting with "%" count nothing, except
// lines starting with "|:"; a marker inside a music line ends its music.
int countBars(QStringView text);

// The text with every marker rewritten to "%%|" and 1 + the bars written
// before its "%%|"; whatever followed "%%|" on the marker's line is replaced.
QString renumberBarMarkers(const QString &text);

// What Alt+M inserts in place of a selection ending at selectionEnd: an
// empty marker, on a line of its own when text follows on that line, since
// renumbering replaces everything after "%%|" up to the line end.
QString barMarkerInsertion(const QString &text, int selectionEnd);
