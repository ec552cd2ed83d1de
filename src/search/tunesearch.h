#pragma once

#include <QStringList>

class Library;
class RegExp;

// Which tunes a search tests: all, or only those not greyed (a search that
// refines the last one).
enum class SearchDomain { AllTunes, NotGreyed };

// Tests every tune of every open file but the trash, in tree order: a tune
// passes when at least `criteria` of its lines match `search` (every tune
// when criteria is 0), or the opposite with invert. A tune that fails is
// greyed, with one repaint a file; one that passes keeps its colour. Tunes
// outside the domain are neither tested nor changed. Gives the keys of the
// tunes that passed.
QStringList searchTunes(Library &library, const RegExp &search, int criteria, bool invert, SearchDomain domain);
