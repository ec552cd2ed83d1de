/*
 * Keeps the recent-files list as a fixed run of kCount paths, most recent first, and mirrors it
 * into the bound menu actions. Each change rebuilds m_paths so it stays kCount long with the used
 * entries packed at the front, then calls showInActions, so entries set and actions bound in
 * either order show the same state.
 */
#include "library/recentfiles.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/literalcaption.h"
#include "app/prompter.h"
#include "app/usercache.h"
#include "platform/pathidentity.h"

#include <QAction>
#include <QFileInfo>

void RecentFiles::setEntries(const QStringList &paths)
{
    m_paths.clear();
    for (const QString &path : paths) {
        if (!path.isEmpty() && m_paths.size() < kCount)
            m_paths.append(path);
    }
    // Pads with empty entries up to kCount; two paths give [a, b, "", ""].
    m_paths.resize(kCount);
    showInActions();
}

void RecentFiles::bindActions(const QList<QAction *> &actions)
{
    m_actions = actions;
    showInActions();
}

void RecentFiles::RecentAjouter(const QString &f)
{
    if (isInsideFolder(f, userCacheFolder()))
        return;
    const QString identity = pathIdentity(f);
    const auto same = std::find_if(m_paths.begin(), m_paths.end(), [&](const QString &path) {
        return !path.isEmpty() && pathIdentity(path) == identity;
    });
    // A path already listed loses its old entry, else the last entry drops; [a,b,c,d] plus b gives
    // [b,a,c,d], plus e gives [e,a,b,c].
    m_paths.erase(same == m_paths.end() ? m_paths.end() - 1 : same);
    m_paths.prepend(f);
    showInActions();
}

void RecentFiles::RecentSupprimer(int idx)
{
    if (idx < 0 || idx >= kCount)
        return;
    m_paths.removeAt(idx);
    // The empty entry at the end keeps the length at kCount and the gaps last.
    m_paths.append(QString());
    showInActions();
}

std::optional<RecentFiles::Choice> RecentFiles::mnu_Recents_Click(int index)
{
    const QString path = m_paths.value(index);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<fileNotFound>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Information);
        RecentSupprimer(index);
        return std::nullopt;
    }
    // A file that exists but cannot be written is offered read-only.
    return Choice{path, !file.isWritable()};
}

void RecentFiles::showInActions()
{
    for (int i = 0; i < m_actions.size(); ++i) {
        const QString path = m_paths.value(i);
        m_actions[i]->setText(literalCaption(path));
        m_actions[i]->setData(path);
        // value() gives "" past the list, so extra actions stay hidden.
        m_actions[i]->setVisible(!path.isEmpty());
    }
}
