/*
 * Opens a URL through the opener a test installed, or through xdg-open run by runDesktopHelper
 * when none is installed. The opener is a function-local static that stays empty until
 * setUrlOpener fills it.
 */
#include "platform/urlopener.h"

#include "platform/desktophelper.h"

#include <utility>

namespace {

UrlOpener &installedOpener()
{
    static UrlOpener opener;
    return opener;
}

QString helperArgument(const QUrl &url)
{
    // A local file without a fragment is passed as a plain path; anything else is passed as the
    // fully encoded URL, so a fragment is kept.
    return url.isLocalFile() && !url.hasFragment() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

} // namespace

bool openUrl(const QUrl &url, int limitMs, const std::function<void()> &lateFailure)
{
    // A non-empty std::function converts to true, so an installed opener takes over completely.
    if (const UrlOpener &opener = installedOpener())
        return opener(url);
    const auto lateEnd = [lateFailure](const DesktopHelperOutcome &outcome) {
        // lateFailure is captured by copy so that it outlives this call. It runs only when the
        // outcome was not handed and a callback was given.
        if (!outcome.isHanded() && lateFailure)
            lateFailure();
    };
    return runDesktopHelper(QStringLiteral("xdg-open"), {helperArgument(url)}, limitMs, lateEnd).isHanded();
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    // std::exchange returns the previous opener, so a test can put it back afterwards.
    return std::exchange(installedOpener(), std::move(opener));
}
