#pragma once

#include <QString>

// The language texts of the library's captions and questions, fetched
// together when a build starts.
struct LibraryTexts
{
    QString fileHeader;
    QString fileBody;
    QString tuneHeader;
    QString tuneBody;
    QString withoutTitle;
    QString trashbox;
    QString trashboxHeader;
    QString contents;
    QString tunes;
    QString tune;
    QString empty;
    QString file;
    QString files;
    QString chooseAlias;
    QString aliasFile;
    QString defaultAlias;
    QString lackingX;

    static LibraryTexts load();
};
