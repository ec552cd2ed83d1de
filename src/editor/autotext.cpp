/*
 * Defines Lire_insAuto with an empty body; a call has no effect.
 */
#include "editor/autotext.h"

void Lire_insAuto() {}
