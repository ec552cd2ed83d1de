/*
 * Reads and writes the favourites as text lines, one favourite a line with name and address joined
 * by ">"; read splits at the same separator that write joins with, so a written list reads back in
 * the same order.
 */
#include "publish/favouritesfile.h"

#include "core/textlines.h"
#include "platform/textfile.h"

#include <utility>

namespace {
const QChar kSeparator = u'>';
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

FavouritesFile::FavouritesFile(QString path) : m_path(std::move(path)) {}

QString FavouritesFile::pathIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("/user/fav");
}

QList<Favourite> FavouritesFile::read() const
{
    const Result<DecodedText> file = readTextFile(m_path);
    if (!file)
        return {};
    QList<Favourite> favourites;
    for (const QString &line : splitLines(file->text)) {
        const qsizetype separator = line.indexOf(kSeparator);
        if (separator >= 0)
            favourites.append({line.left(separator), line.mid(separator + 1)});
    }
    return favourites;
}

Status FavouritesFile::write(const QList<Favourite> &favourites) const
{
    QString text;
    for (const Favourite &favourite : favourites)
        text += favourite.name + kSeparator + favourite.address + kCrLf;
    return writeTextFile(m_path, text, TextEncoding::Utf8);
}

bool FavouritesFile::isAcceptableName(const QString &name)
{
    return !name.isEmpty() && !name.contains(kSeparator) && !name.contains(u'\r') && !name.contains(u'\n');
}
