#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// The interface languages: the base names of the "*.txt" files of the
// resource folder's lang folder, in name order.
QStringList availableLanguages();

// The language to go on with when the chooser was closed without a choice and
// the current language names no file: English, else the first language, else
// the empty text.
QString fallbackLanguage(const QStringList &available);

// abcm2ps's option for the language's fonts, one blank before and after:
// the Cyrillic font file for Russian, a single blank for every other language.
QString abcm2psLanguageOption(const QString &language);

// Makes the language the interface language: gLangue and gLocAbcm2ps for this
// run, [General] lang and [Tools] Loc2ps for the next. A failure names the
// settings file; the run keeps the language all the same.
Status storeLanguageChoice(const QString &language);
