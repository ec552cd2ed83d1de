#pragma once

#include <QString>
#include <QStringList>

// The text of a key in a section of the current language file,
// <resource folder>/lang/<gLangue>.txt, or defaultText when the file, the
// section or the key is missing. Names match in any case; a key present with
// an empty text gives "". A new gLangue or a changed file takes effect at the
// next call.
QString GetLangString(const QString &section, const QString &key, const QString &defaultText = {});

// The General MIDI instrument names of programs 0 to 127 (GM <gm0> to <gm127>).
QStringList instrumentNames();
