#pragma once

#include "search/searchcriteria.h"

#include <QList>

class RegExp;

struct TextRange
{
    int start = 0;
    int length = 0;

    bool operator==(const TextRange &other) const = default;
};

struct SearchHighlights
{
    QList<TextRange> ranges;
    bool boxRejected = false;   // a box's pattern failed: the ranges stop there
};

// What to mark in a tune's text while a filter applies: each line the last
// search's pattern matches is searched again for one criterion, the first
// that applies: the free text when it is filled; else the field row whose
// prefix starts the line (its box even when empty); else the melody, whose
// notes may then be parted by blanks, bar lines, slashes and digits.
SearchHighlights searchHighlights(const QString &text, const RegExp &search, const SearchCriteria &boxes,
                                  bool ignoreCase);
