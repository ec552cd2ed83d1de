/*
 * Runs Qt's own file dialogs, not the platform's, for the tablature maker. The three public
 * choosers supply only a title from the language texts, the name filters and a suggested name.
 * runDialog builds, runs and reads each dialog. The object keeps the folder of the last chosen
 * file, so later dialogs open there; before any choice they open in GetSpecialFolderPath(5).
 */
#include "tablature/tablaturedialogs.h"

#include "app/langtexts.h"
#include "platform/specialfolders.h"

#include <QDir>
#include <QFileDialog>

using namespace Qt::StringLiterals;

namespace {
// Shared by the open and save dialogs; the picture chooser passes its own two filters.
const QString kFormatFilter = QStringLiteral("Format abcm2ps (*.fmt)");
} // namespace

TablatureFileDialogs::TablatureFileDialogs(QWidget *parent)
    : m_parent(parent)
{
}

std::optional<QString> TablatureFileDialogs::chooseFileToOpen()
{
    return runDialog(false, GetLangString(u"Msg"_s, u"<openFmtFile>"_s), {kFormatFilter}, {});
}

std::optional<QString> TablatureFileDialogs::chooseFileToSave(const QString &suggestedName)
{
    return runDialog(true, GetLangString(u"Msg"_s, u"<saveTabsFile>"_s), {kFormatFilter}, suggestedName);
}

std::optional<QString> TablatureFileDialogs::choosePicture()
{
    return runDialog(false, GetLangString(u"TabMker"_s, u"<blankPath>"_s),
                     {GetLangString(u"Msg"_s, u"<bmpFile>"_s) + QStringLiteral(" (*.bmp *.png *.jpg *.jpeg)"),
                      GetLangString(u"Msg"_s, u"<allFiles>"_s) + QStringLiteral(" (*)")},
                     {});
}

std::optional<QString> TablatureFileDialogs::runDialog(bool forSaving, const QString &title,
                                                       const QStringList &filters, const QString &suggestedName)
{
    QFileDialog dialog(m_parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet, while opening accepts only an existing file.
    dialog.setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // When saving, a typed name without a suffix gets ".fmt".
    if (forSaving)
        dialog.setDefaultSuffix(QStringLiteral("fmt"));
    dialog.setDirectory(m_lastFolder.isEmpty() ? GetSpecialFolderPath(5) : m_lastFolder);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    // A choice whose path has no file name part, such as a path ending in a separator, counts as
    // cancelled.
    if (QFileInfo(chosen).fileName().isEmpty())
        return std::nullopt;
    // Only an accepted choice moves the start folder; cancelling keeps the old one.
    m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}
