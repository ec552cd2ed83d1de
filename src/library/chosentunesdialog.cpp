#include "library/chosentunesdialog.h"

#include "app/langtexts.h"

#include <QFileDialog>
#include <QStringList>

ChosenTunesDialog::ChosenTunesDialog(QWidget *parent) : m_parent(parent) {}

std::optional<SaveChoice> ChosenTunesDialog::chooseSavePath(const QString &suggestedName,
                                                            const QString &folder)
{
    QFileDialog dialog(m_parent, GetLangString(QStringLiteral("Msg"), QStringLiteral("<saveABCas>")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters{
        GetLangString(QStringLiteral("Msg"), QStringLiteral("<ABCfile>")) + QStringLiteral(" (*.abc)"),
        GetLangString(QStringLiteral("Msg"), QStringLiteral("<textFile>")) + QStringLiteral(" (*.txt)")};
    dialog.setNameFilters(filters);
    const QString startFolder = folder.isEmpty() ? m_lastFolder : folder;
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    m_lastFolder = dialog.directory().absolutePath();
    return SaveChoice{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
