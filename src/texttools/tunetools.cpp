#include "texttools/tunetools.h"

// The tools window fills this in; until then the popup's item does nothing.
void showTuneTools(QWidget *, const QString &) {}
