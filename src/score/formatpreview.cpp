/*
 * Produces a preview page in two stages. First abcm2ps writes preview.ps from a working copy of
 * the format file. Then Ghostscript renders one page of it to preview.bmp, which is loaded as an
 * image and deleted. m_stage records which stage is running, and each completion handler ignores
 * callbacks that arrive for a stage that is no longer current. A request made while busy waits in
 * m_pending, and finish() starts it once the run is idle.
 */
#include "score/formatpreview.h"

#include "score/abcm2psarguments.h"
#include "score/engravingformat.h"
#include "score/exportarguments.h"
#include "score/ghostscripthost.h"
#include "score/postscriptpages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

constexpr int kAbcm2psTimeLimitMs = 20000;

} // namespace

FormatPreview::FormatPreview(const QString &workFolder, GhostscriptHost *ghostscript, QObject *parent)
    : QObject(parent)
    , m_workFolder(workFolder)
    , m_ghostscript(ghostscript)
{
    // The host becomes a child of this object, so it is deleted with it.
    m_ghostscript->setParent(this);
    connect(&m_abcm2ps, &ToolRunner::finished, this, &FormatPreview::onEngraved);
    connect(m_ghostscript, &GhostscriptHost::finished, this, &FormatPreview::onConverted);
}

FormatPreview::~FormatPreview()
{
    cancel();
}

void FormatPreview::request(const PreviewRequest &request)
{
    emit requested();
    if (!isBusy()) {
        m_pending.reset();
        begin(request);
        return;
    }
    PreviewRequest newest = request;
    if (m_pending)
        newest.keepPostScript = newest.keepPostScript && m_pending->keepPostScript;
    m_pending = newest;
}

void FormatPreview::cancel()
{
    m_pending.reset();
    // Idle is set before cancelling, so any late callback fails the stage checks in onEngraved and
    // onConverted.
    const Stage stage = std::exchange(m_stage, Stage::Idle);
    if (stage == Stage::Engraving)
        m_abcm2ps.cancel();
    else if (stage == Stage::Converting)
        m_ghostscript->cancel();
}

QString FormatPreview::formatPath() const
{
    return m_workFolder + QStringLiteral("/preview.fmt");
}

QString FormatPreview::postScriptPath() const
{
    return m_workFolder + QStringLiteral("/preview.ps");
}

QString FormatPreview::bitmapPath() const
{
    return m_workFolder + QStringLiteral("/preview.bmp");
}

void FormatPreview::begin(const PreviewRequest &request)
{
    m_current = request;
    // A page of 0 or below is treated as page 1.
    m_current.page = qMax(1, request.page);
    QDir().mkpath(m_workFolder);
    // Without an existing preview.ps, abcm2ps runs even when keepPostScript is set.
    if (request.keepPostScript && QFileInfo::exists(postScriptPath()))
        convert();
    else
        engrave();
}

void FormatPreview::engrave()
{
    m_stage = Stage::Engraving;
    emit engravingStarted();
    if (!writeWorkingFormat(m_current.formatPath, formatPath(), m_current.fileName)) {
        // An empty image makes finish() emit pageMissing.
        finish({});
        return;
    }
    const QStringList arguments =
        formatFileAbcm2psArguments(m_current.abcPath, m_current.fontOption, postScriptPath(), formatPath(),
                                   m_current.tablatureFile, m_current.tablatureIndex);
    m_abcm2ps.start({m_current.abcm2ps, arguments, abcm2psFolder(m_current.tuneFile, m_workFolder)},
                    postScriptPath(), kAbcm2psTimeLimitMs);
}

// A page beyond the last writes no bitmap: an older one must not stand in.
void FormatPreview::convert()
{
    m_stage = Stage::Converting;
    QFile::remove(bitmapPath());
    m_ghostscript->start(previewGhostscriptArguments(postScriptPath(), bitmapPath(), m_current.page,
                                                     m_current.paper, m_current.resolution));
}

// A cut file goes, so that a later page or zoom engraves anew rather than
// draw from it.
void FormatPreview::onEngraved(const ToolOutcome &outcome)
{
    if (m_stage != Stage::Engraving)
        return;
    if (outcome.isReady() && checkWholePostScript(postScriptPath(), outcome.standardOutput)) {
        convert();
        return;
    }
    QFile::remove(postScriptPath());
    finish({});
}

void FormatPreview::onConverted(const GhostscriptResult &)
{
    if (m_stage != Stage::Converting)
        return;
    // The Ghostscript result is not consulted; a missing bitmap gives a null image and so
    // pageMissing.
    QImage page(bitmapPath());
    QFile::remove(bitmapPath());
    finish(page);
}

void FormatPreview::finish(const QImage &image)
{
    m_stage = Stage::Idle;
    if (image.isNull())
        emit pageMissing();
    else
        emit pageShown(image, m_current.page);
    // A slot on the emitted signal may already have started a new run through request(), which
    // clears m_pending.
    if (m_pending && !isBusy())
        begin(*std::exchange(m_pending, std::nullopt));
}
