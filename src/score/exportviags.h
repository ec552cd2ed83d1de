#pragma once

#include "core/result.h"
#include "score/exportarguments.h"
#include "score/exportsource.h"
#include "score/ghostscriptresult.h"

#include <QString>

#include <memory>
#include <optional>

class ExportDialogs;
class ExportHost;
class GhostscriptHost;

// The failure text of an export, shown on the score pane by the menus.
inline const QString kExportFailedText = QStringLiteral(" * * * Echec conversion Ghostscript * * * ");

// Exports a tune, a file or ABC text: abcm2ps engraves it into PostScript
// with the engraving format (or the score pane's options), then Ghostscript
// turns that into a PDF file, greyscale PNG, JPEG or BMP pages, or page
// bitmaps printed on a printer. Unless the caller names the output file, the
// format window and the save dialog come first. The tools run as processes
// of their own while the windows only repaint (Esc stops them), so the
// score pane can show the progress text.
//
// A file export is written beside its target and replaces the old file
// only once whole, so a failed or cut conversion keeps it and says why.
// Its working files export.abc, export.fmt, export.ps and print<n>.bmp in
// user/cache are its own; nothing else is deleted. "$F" in headers and
// footers prints the tune's own file name, not a working file's path.
class GhostscriptExport
{
public:
    // Ghostscript runs in a helper of its own: ghostscriptProgram, by
    // default the one beside the program's executable.
    GhostscriptExport(ExportHost &host, ExportDialogs &dialogs, const QString &ghostscriptProgram = {},
                      const QStringList &ghostscriptArguments = {});
    ~GhostscriptExport();

    // exportType: "pdf", "png", "bmp", "jpg", "prn" (direct printing) or
    // "setup" (the format window alone); outFile: the output path, or empty
    // to ask; resolution 0: the type's own. Returns kExportFailedText when
    // abcm2ps or Ghostscript failed, else empty (also when the user
    // cancelled, and for an empty source). Esc while the tools work fails
    // the export, except for a caller that named outFile: that one is
    // answered kEscapeText, and nothing is shown. Such a caller shows no
    // answer on the score pane: the export leaves no text of its own there.
    QString ExportViaGs(const QString &source, const QString &exportType, const QString &outFile = {},
                        const QString &errorContext = {}, int resolution = 0);

    QString abcPath() const;
    QString postScriptPath() const;
    // The page bitmaps of direct printing are this name with the page number.
    QString printPath() const;
    // The engraving format as abcm2ps reads it.
    QString formatPath() const;

private:
    struct Output
    {
        ExportType type = ExportType::Pdf;
        QString path;
        QString paper = QStringLiteral("a4");
        int resolution = 0;
        int tablature = -1;
        bool scorePaneOptions = false;
        QString title = {};  // of a PDF
        bool callerNamedFile = false;
    };

    // How a tool's step of an export ended.
    enum class StepEnd { Done, Failed, Escaped, GhostscriptMissing };

    Result<QString> textToEngrave(const QString &source, ExportSourceKind kind) const;
    QString sourceFileName(const QString &source, ExportSourceKind kind) const;
    void removeWorkingFiles() const;
    std::optional<Output> chooseOutput(ExportSourceKind kind, const QString &exportType, int resolution,
                                       const QString &source) const;
    std::optional<Output> chooseFormat(ExportSourceKind kind, const QString &exportType, int resolution,
                                       const QString &source) const;
    std::optional<QString> chooseOutputPath(ExportSourceKind kind, ExportType type, const QString &source) const;
    StepEnd engrave(const Output &output, const QString &errorContext, const QString &tuneFile,
                    const QString &fileName) const;
    StepEnd convert(const Output &output);
    StepEnd convertInto(const Output &output, const QString &path);
    StepEnd conversionEnd(const GhostscriptResult &result);
    QString answerAfter(const Output &output, StepEnd end) const;
    void deliver(const Output &output);
    void print(const Output &output);
    std::optional<GhostscriptResult> runGhostscript(const QStringList &arguments);

    ExportHost &m_host;
    ExportDialogs &m_dialogs;
    std::unique_ptr<GhostscriptHost> m_ghostscript;
};

// The export of the running main window, for the windows that call
// ExportViaGs; the main window sets it for its lifetime.
void setGhostscriptExport(GhostscriptExport *exporter);
// GhostscriptExport::ExportViaGs of the main window's export; empty when
// there is none.
QString ExportViaGs(const QString &source, const QString &exportType, const QString &outFile = {},
                    const QString &errorContext = {}, int resolution = 0);
