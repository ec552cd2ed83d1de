// Save, close and recent files of the main window, and the library
// procedures that other windows call by name.

#include "mainwindow/f_main.h"

#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/filecommands.h"
#include "library/library.h"
#include "library/openfiles.h"
#include "mainwindow/mainfilecommands.h"
#include "search/tunelistcontroller.h"

#include <QAction>
#include <QFrame>

void f_main::createLibraryCommands()
{
    // m_files is built over the existing library, and wireFileCommands reads m_files, so this line
    // must come before the two calls below it.
    m_files = std::make_unique<MainFileCommands>(*m_library, this);
    createSelectionControls();
    connectSelection();
    wireFileCommands();
}

void f_main::wireFileCommands()
{
    FileCommandActions actions;
    // These slots come from createFileMenu, so the menus must already exist when this runs.
    actions.save = mnu_save[0];
    actions.saveAs = mnu_save[1];
    actions.toolbarSave = mainButton(QStringLiteral("save"));
    actions.recents = mnu_Recents;
    followFileCommands(actions, m_files->saver, m_files->closer, m_files->recents);
    // After any close, the "abc" node is selected again and the tune list runs EpurerListeChoix.
    connect(&m_files->closer, &FileCloser::filesClosed, this, [this] {
        SimulerNodeClick(QStringLiteral("abc"));
        m_tuneList->EpurerListeChoix();
    });
}

// A recent file opens again, read-only when it was so opened.
void f_main::mnu_Recents_Click(int index)
{
    // The trash panel is hidden even when the index gives no choice.
    pic_trash->hide();
    // With no choice for that index, nothing is opened.
    if (const std::optional<RecentFiles::Choice> choice = recentFiles().mnu_Recents_Click(index))
        openRecentFile(choice->path, choice->isReadOnly);
}

void f_main::openRecentFile(const QString &path, bool isReadOnly)
{
    const QString key = FichierOuvrir(path, false, false, isReadOnly);
    // An empty key means FichierOuvrir opened nothing, so no node is selected and there is no
    // duplicate check.
    if (key.isEmpty())
        return;
    SimulerNodeClick(key);
    // A nonzero ShowDoublonsX result adds a warning to the file's open. The warning gives the
    // path, a blank line and the language text <dblXinFile>.
    if (ShowDoublonsX(key, false) != 0)
        Prompter::instance().message(path + QStringLiteral("\r\n\r\n")
                                         + GetLangString(QStringLiteral("Msg"), QStringLiteral("<dblXinFile>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

void f_main::SetFlagModifFile(const QString &kFile)
{
    // This and the forwarders below need createLibraryCommands to have run, or m_files is still
    // empty.
    m_files->closer.SetFlagModifFile(kFile);
}

bool f_main::SwapStringFile(const QString &strFile, QString &kFile)
{
    return m_files->closer.SwapStringFile(strFile, kFile);
}

bool f_main::IsOpenFile(const QString &fich) const
{
    return ::IsOpenFile(*m_library, fich);
}

bool f_main::FichierEnregistrer(const QString &kFile, int index)
{
    return m_files->saver.FichierEnregistrer(kFile, index);
}

RecentFiles &f_main::recentFiles() const
{
    return m_files->recents;
}
