#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// The tune template files of <gDirUser>/user/tmpl, one "<name>.txt" a
// template. Renaming and deleting the default template ([General]
// ModeleDef) update that setting at once, so it never names a missing file.
namespace TemplateFolder {

// The names in the order of the folder listing, each cut before its last ".".
QStringList names();
// The template's text, CR LF line ends.
Result<QString> read(const QString &name);
// Writes the text (any line ends) with CR LF line ends. A name that cannot
// be a file of the folder is refused.
Status write(const QString &name, const QString &text);
// Writes the text as "Template<n>", the first n free; gives that name.
Result<QString> create(const QString &text);
// Refused, with every file left as it was, for a name that cannot be a
// file, or that another template has.
Status rename(const QString &name, const QString &newName);
// Deletes the file; a failure is not reported.
Status remove(const QString &name);
// True when a template file of that name exists.
bool exists(const QString &name);

} // namespace TemplateFolder
