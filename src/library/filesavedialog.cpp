/*
 * Runs the Save As dialog with four filters taken from the language texts, proposing the filter
 * picked last time and returning the path with the filter's 1-based index.
 */
#include "library/filesavedialog.h"

#include "app/langtexts.h"

#include <QStringList>

#include <algorithm>

namespace {

// Order matters: positions 0 to 3 are filter indexes 1 to 4, and FileSaver reads 2 as LF and 3 as
// CR.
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
    const QStringList filters = saveFilters();
    // m_filterIndex is 1-based, so index 1 selects filters[0]; an index outside the list falls
    // back to the first filter.
    const std::optional<SaveChoice> choice = runSaveFileDialog(
        m_parent, filters, filters.value(m_filterIndex - 1, filters.first()), suggestedName, folder, m_lastFolder);
    if (!choice)
        return std::nullopt;
    // An index below 1, such as 0, is stored and returned as 1, the CR LF filter.
    m_filterIndex = std::max(choice->filterIndex, 1);
    return SaveChoice{choice->path, m_filterIndex};
}
