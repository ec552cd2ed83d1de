#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QAction;

// The files used last, most recent first: four entries, the used ones first
// without gaps, no file twice (by pathIdentity). Bound menu actions show
// each entry's path as caption and keep it in their data; a free entry's
// action is hidden. Files inside the cache folder are never recorded.
class RecentFiles
{
public:
    static constexpr int kCount = 4;

    struct Choice
    {
        QString path;
        bool isReadOnly = false;
    };

    // Always kCount paths, "" for a free entry: what the settings keep.
    QStringList entries() const { return m_paths; }
    // The entries read at start-up; empty ones are closed up.
    void setEntries(const QStringList &paths);
    // The actions mnu_Recents(0) to (3), shown from now on.
    void bindActions(const QList<QAction *> &actions);

    // Puts f at the top.
    void RecentAjouter(const QString &f);
    // Removes entry idx; the later ones move up.
    void RecentSupprimer(int idx);
    // The file of entry index to open again; nothing when it is gone, which
    // the user is told and the entry removed.
    std::optional<Choice> mnu_Recents_Click(int index);

private:
    void showInActions();

    QStringList m_paths = QStringList(kCount, QString());
    QList<QAction *> m_actions;
};
