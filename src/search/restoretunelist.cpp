/*
 * Restores the tune list: it decodes the saved entries, maps them to the keys of open tunes, and
 * appends one entry for each key with that tune's caption from the library.
 */
#include "search/restoretunelist.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "search/savedtunelist.h"
#include "search/tunelistitems.h"

#include <QTreeWidget>

void RestoreTuneList(const Library &library, QTreeWidget &lst_set)
{
    // Without a settings file nothing is restored, and lst_set is left as it is.
    if (!gIni)
        return;
    const QString contents = gIni->getValue(QStringLiteral("TempList"), QStringLiteral("contents"));
    QList<TuneListEntry> entries;
    for (const QString &key : tuneKeysOf(library, decodeSavedTunes(contents))) {
        if (const LibraryNode *tune = library.store().node(key))
            entries.append({key, tune->text});
    }
    appendTuneListItems(lst_set, entries);
}
