/*
 * Runs the main window's keyboard shortcuts by acting on its own controls: the edit, validate and
 * cancel buttons, the score and layout toggles, the clipboard hand-off, and the tempo and volume
 * boxes, whose new values go to the player.
 */
#include "mainwindow/mainshortcuts.h"

#include "mainwindow/f_main.h"
#include "mainwindow/handoffpath.h"
#include "platform/numbers.h"
#include "player/playercontroller.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
// A button counts only if it exists, is shown and is enabled; a null from editButton means the
// button is not there.
bool isUsable(const QAction *button)
{
    return button && button->isVisible() && button->isEnabled();
}
} // namespace

MainShortcuts::MainShortcuts(f_main &window) : m_window(window) {}

void MainShortcuts::editOrValidate()
{
    // A click still queued may change which button stands.
    QCoreApplication::sendPostedEvents();
    QAction *edit = m_window.editButton(QStringLiteral("abcedit"));
    QAction *validate = m_window.editButton(QStringLiteral("ok"));
    if (isUsable(edit))
        edit->trigger();
    else if (isUsable(validate))
        validate->trigger();
}

void MainShortcuts::cancelEdit()
{
    QAction *cancel = m_window.editButton(QStringLiteral("cancel"));
    // Cancel only needs to be shown, not enabled, to be triggered.
    if (cancel && cancel->isVisible())
        cancel->trigger();
}

void MainShortcuts::showScoreNow()
{
    m_window.bt_seeScore->click();
}

void MainShortcuts::receiveHandOff()
{
    // Text copied from a terminal often ends with a line end.
    m_window.ReceiveHandOff(handOffPath(QGuiApplication::clipboard()->text()).value_or(QString()));
}

void MainShortcuts::toggleFullScreen()
{
    m_window.img_fullScrn_Click();
}

void MainShortcuts::toggleEditorMax()
{
    m_window.bt_editMax_Click();
}

void MainShortcuts::stepTempo(int delta)
{
    stepBox(0, delta);
}

void MainShortcuts::stepVolume(int delta)
{
    stepBox(1, delta);
}

void MainShortcuts::stepBox(int index, int delta)
{
    // value() yields null for an index outside txt_midi, and the step is then skipped.
    QLineEdit *box = m_window.txt_midi.value(index);
    if (!box)
        return;
    box->setFocus();
    // The text is read with Val and rounded to the nearest whole number before the step. For
    // example, "120.6" with delta -1 gives 121 - 1 = 120.
    const long value = std::lround(Val(box->text())) + delta;
    box->setText(QString::number(value));
    m_window.player().txt_midi_Change(index);
}
