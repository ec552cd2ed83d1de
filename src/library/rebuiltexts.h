#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

struct LibraryNode;

// The texts rebuilt from nodes, in the stored form (what is saved: include
// lines, no derived lines) or the resolved form (what tools read: the
// included lines in place of the include lines). Each line ends in CR LF.
namespace RebuiltTexts {

enum class Form { Stored, Resolved };

inline Form formOf(bool getVirtualHdr)
{
    return getVirtualHdr ? Form::Resolved : Form::Stored;
}

// The lines of leftOut are not written. The empty line that ends a tune
// comes back before the first written line of the free text after it.
void appendGroup(QString &out, const LibraryNode *group, Form form,
                 const QList<const LibraryNode *> &leftOut = {});
// "X:" and the tune's value (or number when it is 1 or more), then its
// header and body lines but those of leftOut; fails for a caption without "]".
Status appendTune(QString &out, const LibraryNode &tune, Form form, int number,
                  const QList<const LibraryNode *> &leftOut = {});

} // namespace RebuiltTexts
