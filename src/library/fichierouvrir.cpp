/*
 * Gives back an empty node key for any arguments, leaving the library untouched.
 */
#include "library/fichierouvrir.h"

QString FichierOuvrir(const QString &, bool, bool, bool)
{
    return {};
}
