#pragma once

#include <QString>

// What editing asks of saving: the modified mark and saving the current
// file. The main window gives its saving controller.
class FileSaving
{
public:
    virtual ~FileSaving() = default;

    // Marks the file modified: its image and the save commands.
    virtual void SetFlagModifFile(const QString &kFile) = 0;
    // Saves the file as the Save command does; false when it was not saved.
    virtual bool FichierEnregistrer(const QString &kFile) = 0;
};
