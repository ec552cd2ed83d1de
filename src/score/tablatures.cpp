/*
 * Refills a combo box with the format file's tablatures and loads gBlankScore from the file's
 * picture or, failing that, the program's bundled "img/blank_std.png".
 */
#include "score/tablatures.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "score/tablaturelist.h"

#include <QComboBox>

void ReadTabsFromFmt(QComboBox *list)
{
    const std::optional<TablatureList> tablatures = readTablatureList(gFmtFile, resourceFolder());
    if (!tablatures)
        return;
    list->clear();
    list->addItems(tablatures->items);
    const QString picture = tablatures->blankScorePicture.isEmpty()
        ? resourcePath(QStringLiteral("img/blank_std.png"))
        : tablatures->blankScorePicture;
    gBlankScore = QImage(picture);
}
