/*
 * Decides when the score is rendered and what the pane shows for each outcome. Zoom, page,
 * one-line, tablature, Cyrillic and see-score handlers all end in PartitionRefresh. It builds a
 * ScoreRequest from the tune source and the global tool settings and hands it to ScoreRenderer.
 * The renderer's signals come back through onPageRendered, onRetrying and onFailed to the pane.
 * Manual mode drops refreshes that are not explicit, and a missing Ghostscript turns it on. An
 * application-wide event filter lets Esc stop a busy render.
 */
#include "score/scorecontroller.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/usercache.h"
#include "score/abcm2psarguments.h"
#include "score/ghostscripthost.h"
#include "score/scorepane.h"
#include "score/scoreworkingtext.h"
#include "score/tunesource.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// The zoom is passed to the renderer as the resolution in dots per inch, and sl_Zoom_Change clamps
// it: 400 becomes 300, and 20 becomes 50.
constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 300;

const QString kEscapePressedText = QStringLiteral("Escape was pressed, refreshing stopped");
const QString kSecondAttemptText = QStringLiteral("Can't display the score > second attempt, please wait...");
const QString kEndOfScoreText = QStringLiteral(" - - - (end of score) - - -");
const QString kInvalidAbcText = QStringLiteral("Can't display the score : maybe invalid ABC code.");
const QString kTimedOutText = QStringLiteral("Can't display the score : %1");
const QString kOperation = QStringLiteral("PartitionRefresh");
const QString kBlankScorePicture = QStringLiteral("img/blank_std.png");
const QString kMessagePicture = QStringLiteral("img/wpoint.png");

// The pane's own messages start on a new line, one blank in.
QString paneText(const QString &text)
{
    return QStringLiteral("\n ") + text;
}

} // namespace

ScoreController::ScoreController(ScorePane *pane, TuneSource *source, GhostscriptHost *ghostscript,
                                 QObject *parent)
    : QObject(parent)
    , m_pane(pane)
    , m_source(source)
    , m_renderer(new ScoreRenderer(userCacheFolder(), ghostscript, this))
{
    connect(m_renderer, &ScoreRenderer::pageRendered, this, &ScoreController::onPageRendered);
    connect(m_renderer, &ScoreRenderer::pagesCounted, this, [this](int count) { m_pane->showPageCount(count); });
    connect(m_renderer, &ScoreRenderer::retrying, this, &ScoreController::onRetrying);
    connect(m_renderer, &ScoreRenderer::failed, this, &ScoreController::onFailed);
    connect(m_renderer, &ScoreRenderer::ghostscriptError, this,
            [](const QString &description) { Prompter::instance().errorReport(kOperation, description); });
    // Filtering at the application level lets Esc be seen whatever widget has the focus.
    QCoreApplication::instance()->installEventFilter(this);
}

ScoreController::~ScoreController()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void ScoreController::PartitionRefresh(int resolution, int page, bool doRefresh)
{
    // In manual mode only explicit requests pass. For example, a zoom change calls this with
    // false, and nothing is rendered until see-score is clicked.
    if (m_manualMode && !doRefresh)
        return;
    m_pane->clearMessage();
    if (gKTuneCur.isEmpty() || m_source->tuneText().isEmpty()) {
        // The render in progress is cancelled so that a late page cannot cover the empty score. A
        // count of 0 tells the pane the page count is not known.
        m_renderer->cancel();
        m_pane->showPicture(blankScore());
        m_pane->showPageCount(0);
        return;
    }
    // A page below 1, such as the 0 an empty page box gives, becomes page 1.
    m_renderer->render(requestFor(resolution, qMax(1, page)));
}

void ScoreController::AfficherMessage(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    m_pane->showMessage(QImage(resourcePath(kMessagePicture)), text);
}

void ScoreController::setManualMode(bool manual)
{
    if (manual == m_manualMode)
        return;
    m_manualMode = manual;
    emit manualModeChanged(manual);
}

void ScoreController::sl_Zoom_Change(int value)
{
    m_zoom = qBound(kMinZoom, value, kMaxZoom);
    // doRefresh is false, so in manual mode the new zoom is only stored and is used by the next
    // explicit render.
    refreshFromPageBox(false);
    m_pane->focusPane();
}

void ScoreController::upd_page_Change(int page)
{
    // doRefresh is true: a page picked on the spinner renders even in manual mode.
    PartitionRefresh(m_zoom, page, true);
    m_pane->scrollToTop();
}

void ScoreController::bt_seeScore_Click()
{
    refreshFromPageBox(true);
}

void ScoreController::chk_OneLine_Click(bool ticked)
{
    m_oneLine = ticked;
    refreshFromPageBox(false);
}

void ScoreController::lst_Tabs_Click(int index, int itemCount)
{
    // The option is worked out from the format file as it is now. Only later renders use it.
    gOptTabs = tablatureOption(gFmtFile, index, itemCount);
    refreshFromPageBox(false);
}

void ScoreController::chk_cyril_Click(bool ticked, bool renderNow)
{
    gLocAbcm2ps = cyrillicFontOption(ticked);
    if (renderNow)
        bt_seeScore_Click();
}

void ScoreController::stopRendering()
{
    if (!m_renderer->isBusy())
        return;
    m_renderer->cancel();
    AfficherMessage(paneText(kEscapePressedText));
}

// Esc anywhere stops a render, as long as one runs; the key still reaches
// its widget.
bool ScoreController::eventFilter(QObject *watched, QEvent *event)
{
    // The key is read only for a KeyPress while busy. The base result is returned, so the key
    // still reaches its widget.
    if (event->type() == QEvent::KeyPress && m_renderer->isBusy()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        stopRendering();
    return QObject::eventFilter(watched, event);
}

void ScoreController::refreshFromPageBox(bool doRefresh)
{
    PartitionRefresh(m_zoom, m_pane->pageInBox(), doRefresh);
}

ScoreRequest ScoreController::requestFor(int resolution, int page) const
{
    ScoreRequest request;
    // The request copies the global tool settings at the moment it is made. A setting changed
    // during a render applies from the next request.
    request.abcText = workingText();
    request.tuneFile = m_source->filePath();
    request.abcm2ps = gToolAbcm2ps;
    request.tablatureOption = gOptTabs;
    request.fontOption = gLocAbcm2ps;
    request.userOptions = gCmdAbcm2ps;
    request.page = page;
    request.resolution = resolution;
    return request;
}

// In one-line mode the one-line tune is engraved with or without the file
// header, as the setting says. abcm2ps reads the text from its standard
// input, so it would print no name for "$F".
QString ScoreController::workingText() const
{
    // With no ini file, or no useHdr value, the file header is used: the default is "1".
    const bool useHeader =
        !gIni || gIni->getValue(QStringLiteral("Editeur"), QStringLiteral("useHdr"), QStringLiteral("1")) == u"1";
    const QString tune = m_oneLine ? m_source->oneLineTune() : m_source->tuneText();
    return withFileNameInHeaders(scoreWorkingText(useHeader ? m_source->fileHeader() : QString(), tune, useHeader),
                                 m_source->fileName());
}

QImage ScoreController::blankScore() const
{
    // The picture is loaded once, on first need, into a global and reused. If loading fails, it
    // stays null and is tried again on the next call.
    if (gBlankScore.isNull())
        gBlankScore = QImage(resourcePath(kBlankScorePicture));
    return gBlankScore;
}

// No page stays behind a failure: the empty score does.
void ScoreController::showFailure(const QString &text)
{
    // showPicture sets the picture that stays behind the message. showMessage then shows the empty
    // score with the text, and clearing the page box stops it from naming a page that was not
    // shown.
    m_pane->showPicture(blankScore());
    m_pane->showMessage(blankScore(), text);
    m_pane->clearPageBox();
}

void ScoreController::onPageRendered(const QImage &image, int page)
{
    m_pane->clearMessage();
    m_pane->showPage(image, page);
}

void ScoreController::onRetrying()
{
    // The empty score and this text stay shown until the second attempt's page replaces them.
    showFailure(paneText(kSecondAttemptText));
}

void ScoreController::onFailed(ScoreRenderer::Failure failure, const QString &detail)
{
    switch (failure) {
    case ScoreRenderer::Failure::InvalidAbc:
        showFailure(paneText(kInvalidAbcText));
        // Only invalid ABC resets the page count. EndOfScore keeps it, because earlier pages
        // exist.
        m_pane->showPageCount(0);
        return;
    case ScoreRenderer::Failure::EndOfScore:
        showFailure(paneText(kEndOfScoreText));
        return;
    case ScoreRenderer::Failure::TimedOut:
        showFailure(paneText(kTimedOutText.arg(detail)));
        return;
    case ScoreRenderer::Failure::GhostscriptMissing:
        onGhostscriptMissing(detail);
        return;
    case ScoreRenderer::Failure::Error:
        // No text is shown in the pane; the detail goes to the error report instead.
        showFailure({});
        Prompter::instance().errorReport(kOperation, detail);
        return;
    }
}

// Without Ghostscript the score is rendered only on request for the rest of the run.
void ScoreController::onGhostscriptMissing(const QString &detail)
{
    Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<gsdllErr>"))
                                     + QStringLiteral("\n\n") + detail,
                                 Prompter::Buttons::Ok, Prompter::Icon::Warning);
    // Manual mode is set before the degraded-mode message, so the see-score and pause controls
    // show manual mode as that message appears.
    setManualMode(true);
    AfficherMessage(GetLangString(QStringLiteral("Msg"), QStringLiteral("<gsDegrad>")));
}
