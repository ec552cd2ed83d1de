#pragma once

#include <QByteArray>
#include <QStringList>

// Loading the fonts takes a good part of a page's time in a fresh
// interpreter. The fonts a PostScript file sets up (abcm2ps makes each text
// font with "/<name>-utf8/<name> mkfont") are those the next page will most
// likely need again, so a prepared interpreter can load them ahead.

// The font names set up with mkfont or findfont, each once, in order; only
// names of letters, digits and "-", "_" and ".".
QStringList fontsSetUpIn(const QByteArray &postScript);

// PostScript that loads each font, ignoring fonts that cannot be found.
QByteArray fontLoadingProgram(const QStringList &fonts);
