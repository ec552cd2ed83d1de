// The web site maker on the current tune, the current file or the tune list.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "library/library.h"
#include "publish/f_htmlMaker.h"
#include "publish/programsiteexports.h"
#include "search/tunelistitems.h"

namespace {
// Opens the modal site maker on the current tune, the current file or the tune list in lst_set.
// The tune and file modes return at once when there is no current key. nodeText gives a node's
// text from the library store, or empty text for an unknown key.
QString nodeText(const Library &library, const QString &key)
{
    const LibraryNode *node = library.store().node(key);
    return node ? node->text : QString();
}
} // namespace

void f_main::showHtmlMaker(SiteMode mode)
{
    const QString key = mode == SiteMode::Tune ? gKTuneCur : gKFileCur;
    if (mode != SiteMode::List && key.isEmpty())
        return;
    ProgramSiteExports exports(*m_library, *m_export, *m_midiSaveDialog);
    f_htmlMaker window(*m_library, exports, this);
    if (mode == SiteMode::Tune) {
        window.setUpTune(key, nodeText(*m_library, key));
    } else if (mode == SiteMode::File) {
        const Result<QString> alias = m_library->GetAliasFile(key);
        // A failed alias lookup passes an empty alias.
        window.setUpFile(key, nodeText(*m_library, key), alias ? *alias : QString());
    } else {
        window.setUpList(tuneListKeys(*lst_set));
    }
    window.exec();
}
