#pragma once

#include "core/result.h"
#include "tablature/tablaturedefinition.h"

#include <QString>

#include <optional>

// How Save goes on. A template is kept from being overwritten by mistake:
// a plain click saves it under a new name, Ctrl asks before writing over it.
enum class SaveRoute {
    ChooseNewName,      // the save dialog with an empty name
    AskOverwrite,       // the overwrite question, then the current path
    ChooseName,         // the save dialog proposing "<instrument>.fmt"
    WriteToPath,        // straight to the current path
};

SaveRoute decideSave(bool isTemplate, bool ctrlHeld, const QString &path);

// The name the save dialog proposes for a route that asks for one.
QString proposedFileName(SaveRoute route, const TablatureDefinition &definition);

// Writes the definition made from the template file to `path`, replacing
// any file there only once the new one is complete. Fails, naming the
// reason, when the template cannot be read or lacks placeholders.
Status saveTablatureFile(const TablatureDefinition &definition, const QString &templatePath,
                         const QString &path, const QString &programFolder);

// What Open found: a definition, or nothing for a file that is no
// tablature definition file. Fails when the file cannot be read.
Result<std::optional<TablatureDefinition>> openTablatureFile(const QString &path);
