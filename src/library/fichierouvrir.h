#pragma once

#include <QString>

// Opens a tune file into the library tree and returns its node key; with
// isPoubelle the file fills the trash node instead. Filled by the
// file-opening issue; until then it opens nothing and returns "".
QString FichierOuvrir(const QString &fich, bool isPoubelle, bool shuntAskAlias, bool isReadOnly);
