// The web site maker, opened from the file and tune menus.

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
    if (index != kExportWebItem || gKFileCur.isEmpty())
        return;
    ProgramSiteExports exports(*m_library, *m_export, *m_midiSaveDialog);
    f_htmlMaker window(*m_library, exports, this);
    const Result<QString> alias = m_library->GetAliasFile(gKFileCur);
    window.setUpFile(gKFileCur, nodeText(*m_library, gKFileCur), alias ? *alias : QString());
    window.exec();
}

void f_main::mnu_tuneExportNet_Click(int index)
{
    if (index != kExportWebItem || gKTuneCur.isEmpty())
        return;
    ProgramSiteExports exports(*m_library, *m_export, *m_midiSaveDialog);
    f_htmlMaker window(*m_library, exports, this);
    window.setUpTune(gKTuneCur, nodeText(*m_library, gKTuneCur));
    window.exec();
}
