#pragma once

class QComboBox;

// Refills the tablature list from the format file gFmtFile. Filled by the
// tablature issue.
void ReadTabsFromFmt(QComboBox *list);
