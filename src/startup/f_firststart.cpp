/*
 * Builds the first-start dialog: a version label, a checkbox whose text is the Options <saveBak>
 * entry, and an OK button. The constructor lays out the widgets, connects OK to bt_ok_Click and
 * fills the texts through Form_Load. OK writes the checkbox state to [General] FichBak in gIni as
 * "1" or "0", then closes the dialog with accept.
 */
#include "startup/f_firststart.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/windowplacement.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

f_firststart::f_firststart(QWidget *parent)
    : QDialog(parent)
    , lab_ttr(new QLabel(this))
    , chk_Bak(new QCheckBox(this))
    , bt_ok(new QPushButton(QStringLiteral("OK"), this))
{
    setWindowTitle(QStringLiteral("Fiddlecrest"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lab_ttr);
    layout->addWidget(chk_Bak);
    layout->addWidget(bt_ok, 0, Qt::AlignHCenter);
    // Ticked by default, so pressing OK straight away stores "1".
    chk_Bak->setChecked(true);
    bt_ok->setDefault(true);
    connect(bt_ok, &QPushButton::clicked, this, &f_firststart::bt_ok_Click);
    Form_Load();
}

void f_firststart::Form_Load()
{
    // Only the major and minor numbers are shown here; the splash also shows the patch number.
    lab_ttr->setText(QStringLiteral("Fiddlecrest %1.%2")
                         .arg(FIDDLECREST_VERSION_MAJOR)
                         .arg(FIDDLECREST_VERSION_MINOR));
    chk_Bak->setText(GetLangString("Options", "<saveBak>"));
    centreOnScreen(this);
}

void f_firststart::bt_ok_Click()
{
    const QString answer = chk_Bak->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A failed write is reported, but the dialog still closes. FichBak then stays empty, and
    // askFirstStart shows this window again on the next run.
    if (!gIni->writeValue(QStringLiteral("General"), QStringLiteral("FichBak"), answer))
        Prompter::instance().errorReport(
            QStringLiteral("bt_ok_Click"),
            QStringLiteral("Can't write the settings file %1")
                .arg(QDir::toNativeSeparators(gIni->path())));
    accept();
}
