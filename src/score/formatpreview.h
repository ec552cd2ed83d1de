#pragma once

#include "app/toolrunner.h"
#include "score/ghostscriptresult.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

class GhostscriptHost;

// One page of the format window's preview, as it is asked for.
struct PreviewRequest
{
    QString abcPath;           // the export's working ABC file
    QString formatPath;        // the engraving format file
    QString abcm2ps;           // the program's path
    QString fontOption;        // the language's abcm2ps font option
    QString tablatureFile;     // the tablature format file
    int tablatureIndex = -1;   // -1: no tablature
    QString paper;             // Ghostscript's paper name
    int page = 1;              // counted from 1
    int resolution = 30;       // dots per inch
    bool keepPostScript = false; // render from the last PostScript, without abcm2ps
    QString tuneFile{};        // the file its text comes from (see abcm2psFolder)
    QString fileName{};        // that file's name, as "$F" prints it
};

// Engraves the export's working file with the format file and renders one
// page of it, without ever blocking the window. One run at a time, latest
// wins: a request that arrives during a run waits as the single pending one,
// replacing an older pending request (and needing new PostScript if either
// did), and each finished run is shown in order, so the picture shown is
// always the newest finished one.
//
// Its working files preview.fmt (the format file as abcm2ps reads it),
// preview.ps and preview.bmp in the work folder are its own; it only ever
// stops its own abcm2ps run.
class FormatPreview : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the Ghostscript host.
    FormatPreview(const QString &workFolder, GhostscriptHost *ghostscript, QObject *parent = nullptr);
    ~FormatPreview() override;

    void request(const PreviewRequest &request);
    // Stops the run in progress and forgets the pending request; neither is shown.
    void cancel();
    bool isBusy() const { return m_stage != Stage::Idle; }

    QString formatPath() const;
    QString postScriptPath() const;
    QString bitmapPath() const;

signals:
    void requested();
    // abcm2ps starts on the working file.
    void engravingStarted();
    void pageShown(const QImage &image, int page);
    // The page could not be made: no PostScript or a cut one, no such page,
    // no Ghostscript.
    void pageMissing();

private:
    enum class Stage { Idle, Engraving, Converting };

    void begin(const PreviewRequest &request);
    void engrave();
    void convert();
    void onEngraved(const ToolOutcome &outcome);
    void onConverted(const GhostscriptResult &result);
    void finish(const QImage &image);

    QString m_workFolder;
    GhostscriptHost *m_ghostscript;
    ToolRunner m_abcm2ps;
    Stage m_stage = Stage::Idle;
    PreviewRequest m_current;
    std::optional<PreviewRequest> m_pending;
};
