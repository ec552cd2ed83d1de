#pragma once

#include <QString>

class QPlainTextEdit;

// Finds the text in the reference pane after its selection, then from the
// start, and selects the match (bt_findInRefs_Click).
void findInReferencePane(QPlainTextEdit &pane, const QString &searched);
