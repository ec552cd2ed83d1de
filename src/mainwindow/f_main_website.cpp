// The web site maker, opened from the file, tune and tune-list menus.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "library/library.h"
#include "publish/f_htmlMaker.h"
#include "publish/programsiteexports.h"

namespace {
constexpr int kExportWebItem = 2;

QString nodeText(const Library &library, const QString &key)
{
    const LibraryNode *node = library.store().node(key);
    return node ? node->text : QString();
}
} // namespace

void f_main::mnu_fileExportNet_Click(int index)
{
    if (index == kExportWebItem)
        showHtmlMaker(SiteMode::File);
}

void f_main::mnu_tuneExportNet_Click(int index)
{
    if (index == kExportWebItem)
        showHtmlMaker(SiteMode::Tune);
}

void f_main::showHtmlMaker(SiteMode mode)
{
    const QString key = mode == SiteMode::Tune ? gKTuneCur : gKFileCur;
    if (key.isEmpty())
        return;
    ProgramSiteExports exports(*m_library, *m_export, *m_midiSaveDialog);
    f_htmlMaker window(*m_library, exports, this);
    if (mode == SiteMode::Tune) {
        window.setUpTune(key, nodeText(*m_library, key));
    } else {
        const Result<QString> alias = m_library->GetAliasFile(key);
        window.setUpFile(key, nodeText(*m_library, key), alias ? *alias : QString());
    }
    window.exec();
}
