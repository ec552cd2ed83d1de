#pragma once

#include "platform/urlopener.h"

#include <QString>
#include <QUrl>

// Opens the address with the desktop's handler (help pages and web pages in
// the browser, mailto: in the mail program, files in their viewers). When
// the desktop has nothing to open it with, the user is told in one line what
// is missing, and the result is false. The desktop's handler is waited for
// up to limitMs (openUrl); one still searching then gives true, and should it
// find nothing in the end, the user is told then.
bool openOnDesktop(const QUrl &url, int limitMs = kUrlOpenLimitMs);

// That line: no web browser, no e-mail program, or no program for the
// file's kind, naming the address.
QString missingOpenerText(const QUrl &url);
