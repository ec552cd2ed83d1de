#pragma once

#include <QUrl>

#include <functional>

// Opens an address with the desktop's default program (a web page in the
// browser, a help page in its viewer). Its outcome is not examined.
void openUrl(const QUrl &url);

// Tests put a recorder in place of the desktop; returns the previous opener.
using UrlOpener = std::function<void(const QUrl &)>;
UrlOpener setUrlOpener(UrlOpener opener);
