#include "score/scorerenderer.h"

#include "core/result.h"
#include "score/abcm2psarguments.h"
#include "score/ghostscripthost.h"
#include "score/pagebitmaparguments.h"
#include "score/postscriptpages.h"

#include <QDir>
#include <QFile>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace {

constexpr int kAttempts = 2;
// abcm2ps's name for its standard input.
const QString kStandardInput = QStringLiteral("-");
// A page usually takes a small part of this, even on a busy machine; a
// big tune's pages may take longer, as its last page did.
constexpr int kUsualConversionMs = 1000;
constexpr int kUsualConversionsOfTheLast = 4;

// A working file of this render only: no need to make it safe on disk first.
Status writeWorkingFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size())
        return {};
    return Failure{QStringLiteral("Cannot write the file \"%1\". %2").arg(path, file.errorString())};
}

} // namespace

ScoreRenderer::ScoreRenderer(const QString &workFolder, GhostscriptHost *ghostscript, QObject *parent)
    : QObject(parent)
    , m_workFolder(workFolder)
    , m_ghostscript(ghostscript)
{
    m_ghostscript->setParent(this);
    connect(&m_abcm2ps, &Abcm2psRunner::finished, this, &ScoreRenderer::onEngraved);
    connect(m_ghostscript, &GhostscriptHost::finished, this, &ScoreRenderer::onConverted);
    connect(&m_decoding, &QFutureWatcher<QImage>::finished, this, &ScoreRenderer::onDecoded);
    m_conversionOverdue.setSingleShot(true);
    connect(&m_conversionOverdue, &QTimer::timeout, this, &ScoreRenderer::endOverdueConversion);
}

// A decoding thread must not outlive the watcher that waits for it.
ScoreRenderer::~ScoreRenderer()
{
    cancel();
    m_decoding.waitForFinished();
}

void ScoreRenderer::setGhostscriptTimeLimit(int milliseconds)
{
    m_ghostscript->setTimeLimit(std::chrono::milliseconds(milliseconds));
}

void ScoreRenderer::render(const ScoreRequest &request)
{
    if (!isBusy()) {
        begin(request);
        return;
    }
    m_pending = request;
    endOverdueConversion();
}

// Killing the helper costs its restart: worth it only for a run that is
// not about to end.
void ScoreRenderer::endOverdueConversion()
{
    if (m_stage != Stage::Converting || !m_pending || m_conversionOverdue.isActive())
        return;
    m_ghostscript->cancel();
    startPendingInstead();
}

void ScoreRenderer::cancel()
{
    m_pending.reset();
    const Stage stage = std::exchange(m_stage, Stage::Idle);
    if (stage == Stage::Engraving)
        m_abcm2ps.cancel();
    else if (stage == Stage::Converting)
        m_ghostscript->cancel();
}

QString ScoreRenderer::abcPath() const
{
    return m_workFolder + QStringLiteral("/score.abc");
}

QString ScoreRenderer::postScriptPath() const
{
    return m_workFolder + QStringLiteral("/score.ps");
}

QString ScoreRenderer::bitmapPath(int page) const
{
    return m_workFolder + QStringLiteral("/score-page%1.bmp").arg(page);
}

void ScoreRenderer::begin(const ScoreRequest &request)
{
    m_current = request;
    m_current.page = qMax(1, request.page);
    m_attempt = 0;
    m_stage = Stage::Engraving;
    QDir().mkpath(m_workFolder);
    m_abcText = request.abcText.toUtf8();
    if (const Status written = writeWorkingFile(abcPath(), m_abcText); !written) {
        fail(Failure::Error, written.error());
        return;
    }
    runAttempt();
}

void ScoreRenderer::runAttempt()
{
    ++m_attempt;
    m_stage = Stage::Engraving;
    const QStringList arguments = scoreAbcm2psArguments(kStandardInput, m_current.tablatureOption,
                                                        m_current.fontOption, m_current.userOptions,
                                                        postScriptPath());
    m_abcm2ps.start({m_current.abcm2ps, arguments, abcm2psFolder(m_current.tuneFile, m_workFolder)}, m_abcText,
                    postScriptPath(), m_abcm2psTimeLimit);
}

void ScoreRenderer::onEngraved(const ToolOutcome &outcome)
{
    if (m_stage != Stage::Engraving || startPendingInstead())
        return;
    if (outcome.status == ToolOutcome::Status::StartFailed) {
        fail(Failure::Error, outcome.text);
        return;
    }
    if (!outcome.isReady()) {
        attemptFailed();
        return;
    }
    // A second run would be cut as the first: the disk is full.
    if (const Status whole = checkWholePostScript(postScriptPath(), outcome.standardOutput); !whole) {
        fail(Failure::Error, whole.error());
        return;
    }
    emit pagesCounted(postScriptPageCount(postScriptPath()));
    // A page beyond the last writes no bitmap: an older one must not stand in.
    const QString bitmap = bitmapPath(m_current.page);
    QFile::remove(bitmap);
    m_stage = Stage::Converting;
    m_conversionOverdue.start(std::max<qint64>(kUsualConversionMs, kUsualConversionsOfTheLast * m_lastConversionMs));
    m_conversionClock.start();
    m_ghostscript->start(pageBitmapArguments(postScriptPath(), bitmap, m_current.page, m_current.resolution));
}

void ScoreRenderer::onConverted(const GhostscriptResult &result)
{
    if (m_stage != Stage::Converting)
        return;
    // A run that ran out of time tells nothing of how long pages take.
    if (result.outcome != GhostscriptResult::Outcome::TimedOut)
        m_lastConversionMs = m_conversionClock.elapsed();
    if (startPendingInstead())
        return;
    switch (result.outcome) {
    case GhostscriptResult::Outcome::LibraryMissing:
        fail(Failure::GhostscriptMissing, result.message);
        return;
    case GhostscriptResult::Outcome::TimedOut:
        fail(Failure::TimedOut, result.message);
        return;
    case GhostscriptResult::Outcome::Error:
        emit ghostscriptError(result.message);
        break;
    case GhostscriptResult::Outcome::Succeeded:
    case GhostscriptResult::Outcome::Failed:
        break;
    }
    decodePage();
}

// The bitmap is read on a worker thread, already in the screen's pixel
// format: only the finished picture comes back to the window's thread.
void ScoreRenderer::decodePage()
{
    m_stage = Stage::Decoding;
    auto promise = std::make_shared<QPromise<QImage>>();
    m_decoding.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([promise, path = bitmapPath(m_current.page)] {
        QImage image(path);
        if (!image.isNull())
            image.convertTo(QImage::Format_RGB32);
        promise->addResult(image);
        promise->finish();
    });
}

void ScoreRenderer::onDecoded()
{
    if (m_stage != Stage::Decoding || startPendingInstead())
        return;
    const QImage image = m_decoding.future().resultCount() > 0 ? m_decoding.result() : QImage();
    QFile::remove(bitmapPath(m_current.page));
    if (image.isNull()) {
        attemptFailed();
        return;
    }
    m_stage = Stage::Idle;
    emit pageRendered(image, m_current.page);
}

void ScoreRenderer::attemptFailed()
{
    if (m_attempt < kAttempts) {
        emit retrying();
        runAttempt();
        return;
    }
    fail(m_current.page > 1 ? Failure::EndOfScore : Failure::InvalidAbc);
}

bool ScoreRenderer::startPendingInstead()
{
    if (!m_pending)
        return false;
    begin(*std::exchange(m_pending, std::nullopt));
    return true;
}

void ScoreRenderer::fail(Failure failure, const QString &detail)
{
    m_stage = Stage::Idle;
    emit failed(failure, detail);
}
