#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// The small pictures of the program, reached by key: imglst_16 for
// toolbars, tree, lists and tabs, imglst_13 for menu items.
class PictureLists
{
public:
    enum class List { Small16, Menu13 };

    struct Entry
    {
        List list;
        const char *key;
        const char *file;       // base name in the img folder
        const char *themeIcon;  // desktop theme name, or nullptr
    };

    // Every picture in the order it is added; keys are unique.
    static const QList<Entry> &table();

    // Fills both lists from the folder; a missing or unreadable picture
    // leaves its key out, without a message.
    void load(const QString &imageFolder);

    const QHash<QString, QIcon> &imglst_16() const { return m_small; }
    const QHash<QString, QIcon> &imglst_13() const { return m_menu; }
    // Keys in the order they were added.
    const QStringList &keys16() const { return m_smallKeys; }
    const QStringList &keys13() const { return m_menuKeys; }

    // The picture of a key in either list; null when absent.
    QIcon icon(const QString &key) const;

private:
    QHash<QString, QIcon> m_small;
    QHash<QString, QIcon> m_menu;
    QStringList m_smallKeys;
    QStringList m_menuKeys;
};

// A picture of the img folder outside the lists (help buttons, status bar,
// external MIDI); null when the file is missing or unreadable.
QIcon folderPicture(const QString &imageFolder, const QString &baseName);
