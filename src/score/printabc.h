#pragma once

#include "core/result.h"

#include <QString>

class Library;
class QPrinter;

// What PrintAbc prints and the export engraves: for a key starting with
// '_', the tune (holding "_tune", numbered as the tree shows it) or the
// whole file, included lines in place of their include lines; any other
// text as it stands.
Result<QString> abcTextToPrint(const Library &library, const QString &kOrAbc);
// The path of the file that text comes from: the tune's file or the file
// itself ("<new>" for one never saved); empty for ABC text.
QString abcSourceFilePath(const Library &library, const QString &kOrAbc);
// The name of that file, as a document shows it: the file's name without
// its folder, or the caption of a file never saved; empty for ABC text.
QString abcSourceFileName(const Library &library, const QString &kOrAbc);

// Prints the text as plain lines in the printer's font from the top left of
// its printable area: a line wider than the page is wrapped until every
// piece fits, and a new sheet starts when one is full.
Status printTextLines(QPrinter &printer, const QString &text);
