/*
 * Adapts f_main to the editing interfaces: edit mode's control tables, the editor tools' requests
 * and the saving that validation asks for. Each row from applyControls names a control by object
 * name and sets one property on it. The name resolves to a QAction first, then to a QWidget, and
 * tm_Lignes goes to the gutter. The other methods forward to the window's widgets or methods;
 * undoStep does nothing until setController is called.
 */
#include "mainwindow/mainedithost.h"

#include "app/general.h"
#include "editor/editmodecontroller.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/f_main.h"
#include "mainwindow/linegutter.h"
#include "platform/numbers.h"
#include "score/partitionrefresh.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

using Property = ControlState::Property;

MainEditHost::MainEditHost(f_main &window, LineGutter &gutter) : m_window(window), m_gutter(gutter) {}

void MainEditHost::applyControls(const QList<ControlState> &rows)
{
    for (const ControlState &row : rows)
        applyRow(row);
    // The window is laid out once after the whole table rather than once per row.
    m_window.ResizeWindow();
}

// Toolbar buttons, menus and menu items are actions by their names; a
// menu's own action carries the menu's name.
void MainEditHost::applyRow(const ControlState &row)
{
    // tm_Lignes is no child of the window but the gutter's timer.
    if (row.control == u"tm_Lignes") {
        m_gutter.setRunning(row.value);
        return;
    }
    QObject *control = m_window.findChild<QAction *>(row.control);
    if (!control)
        control = m_window.findChild<QWidget *>(row.control);
    // The assert stops debug builds on an unknown name; release builds skip the row.
    Q_ASSERT_X(control, "MainEditHost::applyRow", qPrintable(row.control));
    if (!control)
        return;
    switch (row.property) {
    case Property::Visible:
        setVisible(control, row.value);
        break;
    case Property::Enabled:
        setEnabled(control, row.value);
        break;
    case Property::Checked:
        // Checked applies only to check boxes; other controls ignore it.
        if (auto *box = qobject_cast<QCheckBox *>(control))
            box->setChecked(row.value);
        break;
    case Property::NoDropPointer:
        if (auto *widget = qobject_cast<QWidget *>(control))
            row.value ? widget->setCursor(Qt::ForbiddenCursor) : widget->unsetCursor();
        break;
    }
}

void MainEditHost::setVisible(QObject *control, bool visible)
{
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->setVisible(visible);
        return;
    }
    // Anything that is not an action was found as a QWidget.
    auto *widget = static_cast<QWidget *>(control);
    widget->setVisible(visible);
    // Raised when shown so it sits above overlapping siblings.
    if (visible)
        widget->raise();
}

void MainEditHost::setEnabled(QObject *control, bool enabled)
{
    if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(enabled);
    else
        static_cast<QWidget *>(control)->setEnabled(enabled);
}

void MainEditHost::setTuneTitle(const QString &caption)
{
    m_window.lab_ttr->setText(caption);
}

bool MainEditHost::isScorePaused() const
{
    return m_window.chk_pauseScore->isChecked();
}

void MainEditHost::SimulerNodeClick(const QString &key)
{
    m_window.SimulerNodeClick(key);
}

void MainEditHost::hideTrashPanel()
{
    m_window.pic_trash->hide();
}

void MainEditHost::focusTree()
{
    m_window.tr_ABC->setFocus();
}

void MainEditHost::addTemplateName(const QString &name)
{
    m_window.lst_Mdl->addItem(name);
}

void MainEditHost::startEditing()
{
    m_window.editOrValidate();
}

void MainEditHost::undoStep()
{
    if (m_controller)
        m_controller->bt_undo_Click();
}

void MainEditHost::refreshScore()
{
    // The page comes from the text box, rounded half to even and held at 1 or more: a value of 2.5
    // gives page 2, and 0 or less gives page 1.
    const int page = std::max<qint64>(1, roundHalfEven(Val(m_window.txt_page->text())));
    PartitionRefresh(m_window.sl_Zoom->value(), page, false);
}

bool MainEditHost::scoreShowsCaretLine() const
{
    return m_window.chk_OneLine[0]->isChecked();
}

void MainEditHost::openTuneTools()
{
    // Tune tools open through the command dispatch, as if the menu item mnu_fileTools(1) were
    // clicked.
    m_window.commands().mnu_Click(QStringLiteral("mnu_fileTools(1)"));
}

void MainEditHost::SetFlagModifFile(const QString &kFile)
{
    m_window.SetFlagModifFile(kFile);
}

bool MainEditHost::FichierEnregistrer(const QString &kFile)
{
    return m_window.FichierEnregistrer(kFile, 0);
}
