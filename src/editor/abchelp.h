#pragma once

#include <QUrl>

// The page of an ABC help topic, by its context id, in the help language
// that LoadLang chose. An empty URL for an id without a page.
QUrl abcHelpUrl(int contextId);

// Opens the topic's page in the desktop's viewer; nothing for an id without one.
void openAbcHelp(int contextId);
