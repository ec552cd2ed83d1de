/*
 * Runs abcm2ps on one tune at a time, each written to the same working file, and waits for
 * ToolRunner's finished signal before moving on. start() resets the result and calls tryTune().
 * onTried() then retries the tune, records a verdict and calls nextTune(), or stops the run when
 * abcm2ps cannot start. finish() emits the result when the list ends, on cancel, or on a failure.
 * m_running makes onTried ignore outcomes that arrive after the run has stopped.
 */
#include "texttools/analysisrun.h"

#include "platform/textfile.h"
#include "score/abcm2psarguments.h"

#include <QDir>

namespace {

const QString kTuneFile = QStringLiteral("analyse.abc");
const QString kPostScriptFile = QStringLiteral("analyse.ps");
// A tune that is not ready after this many tries is listed as Failed.
constexpr int kTries = 2;

} // namespace

AnalysisRun::AnalysisRun(const Engraver &engraver, const QString &workingFolder, int tryLimitMs, QObject *parent)
    : QObject(parent), m_engraver(engraver), m_folder(workingFolder), m_tryLimitMs(tryLimitMs)
{
    connect(&m_runner, &ToolRunner::finished, this, &AnalysisRun::onTried);
}

void AnalysisRun::start(const QList<AnalysisTune> &tunes)
{
    m_tunes = tunes;
    m_result = AnalysisResult();
    m_result.tuneCount = int(tunes.size());
    m_current = 0;
    m_running = true;
    QDir().mkpath(m_folder);
    if (m_tunes.isEmpty()) {
        finish();
        return;
    }
    m_try = 0;
    tryTune();
}

// The running abcm2ps is killed; the list says where the run stopped.
void AnalysisRun::cancel()
{
    if (!m_running)
        return;
    // This is 1-based, like tuneStarted. m_running is cleared before the runner is cancelled, so
    // onTried drops any outcome that follows.
    m_result.stoppedAt = int(m_current) + 1;
    m_running = false;
    m_runner.cancel();
    finish();
}

void AnalysisRun::tryTune()
{
    ++m_try;
    // Only the first try announces the tune, so a retry signals nothing.
    if (m_try == 1)
        emit tuneStarted(int(m_current) + 1);
    const QDir folder(m_folder);
    const QString tuneFile = folder.filePath(kTuneFile);
    // If the tune cannot be written, the whole run ends as a start failure.
    if (const Status written = writeTextFile(tuneFile, m_tunes[m_current].text + QStringLiteral("\r\n"),
                                             TextEncoding::Utf8);
        !written) {
        m_result.startFailure = written.error();
        m_running = false;
        finish();
        return;
    }
    const QString postScriptFile = folder.filePath(kPostScriptFile);
    const QStringList arguments = scoreAbcm2psArguments(tuneFile, m_engraver.tablatureOption, m_engraver.fontOption,
                                                        m_engraver.userOptions, postScriptFile);
    m_runner.start({m_engraver.program, arguments, abcm2psFolder(m_engraver.tuneFile, m_folder), {}}, postScriptFile,
                   m_tryLimitMs);
}

void AnalysisRun::onTried(const ToolOutcome &outcome)
{
    if (!m_running)
        return;
    using Status = ToolOutcome::Status;
    if (outcome.status == Status::StartFailed) {
        m_result.startFailure = outcome.text;
        m_running = false;
        finish();
        return;
    }
    // A nonzero exit code lists the tune with Errors; a zero one lists nothing.
    if (outcome.isReady()) {
        if (outcome.exitCode != 0)
            m_result.entries.append({m_tunes[m_current].caption, AnalysisResult::Verdict::Errors});
        nextTune();
        return;
    }
    // With kTries at 2, a second unready outcome lists the tune as Failed.
    if (m_try < kTries) {
        tryTune();
        return;
    }
    m_result.entries.append({m_tunes[m_current].caption, AnalysisResult::Verdict::Failed});
    nextTune();
}

void AnalysisRun::nextTune()
{
    ++m_current;
    m_try = 0;
    if (m_current < m_tunes.size()) {
        tryTune();
        return;
    }
    m_running = false;
    finish();
}

void AnalysisRun::finish()
{
    emit finished(m_result);
}
