/*
 * Opens addresses through openUrl and words the warning for an address nothing on the desktop can
 * open. The same message lambda is used both when openUrl fails at once and when openUrl calls it
 * later.
 */
#include "app/desktopopen.h"

#include "app/langtexts.h"
#include "app/prompter.h"

#include <QDir>
#include <QMimeDatabase>

namespace {

bool isWebPage(const QUrl &url, const QMimeType &type)
{
    // Local HTML files, such as help pages, also count as web pages.
    return url.scheme() == u"http" || url.scheme() == u"https" || type.inherits(QStringLiteral("text/html"));
}

QString shownAddress(const QUrl &url)
{
    // Local files are shown as a native path, for example with backslashes on Windows.
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString();
}

} // namespace

QString missingOpenerText(const QUrl &url)
{
    // For a mailto address, the path is the recipient.
    if (url.scheme() == u"mailto")
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<noMailer>")).arg(url.path());
    const QMimeType type = url.isLocalFile() ? QMimeDatabase().mimeTypeForFile(url.toLocalFile())
                                             : QMimeDatabase().mimeTypeForUrl(url);
    if (isWebPage(url, type))
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<noBrowser>")).arg(shownAddress(url));
    // The type comment is the readable name of the file kind.
    return GetLangString(QStringLiteral("Msg"), QStringLiteral("<noViewer>")).arg(type.comment(), shownAddress(url));
}

bool openOnDesktop(const QUrl &url, int limitMs)
{
    // Captures url by value, so the lambda carries its own copy for openUrl to run.
    const auto tellNothingOpensIt = [url] {
        Prompter::instance().message(missingOpenerText(url), Prompter::Buttons::Ok, Prompter::Icon::Warning);
    };
    if (openUrl(url, limitMs, tellNothingOpensIt))
        return true;
    tellNothingOpensIt();
    return false;
}
