/*
 * Names every file of a generated site under its root and makes the site's folders. Tune files go
 * into abcweb/htm, abct, pdf and midi under their page name, the full copy into abcweb/abcf, and
 * the index page into the root. CheckWebStructure must run before a build writes anything. It
 * stops at the first folder, picture or style sheet it cannot make and returns that failure.
 */
#include "publish/websitetree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
Status makeFolder(const QString &path, bool &made)
{
    // made stays false when the folder already existed; this is how CheckWebStructure tells a new
    // images folder from an old one.
    made = false;
    if (QFileInfo(path).isDir())
        return {};
    // QDir::mkdir makes a single level only, so the root itself must already exist, and abcweb
    // must be made before its subfolders.
    if (!QDir().mkdir(path))
        return Failure{u"The folder %1 could not be created."_s.arg(QDir::toNativeSeparators(path))};
    made = true;
    return {};
}

Status copyFile(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite an existing target; a file already there makes the copy fail.
    if (!QFile::copy(from, to))
        return Failure{u"%1 could not be copied to %2."_s.arg(QDir::toNativeSeparators(from),
                                                              QDir::toNativeSeparators(to))};
    return {};
}

Status copyPictures(const QString &from, const QString &to)
{
    const QStringList pictures = QDir(from).entryList(QDir::Files);
    // A missing or empty source picture folder is a failure, not an empty images folder.
    if (pictures.isEmpty())
        return Failure{u"The site pictures are missing from %1."_s.arg(QDir::toNativeSeparators(from))};
    for (const QString &picture : pictures)
        if (Status copied = copyFile(from + u'/' + picture, to + u'/' + picture); !copied)
            return copied;
    return {};
}
} // namespace

QString WebSiteTree::indexPage(const QString &indexName) const
{
    return m_root + u'/' + indexName;
}

QString WebSiteTree::tunePage(const QString &pageName) const
{
    // folder() ends with "/", so the page name follows directly: root "/site" and name "Reel_1"
    // give "/site/abcweb/htm/Reel_1.htm".
    return folder(u"htm"_s) + pageName + u".htm"_s;
}

QString WebSiteTree::tuneAbc(const QString &pageName) const
{
    return folder(u"abct"_s) + pageName + u".abc"_s;
}

QString WebSiteTree::tunePdf(const QString &pageName) const
{
    return folder(u"pdf"_s) + pageName + u".pdf"_s;
}

QString WebSiteTree::tuneMidi(const QString &pageName) const
{
    return folder(u"midi"_s) + pageName + u".mid"_s;
}

QString WebSiteTree::fullCopy(const QString &name) const
{
    return folder(u"abcf"_s) + name;
}

QString WebSiteTree::folder(const QString &name) const
{
    return m_root + u"/abcweb/"_s + name + u'/';
}

Status WebSiteTree::CheckWebStructure(const QString &sourceFolder) const
{
    bool imagesMade = false;
    // The empty name stands for abcweb itself; it comes first so that the later folders have their
    // parent.
    for (const QString &name : {u""_s, u"htm"_s, u"midi"_s, u"abct"_s, u"abcf"_s, u"pdf"_s, u"img"_s}) {
        bool made = false;
        if (Status folder = makeFolder(m_root + u"/abcweb/"_s + name, made); !folder)
            return folder;
        // Reassigned on every pass. Only the "img" pass can make it true, and "img" is the last
        // name, so it ends up holding that pass's result.
        imagesMade = name == u"img" && made;
    }
    if (imagesMade)
        if (Status pictures = copyPictures(sourceFolder + u"/img"_s, folder(u"img"_s)); !pictures)
            return pictures;
    const QString styleSheet = m_root + u"/abcweb/abc.css"_s;
    // An existing style sheet is kept as it is.
    if (!QFileInfo::exists(styleSheet))
        return copyFile(sourceFolder + u"/abc.css"_s, styleSheet);
    return {};
}
