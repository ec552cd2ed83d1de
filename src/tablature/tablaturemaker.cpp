#include "tablature/tablaturemaker.h"

// The tablature maker fills this in.
void showTablatureMaker() {}
