#pragma once

#include <QString>
#include <QStringList>

// The abcm2ps arguments of the score pane, in this order: the working ABC
// file, the tablature option, the font option, the user's options (ending
// with -O by default), the PostScript file. The three option texts are split
// into arguments, double quotes grouping a path with blanks.
QStringList scoreAbcm2psArguments(const QString &abcPath, const QString &tablatureOption,
                                  const QString &fontOption, const QString &userOptions,
                                  const QString &postScriptPath);

// The folder abcm2ps runs in for a text taken from the tune file at
// tuneFilePath: the file's own, so that the paths the text gives relative to
// it (%%EPS pictures, format and include files) resolve as beside the file.
// The work folder for a text of no saved file (an empty path, "<new>") or
// of a file whose folder is gone. The working files keep their own folder:
// they are always named by full paths.
QString abcm2psFolder(const QString &tuneFilePath, const QString &workFolder);

// The option text that adds item `index` of a tablature list of `itemCount`
// items (item 0: none, an empty text): the format file, then -T<index>
// unless the list holds that one tablature alone.
QString tablatureOption(const QString &formatFile, int index, int itemCount);

// The option text that gives abcm2ps fonts with Cyrillic glyphs; a blank
// when off. The path stands alone inside its quotes, so abcm2ps finds it.
QString cyrillicFontOption(bool on);
