#pragma once

#include <QString>
#include <QUrl>

// The help: HTML pages in <resources>/help/<English|Francais>/, one page or
// anchor per context id that the program's panes and menus use.

// The help folder of an interface language: French for "Francais", else English.
QString helpFolderOf(const QString &language);

// The page (with its anchor) of a context id; an id without a topic, and 0,
// give the contents page.
QUrl helpTopicUrl(int contextId, const QString &language);

// True when the context id has a page of its own (0 is the contents page).
bool hasHelpTopic(int contextId);

// Opens the topic of a context id in the current language (gLangue).
bool openHelpTopic(int contextId = 0);
