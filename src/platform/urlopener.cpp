#include "platform/urlopener.h"

#include <QDesktopServices>

namespace {

UrlOpener &currentOpener()
{
    static UrlOpener opener = [](const QUrl &url) { QDesktopServices::openUrl(url); };
    return opener;
}

} // namespace

void openUrl(const QUrl &url)
{
    currentOpener()(url);
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    return std::exchange(currentOpener(), std::move(opener));
}
