#pragma once

#include "library/filesaving.h"

#include <QStringList>

// Notes the files marked modified and saved; every save succeeds.
struct RecordingSaving : FileSaving
{
    QStringList modified;
    QStringList saved;

    void SetFlagModifFile(const QString &kFile) override { modified.append(kFile); }
    bool FichierEnregistrer(const QString &kFile) override
    {
        saved.append(kFile);
        return true;
    }
};
