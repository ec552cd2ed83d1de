#include "library/filesavedialog.h"

#include "app/langtexts.h"

#include <QFileDialog>
#include <QStringList>

namespace {

QStringList saveFilters()
{
    return {GetLangString(QStringLiteral("Msg"), QStringLiteral("<ABCfile>")) + QStringLiteral(" (*.abc)"),
            GetLangString(QStringLiteral("Msg"), QStringLiteral("<ABCfileX>")) + QStringLiteral(" (*.abc)"),
            GetLangString(QStringLiteral("Msg"), QStringLiteral("<ABCfileM>")) + QStringLiteral(" (*.abc)"),
            GetLangString(QStringLiteral("Msg"), QStringLiteral("<textFile>")) + QStringLiteral(" (*.txt)")};
}

} // namespace

FileSaveDialog::FileSaveDialog(QWidget *parent) : m_parent(parent) {}

std::optional<SaveChoice> FileSaveDialog::chooseSavePath(const QString &suggestedName,
                                                         const QString &folder)
{
    QFileDialog dialog(m_parent, GetLangString(QStringLiteral("Msg"), QStringLiteral("<saveABCas>")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = saveFilters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(m_filterIndex - 1, filters.first()));
    const QString startFolder = folder.isEmpty() ? m_lastFolder : folder;
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    m_filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (m_filterIndex < 1)
        m_filterIndex = 1;
    m_lastFolder = dialog.directory().absolutePath();
    return SaveChoice{dialog.selectedFiles().first(), m_filterIndex};
}
