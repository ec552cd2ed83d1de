/*
 * Builds the save dialog for chosen tunes on runSaveFileDialog, offering ABC and text filters with
 * names in the user's language.
 */
#include "library/chosentunesdialog.h"

#include "app/langtexts.h"

#include <QStringList>

ChosenTunesDialog::ChosenTunesDialog(QWidget *parent) : m_parent(parent) {}

std::optional<SaveChoice> ChosenTunesDialog::chooseSavePath(const QString &suggestedName,
                                                            const QString &folder)
{
    const QStringList filters{
        GetLangString(QStringLiteral("Msg"), QStringLiteral("<ABCfile>")) + QStringLiteral(" (*.abc)"),
        GetLangString(QStringLiteral("Msg"), QStringLiteral("<textFile>")) + QStringLiteral(" (*.txt)")};
    // m_lastFolder is handed to every call, so the dialog can keep the folder from one use to the
    // next.
    return runSaveFileDialog(m_parent, filters, {}, suggestedName, folder, m_lastFolder);
}
