#include "editor/referencepane.h"

void opt_abc_Click(int) {}
