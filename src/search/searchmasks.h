#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

// What a search mask keeps of the search panel: not the start-only switch
// nor the two option lists.
struct SearchMask
{
    QString melody;
    QStringList fields;    // the 33 field rows
    int ignoreCase = 0;    // check-box states: 0 unticked, 1 ticked, 2 greyed
    int invert = 0;
    QString anywhere;

    bool operator==(const SearchMask &other) const = default;
};

// Search masks: one file each in <gDirUser>/user/msk, named as the user
// named the mask, 37 lines: the melody, the 33 rows, the two check boxes
// (" 0" or " 1"), the free text.
namespace SearchMasks {

QString folder();
QString fileText(const SearchMask &mask);

// Reads the file's lines into mask in file order; a file that ends early
// leaves the rows after it as they are, both boxes unticked and the free
// text empty. Fails at an empty file or a check-box line that gives no
// state from 0 to 2; what was read before stays in mask.
Status readInto(const QString &path, SearchMask &mask);

} // namespace SearchMasks
