#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

// One web favourite: a name and the address as it was typed.
struct Favourite
{
    QString name;
    QString address;

    bool operator==(const Favourite &other) const = default;
};

// The favourites file user/fav of the data folder: one "name>address" a
// line, CR LF line ends, in the order the favourites were added.
class FavouritesFile
{
public:
    explicit FavouritesFile(QString path);

    static QString pathIn(const QString &dataFolder);

    // The favourites in file order, each line split at its first ">" (the
    // address may hold more). Blank lines and lines without ">", which the
    // program never writes, are skipped; a missing or unreadable file gives
    // none.
    QList<Favourite> read() const;
    // Writes the whole list anew through a temporary file: on failure the
    // old file stays. The failure text names the file and the reason.
    Status write(const QList<Favourite> &favourites) const;

    // A name the file can keep: not empty, no ">" (it would end the name
    // early), no line end.
    static bool isAcceptableName(const QString &name);

private:
    QString m_path;
};
