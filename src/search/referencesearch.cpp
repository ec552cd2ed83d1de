#include "search/referencesearch.h"

// The search subsystem fills this in; until then Enter in the box finds nothing.
void findInReferencePane(QPlainTextEdit &, const QString &) {}
