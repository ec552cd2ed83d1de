#pragma once

#include "core/tooloutcome.h"
#include "score/abcm2psrunner.h"
#include "score/ghostscriptresult.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <optional>

class GhostscriptHost;

// What the score pane asks to see.
struct ScoreRequest
{
    QString abcText;             // the working text (see scoreWorkingText)
    QString abcm2ps;             // the program's path
    QString tablatureOption;     // abcm2ps option texts (see scoreAbcm2psArguments)
    QString fontOption;
    QString userOptions;
    int page = 1;                // counted from 1
    int resolution = 110;        // dots per inch
    QString tuneFile{};          // the file the text comes from (see abcm2psFolder)
};

// Turns a request into the picture of one page: abcm2ps, given the working
// text on its standard input, writes the PostScript, Ghostscript renders the
// page asked for into a bitmap, and a worker thread decodes it. A run that gives no page is tried once more,
// unless Ghostscript ran out of time: the same PostScript would again.
//
// One render at a time, latest wins: a request that arrives while a render
// runs becomes the single pending one, replacing any older pending request,
// and the render in progress is dropped unreported at its next step, so the
// picture reported is always the newest request's. A Ghostscript run that
// has outlived the usual render time (PostScript that loops; a second, or
// four times the last run) is not waited for: a pending request ends it.
//
// The working files are score.abc, score.ps and score-page<n>.bmp in the
// work folder; no other operation uses these names.
class ScoreRenderer : public QObject
{
    Q_OBJECT

public:
    enum class Failure {
        InvalidAbc,         // page 1 could not be made twice
        EndOfScore,         // a later page could not be made twice
        GhostscriptMissing, // the library or its helper cannot be used; see detail
        TimedOut,           // Ghostscript did not finish within its limit; see detail
        Error,              // a working file or abcm2ps itself failed, or its file is cut; see detail
    };

    // Takes ownership of the Ghostscript host.
    ScoreRenderer(const QString &workFolder, GhostscriptHost *ghostscript, QObject *parent = nullptr);
    ~ScoreRenderer() override;

    void setAbcm2psTimeLimit(int milliseconds) { m_abcm2psTimeLimit = milliseconds; }
    void setGhostscriptTimeLimit(int milliseconds);

    void render(const ScoreRequest &request);
    // Stops the render in progress (killing its child) and forgets the
    // pending request; neither is reported.
    void cancel();
    bool isBusy() const { return m_stage != Stage::Idle; }

    QString abcPath() const;
    QString postScriptPath() const;
    QString bitmapPath(int page) const;

signals:
    void pageRendered(const QImage &image, int page);
    // abcm2ps has written the PostScript of that many pages (0: it does
    // not say); the page asked for may lie beyond them.
    void pagesCounted(int count);
    // The first run gave no page; the second starts.
    void retrying();
    void failed(ScoreRenderer::Failure failure, const QString &detail);
    // Ghostscript failed in a way that is neither bad PostScript nor a
    // time-out; the render goes on and may still succeed.
    void ghostscriptError(const QString &description);

private:
    enum class Stage { Idle, Engraving, Converting, Decoding };

    void begin(const ScoreRequest &request);
    void runAttempt();
    void onEngraved(const ToolOutcome &outcome);
    void onConverted(const GhostscriptResult &result);
    void decodePage();
    void onDecoded();
    void attemptFailed();
    bool startPendingInstead();
    void endOverdueConversion();
    void fail(Failure failure, const QString &detail = {});

    QString m_workFolder;
    GhostscriptHost *m_ghostscript;
    Abcm2psRunner m_abcm2ps;
    QFutureWatcher<QImage> m_decoding;
    QTimer m_conversionOverdue;
    QElapsedTimer m_conversionClock;
    qint64 m_lastConversionMs = 0;
    int m_abcm2psTimeLimit = 2000;

    Stage m_stage = Stage::Idle;
    ScoreRequest m_current;
    QByteArray m_abcText;  // the working text in UTF-8, as abcm2ps reads it
    std::optional<ScoreRequest> m_pending;
    int m_attempt = 0;
};
