/*
 * Reads the trash limit from the settings and trims the trash node of the library tree down to it.
 */
#include "mainwindow/trashtrim.h"

#include "app/inifile.h"
#include "library/library.h"

#include <QString>

namespace {
constexpr int kDefaultTrashMax = 50;
} // namespace

int trashMaximum(const IniFile &settings)
{
    bool isNumber = false;
    const int maximum = settings.getValue(QStringLiteral("General"), QStringLiteral("TrashMax"))
                            .trimmed()
                            .toInt(&isNumber);
    // A value of "0", "-3", "abc" or empty falls back to 50; surrounding spaces are allowed.
    return isNumber && maximum >= 1 ? maximum : kDefaultTrashMax;
}

int trimTrash(Library &library, int maximum)
{
    NodeStore &store = library.store();
    // Without the trash node there is nothing to trim and 0 is returned.
    LibraryNode *tunes = store.node(QStringLiteral("_file0_bdyFile"));
    if (!tunes)
        return 0;
    int removed = 0;
    // Removes the first child each time until the count is at most maximum. For example, 53 tunes
    // with a maximum of 50 removes 3.
    while (tunes->childCount() > maximum) {
        store.remove(tunes->firstChild());
        ++removed;
    }
    // The file's tune count is recounted only when something was removed.
    if (removed > 0)
        library.CompterTunesDansFichier(QStringLiteral("_file0"));
    return removed;
}
