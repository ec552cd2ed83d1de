#pragma once

// Reads the AutoText table of the AutoText window. Filled by the AutoText
// issue.
void Lire_insAuto();
