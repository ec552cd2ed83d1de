/*
 * Reports the version of the Ghostscript shared library found at run time, and finds its font map.
 * loadedVersion loads the library with QLibrary and asks gsapi_revision; it returns empty when the
 * library or the symbol is missing. The title then falls back to the bare name, and the font map
 * falls back to a scan of the share folder's subfolders.
 */
#include "options/ghostscriptinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <ghostscript/iapi.h>

namespace {

using RevisionFunction = int (*)(gsapi_revision_t *, int);

// "10.00.0" from 10000: major, two-digit minor, patch.
QString versionText(long revision)
{
    // Example: 10021 gives 10, then (1002 % 100) = 2 padded to "02", then 1, so "10.02.1".
    return QStringLiteral("%1.%2.%3")
        .arg(revision / 1000)
        .arg((revision / 10) % 100, 2, 10, QLatin1Char('0'))
        .arg(revision % 10);
}

QString loadedVersion()
{
    // With version 10, QLibrary looks for the library with major version 10, such as libgs.so.10
    // on Unix.
    QLibrary library(QStringLiteral("gs"), 10);
    const auto revisionOf = reinterpret_cast<RevisionFunction>(library.resolve("gsapi_revision"));
    gsapi_revision_t revision{};
    // An unresolved symbol or a non-zero return from gsapi_revision gives an empty version.
    if (!revisionOf || revisionOf(&revision, sizeof revision) != 0)
        return {};
    return versionText(revision.revision);
}

} // namespace

QString ghostscriptTitle()
{
    const QString version = loadedVersion();
    return version.isEmpty() ? QStringLiteral("Ghostscript") : QStringLiteral("Ghostscript ") + version;
}

QString ghostscriptFontMap(const QString &shareFolder)
{
    const QString relative = QStringLiteral("/Resource/Init/Fontmap.GS");
    const QString version = loadedVersion();
    if (!version.isEmpty() && QFileInfo(shareFolder + u'/' + version + relative).isFile())
        return shareFolder + u'/' + version + relative;
    const QStringList versions = QDir(shareFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The listing is sorted by name and walked from its last entry back; the first folder that
    // holds the font map wins.
    for (auto folder = versions.crbegin(); folder != versions.crend(); ++folder) {
        if (QFileInfo(shareFolder + u'/' + *folder + relative).isFile())
            return shareFolder + u'/' + *folder + relative;
    }
    return {};
}
