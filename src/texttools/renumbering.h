#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

// The start number typed in txt_reindex: its leading number rounded to the
// nearest whole number, halves to the even one; 0 when it has none, which
// keeps bt_reindex disabled. It is read digit by digit, so that any 64-bit
// number comes back as typed; past that range it is the nearest limit. A
// number with an exponent ("1e3") is read through a double, as Val reads it.
qint64 reindexStart(const QString &typed);

// The reference numbers start, start + 1… for tuneCount tunes; none for no
// tune. Reference numbers are 16-bit: a run that would go past
// -32768…32767 fails whole, so that no caption is changed.
Result<QList<int>> reindexNumbers(qint64 start, int tuneCount);
