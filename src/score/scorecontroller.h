#pragma once

#include "score/scorerenderer.h"

#include <QObject>

class GhostscriptHost;
class ScorePane;
class TuneSource;

// The score pane's logic: what is rendered when, and what the pane shows
// for each outcome. The main window owns it, forwards its score controls'
// handlers to it (ScoreView's pageRequested to upd_page_Change) and shows
// manualModeChanged() on its see-score and pause controls.
class ScoreController : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the Ghostscript host; the pane and the source must
    // outlive the controller. Working files go to <gDirUser>/user/cache.
    ScoreController(ScorePane *pane, TuneSource *source, GhostscriptHost *ghostscript,
                    QObject *parent = nullptr);
    ~ScoreController() override;

    // Renders the current tune's page at the resolution in dots per inch;
    // in manual mode only when doRefresh. Never waits for the tools.
    void PartitionRefresh(int resolution, int page, bool doRefresh);
    // Shows a short text in the pane with the message picture; nothing for
    // a text of blanks.
    void AfficherMessage(const QString &text);

    bool isManualMode() const { return m_manualMode; }
    void setManualMode(bool manual);
    int zoom() const { return m_zoom; }

    void sl_Zoom_Change(int value);
    // The page spinner asked for a page: rendered in manual mode too, and
    // shown from its top.
    void upd_page_Change(int page);
    void bt_seeScore_Click();
    void chk_OneLine_Click(bool ticked);
    // Item `index` of a tablature list of `itemCount` items becomes the
    // tablature of the next renders (item 0: none).
    void lst_Tabs_Click(int index, int itemCount);
    // Fonts with Cyrillic glyphs on or off; renders at once (as the
    // see-score button does) when renderNow, i.e. the main window is active.
    void chk_cyril_Click(bool ticked, bool renderNow);
    // Esc: stops the render in progress and says so.
    void stopRendering();
    // Renders the page in the page box at the current zoom.
    void refreshFromPageBox(bool doRefresh);

    ScoreRenderer &renderer() { return *m_renderer; }

signals:
    void manualModeChanged(bool manual);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ScoreRequest requestFor(int resolution, int page) const;
    QString workingText() const;
    QImage blankScore() const;
    void showFailure(const QString &text);
    void onPageRendered(const QImage &image, int page);
    void onRetrying();
    void onFailed(ScoreRenderer::Failure failure, const QString &detail);
    void onGhostscriptMissing(const QString &detail);

    ScorePane *m_pane;
    TuneSource *m_source;
    ScoreRenderer *m_renderer;
    int m_zoom = 110;
    bool m_manualMode = false;
    bool m_oneLine = false;
};
