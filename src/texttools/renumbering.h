#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

// The start number typed in txt_reindex: its leading number rounded to the
// nearest whole number, halves to the even one; 0 when it has none, which
// keeps bt_reindex disabled.
qint64 reindexStart(const QString &typed);

// The reference numbers start, start + 1… for tuneCount tunes. Reference
// numbers are 16-bit: a run that would go past -32768…32767 fails whole,
// so that no caption is changed.
Result<QList<int>> reindexNumbers(qint64 start, int tuneCount);
