/*
 * Builds the program's two keyed icon lists from a fixed table and the img folder. load walks
 * table() in order and keeps each entry whose SVG file is a readable picture. It prefers the
 * desktop theme's icon of the entry's theme name, with the file's picture as fallback, and adds it
 * under its key to the small or the menu map and its key list. folderPicture serves single
 * pictures outside the lists with the same file check.
 */
#include "mainwindow/picturelists.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

using List = PictureLists::List;

// The project's own pictures are SVG files named after the design's files.
QString picturePath(const QString &imageFolder, const QString &baseName)
{
    // Joins folder, a slash, the base name and the .svg suffix: "img" and "save_1" give
    // "img/save_1.svg".
    return imageFolder + u'/' + baseName + QStringLiteral(".svg");
}

// isFile refuses a missing path and a folder; canRead asks Qt's image readers whether the contents
// can be decoded, so an existing file that no reader accepts is refused too.
bool isReadablePicture(const QString &path)
{
    return QFileInfo(path).isFile() && QImageReader(path).canRead();
}

} // namespace

const QList<PictureLists::Entry> &PictureLists::table()
{
    // Built once, on the first call, and shared by later calls. Callers look pictures up by the
    // key, while the file names the picture, and the two can differ ("save" is read from save_1,
    // "topdf" from pdf).
    static const QList<Entry> entries = {
        {List::Small16, "open", "open", "document-open"},
        {List::Small16, "grpopen", "grpopen", nullptr},
        {List::Small16, "save", "save_1", "document-save"},
        {List::Small16, "saveall", "saveall", nullptr},
        {List::Small16, "fileabc", "fileabc", nullptr},
        {List::Small16, "fileabcm", "fileabcm", nullptr},
        {List::Small16, "filero", "filero", nullptr},
        {List::Small16, "filerom", "filerom", nullptr},
        {List::Small16, "abcroot", "abcroot", nullptr},
        {List::Small16, "poub", "poub", "user-trash"},
        {List::Small16, "mus", "mus", nullptr},
        {List::Small16, "rem", "rem", nullptr},
        {List::Small16, "propr", "propr", nullptr},
        {List::Small16, "tune", "tune", nullptr},
        {List::Small16, "tunedel", "tunedel", "edit-delete"},
        {List::Small16, "tunem", "tunem", nullptr},
        {List::Small16, "hdrfile", "hdrfile", nullptr},
        {List::Small16, "bdyfile", "bdyfile", nullptr},
        {List::Small16, "hdrtune", "hdrtune", nullptr},
        {List::Small16, "bdytune", "bdytune", nullptr},
        {List::Small16, "include", "include", nullptr},
        {List::Small16, "chpetend", "chpetend", nullptr},
        {List::Small16, "part", "part", nullptr},
        {List::Small16, "abcedit", "abcedit", "accessories-text-editor"},
        {List::Small16, "ok", "ok", "dialog-ok"},
        {List::Small16, "cancel", "cancel", "dialog-cancel"},
        {List::Small16, "tunecut", "tunecut", "edit-cut"},
        {List::Small16, "tunecopy", "tunecopy", "edit-copy"},
        {List::Small16, "tunepaste", "tunepast", "edit-paste"},
        {List::Small16, "tomidi", "tomidi", nullptr},
        {List::Small16, "topdf", "pdf", nullptr},
        {List::Small16, "playfile", "playfile", "media-playback-start"},
        {List::Small16, "closeabc", "fileabcx", nullptr},
        {List::Small16, "closeallabc", "filesx", nullptr},
        {List::Small16, "grp", "grp", nullptr},
        {List::Small16, "filter0", "filter0", nullptr},
        {List::Small16, "filter", "filter", nullptr},
        {List::Small16, "voix", "voix", nullptr},
        {List::Small16, "print", "print", "document-print"},
        {List::Small16, "toolsf", "toolsf", nullptr},
        {List::Small16, "extract", "extract", nullptr},
        {List::Small16, "noabc", "noabc", nullptr},
        {List::Small16, "scanrep", "scanrp", nullptr},
        {List::Menu13, "open13", "open13", "document-open"},
        {List::Menu13, "grpop13", "grpop13", nullptr},
        {List::Menu13, "save13", "save13", "document-save"},
        {List::Menu13, "saveal13", "saveal13", nullptr},
        {List::Menu13, "tune13", "tune13", nullptr},
        {List::Menu13, "tunest13", "tunest13", nullptr},
        {List::Menu13, "file13", "file13", nullptr},
        {List::Menu13, "grp13", "grp13", nullptr},
        {List::Menu13, "export13", "export13", nullptr},
        {List::Menu13, "cons13", "cons13", "utilities-terminal"},
        {List::Menu13, "import13", "import13", nullptr},
        {List::Menu13, "chm13", "chm13", "help-contents"},
        {List::Menu13, "contact13", "contact13", "mail-message-new"},
        {List::Menu13, "tunexp13", "tunexp13", nullptr},
        {List::Menu13, "scanrp13", "scanrp13", nullptr},
        {List::Menu13, "tab13", "tab13", nullptr},
    };
    return entries;
}

void PictureLists::load(const QString &imageFolder)
{
    for (const Entry &entry : table()) {
        const QString path = picturePath(imageFolder, QLatin1String(entry.file));
        // The file check comes first, so an entry with a theme name is still left out when its own
        // file is missing: the theme never supplies a picture alone.
        if (!isReadablePicture(path))
            continue;
        const QIcon own(path);
        // QIcon::fromTheme returns the own picture when the current theme has no icon of that
        // name.
        const QIcon icon = entry.themeIcon ? QIcon::fromTheme(QLatin1String(entry.themeIcon), own) : own;
        const QString key = QLatin1String(entry.key);
        // Map and key list are filled together, so each key list follows its map in table order.
        if (entry.list == List::Small16) {
            m_small.insert(key, icon);
            m_smallKeys.append(key);
        } else {
            m_menu.insert(key, icon);
            m_menuKeys.append(key);
        }
    }
}

QIcon PictureLists::icon(const QString &key) const
{
    // The small list wins when a key is in both; the menu lookup runs on every call to give the
    // fallback value, and a key in neither gives a null QIcon.
    return m_small.value(key, m_menu.value(key));
}

QIcon folderPicture(const QString &imageFolder, const QString &baseName)
{
    const QString path = picturePath(imageFolder, baseName);
    // Same file check as for the lists but no theme fallback: an unreadable file gives a null
    // icon.
    return isReadablePicture(path) ? QIcon(path) : QIcon();
}
