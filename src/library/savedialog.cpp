/*
 * Runs a Qt (non-native) save dialog and returns the chosen path with its filter's 1-based
 * position, updating the caller's remembered folder only when a file is accepted.
 */
#include "library/savedialog.h"

#include "app/langtexts.h"

#include <QFileDialog>

std::optional<SaveChoice> runSaveFileDialog(QWidget *parent, const QStringList &filters,
                                            const QString &filter, const QString &suggestedName,
                                            const QString &folder, QString &lastFolder,
                                            const QString &title)
{
    QFileDialog dialog(parent, title.isEmpty() ? GetLangString(QStringLiteral("Msg"), QStringLiteral("<saveABCas>"))
                                               : title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    if (!filter.isEmpty())
        dialog.selectNameFilter(filter);
    // An explicit folder wins; with both empty the dialog keeps its own start folder.
    const QString startFolder = folder.isEmpty() ? lastFolder : folder;
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    lastFolder = dialog.directory().absolutePath();
    // indexOf gives 0 for the first listed filter, so adding 1 makes it 1; the folder is stored
    // before returning.
    return SaveChoice{dialog.selectedFiles().first(), int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
