#pragma once

#include <QString>

class Library;

// Duplicate reference numbers: the tunes of one file whose X: number (the
// "[n]" that starts their caption, compared without regard to case) is
// shared by another tune of that file get the duplicate mark, a pink
// background.
class DuplicateNumbers
{
public:
    explicit DuplicateNumbers(Library &library);
    ~DuplicateNumbers();

    // Clears the file's duplicate marks, then marks the tunes that share a
    // number, in one pass; gives how many were marked. Does nothing, giving
    // 0, for a key that names no file and, unless flagImpose, while the
    // option [General] showdoublons is off.
    int ShowDoublonsX(const QString &kFile, bool flagImpose);

private:
    Library &m_library;
};

// The main window's duplicate marking; null while there is none. One
// registered here takes itself off when it is destroyed.
DuplicateNumbers *mainDuplicateNumbers();
void setMainDuplicateNumbers(DuplicateNumbers *marker);

// Marks the tunes of file kFile that share an X: number, when that option is
// on, or always with flagImpose; returns how many were marked.
int ShowDoublonsX(const QString &kFile, bool flagImpose);
