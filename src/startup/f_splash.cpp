/*
 * Builds a frameless splash window with a large bold version label and sets the application's wait
 * cursor while the splash exists. The override is taken once in Form_Load and given back once, by
 * whichever of closeEvent or the destructor runs first.
 */
#include "startup/f_splash.h"

#include "app/windowplacement.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

f_splash::f_splash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen)
    , lab_ttr(new QLabel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lab_ttr);
    QFont titleFont(QStringLiteral("Trebuchet MS"), 24, QFont::Bold);
    lab_ttr->setFont(titleFont);
    Form_Load();
}

f_splash::~f_splash()
{
    restoreCursor();
}

void f_splash::closeEvent(QCloseEvent *event)
{
    restoreCursor();
    QWidget::closeEvent(event);
}

void f_splash::Form_Load()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The flag pairs the override with exactly one restoreOverrideCursor call. Without it, closing
    // and then destroying the splash would pop the cursor stack twice and undo an override made
    // elsewhere.
    m_cursorOverridden = true;
    lab_ttr->setText(QStringLiteral("Fiddlecrest %1.%2.%3")
                         .arg(FIDDLECREST_VERSION_MAJOR)
                         .arg(FIDDLECREST_VERSION_MINOR)
                         .arg(FIDDLECREST_VERSION_PATCH));
    centreOnScreen(this);
}

void f_splash::restoreCursor()
{
    if (!m_cursorOverridden)
        return;
    QApplication::restoreOverrideCursor();
    m_cursorOverridden = false;
}
