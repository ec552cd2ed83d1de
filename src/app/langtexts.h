#pragma once

#include <QString>

// The text of a key in the current language file lang/<gLangue>.txt, or the
// default when the file, the section or the key is missing.
QString GetLangString(const QString &section, const QString &key, const QString &defaultText = {});
