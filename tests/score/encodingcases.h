#pragma once

#include <QByteArray>

// A tune titled "Café €" in each encoding a file may have.
struct EncodingCase
{
    const char *why;
    QByteArray file;
};

inline const EncodingCase kEncodingCases[] = {
    {"Windows-1252 without declaration", "X:1\nT:Caf\xe9 \x80\nM:4/4\nK:C\nCDEF|\n"},
    {"Latin-1 declared in the file header",
     "%%abc-charset iso-8859-1\n\nX:1\nT:Caf\xe9 \x80\nM:4/4\nK:C\nCDEF|\n"},
    {"Latin-1 declared in the tune", "X:1\nT:Caf\xe9 \x80\nI:abc-charset iso-8859-1\nM:4/4\nK:C\nCDEF|\n"},
    {"UTF-8", "%%abc-charset utf-8\n\nX:1\nT:Caf\xc3\xa9 \xe2\x82\xac\nM:4/4\nK:C\nCDEF|\n"},
};
