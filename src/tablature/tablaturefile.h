#pragma once

#include "tablature/tablaturedefinition.h"

#include <QString>
#include <QStringList>

#include <optional>

// The placeholders a tablature template must hold, in the order they are
// replaced.
const QStringList &tablaturePlaceholders();
// The placeholders the template lacks; empty when it can be used.
QStringList missingPlaceholders(const QString &templateText);

// The text of the definition file made from the template: every placeholder
// replaced, in order, lines joined by CR LF. `programFolder` in the picture
// path is written as "{app}". The caller adds the final CR LF.
QString WriteTablatureFile(const TablatureDefinition &definition, const QString &templateText,
                           const QString &programFolder);

// The definition held by a file's text (any line ends). Nothing when the
// text is no definition file or cannot be applied: no "%fidcx-begin" or
// "%nbholes=", a block without its end marker, a key outside the 36, or
// more than eight pitches. Codes beyond the grid's cells are dropped.
std::optional<TablatureDefinition> ReadTablatureFile(const QString &fileText);
