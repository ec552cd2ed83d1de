#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class AbcEditor;

// Tune templates: pieces of ABC text kept for reuse, one file a template,
// <gDirUser>/user/tmpl/<name>.txt.
namespace TuneTemplates {

QString folder();
QString fileOf(const QString &name);
// Every file of the folder, each name cut before its last ".", sorted.
QStringList names();

// Saves the editor text, spaces at both ends removed, as a template under a
// name the user types; the proposal is the first free "Template<n>". Gives
// the saved name; nothing when the user cancels or the name is refused or
// taken by a file of any extension (each said through the prompter).
std::optional<QString> saveFromEditor(const QString &editorText);

// Asks whether the template replaces the editor text or goes in at the
// caret (its lines with spaces at both ends of the whole removed), then
// does it; Cancel does nothing. A template that cannot be read is reported
// ("Context: OpenTemplate") and the text stays as it was.
void useInEditor(AbcEditor &editor, const QString &name);

} // namespace TuneTemplates
