/*
 * Supplies the shut-down sequence with what it needs from the main window. It answers whether
 * pending tablature work and an open edit may be dropped, saves modified files, the personal notes
 * and the trash, and silences the drone, the keyboard output and the player. It also reads the
 * geometry and control values to be stored. Window positions and sizes are turned into twips
 * before they are returned.
 */
#include "mainwindow/mainshutdownhost.h"

#include "editor/abceditor.h"
#include "editor/referencepane.h"
#include "library/recentfiles.h"
#include "mainwindow/f_main.h"
#include "mainwindow/mainfilecommands.h"
#include "mainwindow/twipsgeometry.h"
#include "player/dronecontroller.h"
#include "player/keyboardcontroller.h"
#include "player/playercontroller.h"
#include "search/tunelistitems.h"
#include "tablature/f_mktabs.h"
#include "tablature/tablaturemaker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>

namespace {

QRect rectTwips(const QRect &pixels)
{
    // Each of the four fields is converted from pixels on its own.
    return {pixelsToTwips(pixels.left()), pixelsToTwips(pixels.top()), pixelsToTwips(pixels.width()),
            pixelsToTwips(pixels.height())};
}

ShutdownHost::WindowState stateOf(const QWidget &window)
{
    // Qt window states can combine, so a window that was minimised from maximised is reported as
    // Minimised.
    if (window.isMinimized())
        return ShutdownHost::WindowState::Minimised;
    return window.isMaximized() ? ShutdownHost::WindowState::Maximised : ShutdownHost::WindowState::Normal;
}
} // namespace

MainShutdownHost::MainShutdownHost(f_main &window) : m_window(window) {}

bool MainShutdownHost::mayDropWindowWork()
{
    return mayDropTablatureMakerWork(m_window.m_tablatureMaker);
}

bool MainShutdownHost::isEditing() const
{
    return m_window.isEditMode();
}

// Ends the edit as Cancel would without asking, which also stops the
// recovery timer, so nothing writes the recovery file again while the
// shut-down goes on.
void MainShutdownHost::dropEdit()
{
    m_window.discardEdit();
}

Status MainShutdownHost::saveModifiedFile(const QString &fileKey)
{
    if (m_window.FichierEnregistrer(fileKey, 0))
        return {};
    return Failure{};
}

void MainShutdownHost::releasePlayback()
{
    m_window.drone().switchOff();
    m_window.keyboard().closeOutput();
    // The stop click is sent only when a performance exists; the drone and the keyboard output are
    // switched off in any case.
    if (m_window.player().hasPerformance())
        m_window.player().bt_Midi_Click(PlayerController::StopButton, true);
}

void MainShutdownHost::savePersonalNotes()
{
    m_window.m_referencePane->savePersonalNotes();
}

Status MainShutdownHost::saveTrash()
{
    // The library node "_file0" is written to the trash path. An error result carries its own
    // text, while a false value means nothing was written and gets a text that names the path.
    const Result<bool> saved =
        m_window.m_files->saver.FichierSaveFromKey(QStringLiteral("_file0"), FileSaver::trashFilePath(), QString());
    if (!saved)
        return Failure{saved.error()};
    if (!*saved)
        return Failure{QStringLiteral("The trash file %1 was not written.").arg(FileSaver::trashFilePath())};
    return {};
}

QStringList MainShutdownHost::recentFiles() const
{
    return m_window.recentFiles().entries();
}

QStringList MainShutdownHost::tuneListKeys() const
{
    return ::tuneListKeys(*m_window.lst_set);
}

// The position is the frame's and the size the client's, as the start reads them.
ShutdownHost::Geometry MainShutdownHost::geometry() const
{
    Geometry geometry;
    geometry.state = stateOf(m_window);
    geometry.normal = rectTwips(QRect(m_window.pos(), m_window.size()));
    // The splitter positions are already held in twips, as the pane layout keeps them, so they are
    // copied without conversion.
    const Splitters splitters = m_window.splitters();
    geometry.panelX = splitters.dragVLeft;
    geometry.panelYD = splitters.dragHDTop;
    geometry.panelYG = splitters.dragHGTop;
    return geometry;
}

ShutdownHost::Controls MainShutdownHost::controls() const
{
    // The brace order must match the declaration order of Controls' members.
    return {m_window.sl_Zoom->value(), m_window.scr_musH->value(), m_window.chk_seeClav->isChecked(),
            m_window.chk_pitch->isChecked(), m_window.lst_Tabs->currentIndex()};
}
