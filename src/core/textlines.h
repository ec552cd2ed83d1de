#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Lines of text end at CR LF, LF or CR; an LF followed by a CR ends two lines.

// The lines without their ends; the text after the last line end is the
// last line, empty when the text ends with a line end. The views point
// into text.
QList<QStringView> lineViews(QStringView text);
QStringList splitLines(QStringView text);

// Every CR LF, lone LF and lone CR becomes one CR LF.
QString withCrLfLineEnds(QStringView text);
