#pragma once

#include <QString>
#include <QStringList>

// The abcm2ps arguments of the score pane, in this order: the working ABC
// file, the tablature option, the font option, the user's option text split
// into arguments (it ends with -O by default), the PostScript file.
QStringList scoreAbcm2psArguments(const QString &abcPath, const QStringList &tablatureOption,
                                  const QStringList &fontOption, const QString &userOptions,
                                  const QString &postScriptPath);

// The option that adds item `index` of a tablature list of `itemCount` items
// (item 0: no tablature): the format file, then -T<index> unless the list
// holds that one tablature alone.
QStringList tablatureOption(const QString &formatFile, int index, int itemCount);

// The option that gives abcm2ps fonts with Cyrillic glyphs; empty when off.
QStringList cyrillicFontOption(bool on);
