#pragma once

#include "app/toolrunner.h"

#include <QList>
#include <QObject>
#include <QString>

// One tune to try: its node's caption and its text ("X:" first, lines read
// from included files in place of the include lines).
struct AnalysisTune
{
    QString caption;
    QString text;
};

// How a run ended: the tunes abcm2ps could not engrave, those it engraved
// with errors, and where it stopped when it was cancelled.
struct AnalysisResult
{
    enum class Verdict { Failed, Errors };
    struct Entry
    {
        QString caption;
        Verdict verdict = Verdict::Failed;
    };

    QList<Entry> entries;
    int tuneCount = 0;
    int stoppedAt = 0;       // the tune being tried when the run was cancelled; 0: it ran to the end
    QString startFailure;    // abcm2ps could not be started: why, naming it
};

// Tries each tune alone with abcm2ps, as the score view calls it, in working
// files of its own: a tune whose PostScript does not come within the limit,
// twice, has failed; one engraved while abcm2ps exits with an error has
// errors. The windows keep running meanwhile; cancel() stops at once.
class AnalysisRun : public QObject
{
    Q_OBJECT

public:
    // abcm2ps: the program, then the tablature, font and user options, and
    // the file the tunes come from (see abcm2psFolder).
    struct Engraver
    {
        QString program;
        QString tablatureOption;
        QString fontOption;
        QString userOptions;
        QString tuneFile;
    };

    AnalysisRun(const Engraver &engraver, const QString &workingFolder, int tryLimitMs, QObject *parent = nullptr);

    void start(const QList<AnalysisTune> &tunes);
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    // Tune number (from 1) now tried.
    void tuneStarted(int number);
    void finished(const AnalysisResult &result);

private:
    void tryTune();
    void onTried(const ToolOutcome &outcome);
    void nextTune();
    void finish();

    Engraver m_engraver;
    QString m_folder;
    int m_tryLimitMs;
    ToolRunner m_runner;
    QList<AnalysisTune> m_tunes;
    AnalysisResult m_result;
    qsizetype m_current = 0;
    int m_try = 0;
    bool m_running = false;
};
