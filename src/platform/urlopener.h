#pragma once

#include <QUrl>

#include <functional>

// Opens an address with the desktop's handler: help pages in the browser,
// mailto: in the mail program. Tests put their own opener in place to see
// what would be opened.
using UrlOpener = std::function<bool(const QUrl &)>;

// False when the desktop could not open it.
bool openUrl(const QUrl &url);

// Returns the opener it replaces; an empty opener restores QDesktopServices.
UrlOpener setUrlOpener(UrlOpener opener);
