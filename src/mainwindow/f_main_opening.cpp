// Opening files into the library: the progress band, the open commands and
// the hand-off of a later start.

#include "mainwindow/f_main.h"

#include "app/langtexts.h"
#include "app/trimspaces.h"
#include "library/f_openDir.h"
#include "library/library.h"
#include "library/libraryopentarget.h"
#include "library/librarytreeview.h"
#include "library/openfilecommand.h"
#include "library/openfiledialog.h"
#include "library/recentfiles.h"
#include "mainwindow/progresspanel.h"
#include "search/f_grp.h"
#include "search/showdoublons.h"
#include "search/tunelistcontroller.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace {
constexpr int kStatusMessageMs = 20000;
} // namespace

QString f_main::FichierOuvrir(const QString &fich, bool isPoubelle, bool shuntAskAlias, bool isReadOnly)
{
    return m_opener->FichierOuvrir(fich, isPoubelle, shuntAskAlias, isReadOnly);
}

// The window is shown and brought to the front before the path is checked, so a hand-off that
// names no file still raises the window.
void f_main::ReceiveHandOff(const QString &path)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // Spaces around the path are trimmed first; a directory or a missing path stops here after the
    // window has been raised.
    const QFileInfo file(trimSpaces(path));
    if (!file.isFile())
        return;
    // The file opens read-only when it cannot be written. An empty key means nothing was opened,
    // and nothing more is done.
    const QString key = FichierOuvrir(file.filePath(), false, false, !file.isWritable());
    if (key.isEmpty())
        return;
    // Showing the file would replace the text being edited: the edit, its
    // undo and the recovery file stay as they are, and the file waits in the tree.
    if (isEditMode())
        stBar->showMessage(GetLangString(QStringLiteral("Msg"), QStringLiteral("<openedWhileEditing>")) + u' '
                               + QDir::toNativeSeparators(file.filePath()),
                           kStatusMessageMs);
    else
        SimulerNodeClick(key);
    // Runs after either branch, with flagImpose false, so a file opened while editing still gets
    // its duplicate check.
    ShowDoublonsX(key, false);
}

void f_main::RecentAjouter(const QString &path)
{
    recentFiles().RecentAjouter(path);
}

void f_main::mnu_openFile_Click()
{
    if (const std::optional<ChosenFile> chosen = OpenFileDialog::ask(this))
        openChosenFile(*chosen);
}

void f_main::openChosenFile(const ChosenFile &chosen)
{
    OpenFileCommand(*m_opener, *this).openChosen(chosen);
}

void f_main::mnu_openDir_Click()
{
    f_openDir window(*m_opener, *this, this);
    window.exec();
}

void f_main::mnu_openGrp_Click()
{
    showGroupsWindow(false);
}

void f_main::showGroupsWindow(bool withNewGroup)
{
    f_grp window(*m_opener, *this, *m_library, m_pictures.imglst_16(), this);
    if (withNewGroup) {
        window.bt_editGrp_Click();
        window.bt_nwGrp_Click();
    }
    window.exec();
}

// Walks from the file node to its child at index 1, then to that child's first child. A missing
// node at any step gives an empty key.
QString f_main::firstTuneKey(const QString &fileKey) const
{
    const LibraryNode *file = m_library->store().node(fileKey);
    const LibraryNode *body = file ? file->child(1) : nullptr;
    const LibraryNode *tune = body ? body->firstChild() : nullptr;
    return tune ? tune->key : QString();
}

int f_main::ShowDoublonsX(const QString &fileKey, bool flagImpose)
{
    return ::ShowDoublonsX(fileKey, flagImpose);
}

QList<OpenTarget::OpenFile> f_main::openFiles() const
{
    return m_openTarget->openFiles();
}

void f_main::startFileSeries(int count)
{
    m_progressPanel->startSeries(count);
}

// The text gets three arguments: the number, the series count and the bare file name. Number 3 of
// 10 for "/x/a.abc" passes "3", "10" and "a.abc".
void f_main::showFileOfSeries(int number, const QString &path)
{
    const QString text = GetLangString(QStringLiteral("MainForm"), QStringLiteral("<fileOfFiles>"))
                             .arg(QString::number(number), QString::number(m_progressPanel->seriesCount()),
                                  QFileInfo(path).fileName());
    m_progressPanel->showSeriesItem(number, text);
}

void f_main::endFileSeries()
{
    m_progressPanel->endSeries();
}

void f_main::setProgressVisible(bool visible)
{
    m_progressPanel->setVisible(visible);
}

void f_main::setProgressCaption(const QString &caption)
{
    m_progressPanel->setCaption(caption);
}

void f_main::setProgressMaximum(int maximum)
{
    m_progressPanel->setMaximum(maximum);
}

void f_main::setProgressValue(int value)
{
    m_progressPanel->setValue(value);
}

// The tune list can be null here; the changes are then dropped.
void f_main::tunesRebuilt(const TuneKeyChanges &changes)
{
    if (m_tuneList)
        m_tuneList->followTunes(changes);
}

void f_main::setSaveAllEnabled(bool enabled)
{
    // The result of findChild is used without a check, so an action named mnu_SaveAll must exist,
    // as must the "saveall" button.
    findChild<QAction *>(QStringLiteral("mnu_SaveAll"))->setEnabled(enabled);
    mainButton(QStringLiteral("saveall"))->setEnabled(enabled);
}
