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
    return url.isLocalFile() && !url.hasFragment() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

} // namespace

bool openUrl(const QUrl &url, int limitMs)
{
    if (const UrlOpener &opener = installedOpener())
        return opener(url);
    return runDesktopHelper(QStringLiteral("xdg-open"), {helperArgument(url)}, limitMs).isHanded();
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    return std::exchange(installedOpener(), std::move(opener));
}
