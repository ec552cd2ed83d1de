#pragma once

#include <QString>
#include <QTextDocumentFragment>

// A small RTF reader and writer for the rich texts the program stores
// (AutoText entries, a reference text): plain text with paragraphs, tabs,
// fonts, sizes, colours, bold, italic and underline. Pictures, tables,
// styles and other destinations are skipped; unknown control words ignored.

// True for a text stored as RTF: it begins with "{\rtf".
bool isRtf(const QString &text);

// The formatted text of an RTF text. Paragraph and line breaks both become
// paragraphs; \'hh is read as Windows-1252, \u as Unicode.
QTextDocumentFragment fragmentFromRtf(const QString &rtf);

// The RTF of a formatted text, ASCII only: other characters as \u escapes.
QString rtfFromFragment(const QTextDocumentFragment &fragment);
