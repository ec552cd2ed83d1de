#pragma once

#include <QString>

// The Ghostscript library the program loads, as the tools page shows it:
// "Ghostscript 10.00.0"; "Ghostscript" alone when it cannot be loaded.
QString ghostscriptTitle();

// The font map of the installed Ghostscript (Resource/Init/Fontmap.GS of
// its share folder); empty when none is found.
QString ghostscriptFontMap(const QString &shareFolder = QStringLiteral("/usr/share/ghostscript"));
