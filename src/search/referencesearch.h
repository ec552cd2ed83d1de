#pragma once

#include <QString>

class QTextEdit;

// Finds the text in the reference pane after its selection, then from the
// start, and selects the match (bt_findInRefs_Click).
void findInReferencePane(QTextEdit &pane, const QString &searched);
