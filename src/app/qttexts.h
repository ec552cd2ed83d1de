#pragma once

#include <QString>

// Qt's own texts (the buttons of questions and input boxes, the file
// dialogs) follow the interface language: French for exactly "Francais",
// Qt's English for every other name, and when Qt's French texts are not
// installed.
void useQtTextsFor(const QString &language);
