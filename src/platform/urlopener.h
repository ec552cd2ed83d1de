#pragma once

#include <QUrl>

#include <functional>

// Opens an address with the desktop's handler (xdg-open): help pages in the
// browser, mailto: in the mail program. Tests put their own opener in place
// to see what would be opened.
using UrlOpener = std::function<bool(const QUrl &)>;

// How long xdg-open is waited for: it fails within a moment when nothing
// can open the address, but keeps running while a browser it started in
// the foreground is open.
constexpr int kUrlOpenLimitMs = 3000;

// False when nothing on the desktop could open it: xdg-open is missing or
// said so by its exit status. An xdg-open still running after limitMs counts
// as opened; should it end later finding nothing or failing, lateFailure is
// called then.
bool openUrl(const QUrl &url, int limitMs = kUrlOpenLimitMs, const std::function<void()> &lateFailure = {});

// Returns the opener it replaces; an empty opener restores xdg-open.
UrlOpener setUrlOpener(UrlOpener opener);
