/*
 * Builds the open dialog as Qt's own widget rather than the platform's, with a read-only check box
 * added to its layout. ask runs one modal dialog and turns an accepted choice into its first
 * selected path and the state of the box. The start folder comes from the settings.
 */
#include "library/openfiledialog.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>

OpenFileDialog::OpenFileDialog(QWidget *parent) : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name that does not exist is let through and told about after.
    setFileMode(QFileDialog::AnyFile);
    setWindowTitle(GetLangString("Msg", "<openABCfile>"));
    setFilters();
    addReadOnlyBox();
    setStartFolder();
}

std::optional<ChosenFile> OpenFileDialog::ask(QWidget *parent)
{
    OpenFileDialog dialog(parent);
    // An accepted dialog with no selected file counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ChosenFile{dialog.selectedFiles().constFirst(), dialog.isReadOnlyTicked()};
}

bool OpenFileDialog::isReadOnlyTicked() const
{
    return m_readOnly->isChecked();
}

void OpenFileDialog::setFilters()
{
    setNameFilters({GetLangString("Msg", "<ABCfile>") + QStringLiteral(" (*.abc)"),
                    GetLangString("Msg", "<textFile>") + QStringLiteral(" (*.txt)"),
                    GetLangString("Msg", "<allFiles>") + QStringLiteral(" (*)")});
    // The filter has no QDir::CaseSensitive, so "*.abc" also shows TUNES.ABC.
}

void OpenFileDialog::addReadOnlyBox()
{
    m_readOnly = new QCheckBox(GetLangString("Msg", "<openReadOnly>"), this);
    m_readOnly->setObjectName(QStringLiteral("chk_readOnly"));
    auto *grid = qobject_cast<QGridLayout *>(layout());
    // The box goes on a new row below the existing ones and spans all columns; without a grid
    // layout it is created but never placed.
    if (grid)
        grid->addWidget(m_readOnly, grid->rowCount(), 0, 1, grid->columnCount());
}

void OpenFileDialog::setStartFolder()
{
    // This run's last folder comes before the default one; when both are empty, the dialog keeps
    // its own start directory.
    for (const char *key : {"dirSessionOpenFile", "dirDef"}) {
        const QString folder = gIni->getValue("General", key, {});
        if (!folder.isEmpty()) {
            setDirectory(folder);
            return;
        }
    }
}
