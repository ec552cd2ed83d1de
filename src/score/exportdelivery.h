#pragma once

#include "app/toolcommand.h"
#include "core/result.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPrinter;

// The program that opens an exported file, from a [Tools] VisuBitmap or
// VisuPdf setting: the program it names when this machine has it. Nothing
// for an empty setting, a program not found, or the defaults of the Windows
// program (mspaint.exe, explorer.exe): the desktop opens the file then.
std::optional<ToolCommand> viewerCommand(const QString &setting, const QString &file);
// Opens the file with that program, or with the desktop's viewer when there
// is none or it cannot be started.
void openExportedFile(const QString &setting, const QString &file);

// The paper's size in millimetres: "a4", "a5", "letter" or "legal".
QSizeF printPaperSize(const QString &paper);

// Prints each page picture on a sheet of its own, drawn from the printer's
// origin at the paper's size; no sheet follows the last page. pagePrinted
// is told the number of each page done (from 1). Fails, naming the page or
// the printer, when a picture cannot be read or the printer cannot start.
Status printPages(QPrinter &printer, const QStringList &pageFiles, QSizeF paperMillimetres,
                  const std::function<void(int page)> &pagePrinted = {});
