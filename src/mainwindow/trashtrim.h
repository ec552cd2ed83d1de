#pragma once

class IniFile;
class Library;

// [General] TrashMax, the most tunes the trash keeps: a whole number of at
// least 1; any other value counts as 50.
int trashMaximum(const IniFile &settings);

// Removes the oldest tunes of the trash (its first ones) while it holds more
// than maximum; the number removed.
int trimTrash(Library &library, int maximum);
