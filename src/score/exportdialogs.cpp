/*
 * Shows Qt's save dialog and print dialog for exports, each modal over the window given at
 * construction. A cancel, or a missing printer, becomes an empty answer.
 */
#include "score/exportdialogs.h"

#include "app/langtexts.h"
#include "app/prompter.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

std::optional<QString> WindowExportDialogs::chooseExportPath(const SaveRequest &request)
{
    QFileDialog dialog(m_parent, request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.suffix);
    if (!request.folder.isEmpty())
        dialog.setDirectory(request.folder);
    dialog.selectFile(request.suggestedName);
    // A dialog accepted with no file selected counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// Without a printer the dialog would offer nothing to choose: the user is
// told instead.
std::unique_ptr<QPrinter> WindowExportDialogs::choosePrinter()
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<noPrinter>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return nullptr;
    }
    // HighResolution makes the printer report its device resolution, which printPages uses to
    // scale the paper size into dots.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), m_parent);
    // The dialog offers neither printing to a file nor printing a selection range.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}
