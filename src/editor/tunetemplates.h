#pragma once

#include <QString>

#include <optional>

class AbcEditor;

// Saving the editor's text as a tune template, and using one in the editor.
namespace TuneTemplates {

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
