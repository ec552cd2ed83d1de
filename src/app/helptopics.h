#pragma once

#include <QString>
#include <QUrl>

// The help: HTML pages in <resources>/help/<English|Francais>/, one page or
// anchor per context id that the program's panes and menus use.

// The help folder of a language name: "Francais" for exactly "Francais"
// (no other case, no blanks), "English" for every other name.
QString helpFolderOf(const QString &language);

// The language the help opens in for the rest of the run: the main window's
// LoadLang sets it from the language it is given; the English pages until then.
void setHelpLanguage(const QString &language);
const QString &helpLanguage();

// The page (with its anchor) of a context id; an id without a topic, and 0,
// give the contents page.
QUrl helpTopicUrl(int contextId, const QString &language);

// True when the context id has a page of its own (0 is the contents page).
bool hasHelpTopic(int contextId);

// Opens the topic of a context id in the help language.
bool openHelpTopic(int contextId = 0);
