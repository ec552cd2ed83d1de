#include "score/tablatures.h"

void ReadTabsFromFmt(QComboBox *) {}
