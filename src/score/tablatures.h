#pragma once

class QComboBox;

// Refills the tablature list from the format file gFmtFile (see
// readTablatureList) and makes its empty-score picture gBlankScore, or the
// program's own when it names none that exists. When gFmtFile cannot be
// read, changes nothing. The caller renders the score again.
void ReadTabsFromFmt(QComboBox *list);
