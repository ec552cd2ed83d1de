// The score pane: the controller that engraves the current tune, and the
// handlers of the pane's controls.

#include "mainwindow/f_main.h"

#include "editor/abceditor.h"
#include "mainwindow/maintunesource.h"
#include "score/ghostscripthost.h"
#include "score/partitionrefresh.h"
#include "score/scorecontroller.h"
#include "score/scoreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>

namespace {

constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 300;
constexpr int kZoomPageStep = 10;

// Focus moves only while the window shows: during construction it stays put.
void focusIfShown(QWidget *widget)
{
    if (widget->isVisible())
        widget->setFocus();
}

} // namespace

// Needs the score mode read from the settings; goes before the tablature
// list's selection and the stored zoom, which it renders.
void f_main::createScoreView()
{
    sl_Zoom->setRange(kMinZoom, kMaxZoom);
    sl_Zoom->setPageStep(kZoomPageStep);
    sl_Zoom->setTickInterval(kZoomPageStep);
    sl_Zoom->setTickPosition(QSlider::TicksBelow);
    m_tuneSource = std::make_unique<MainTuneSource>(*this);
    m_scorePane = std::make_unique<ScoreView>(
        ScoreView::Controls{pic_Mus, img_Mus, txt_page, upd_page, scr_musH, scr_musV});
    m_score = std::make_unique<ScoreController>(m_scorePane.get(), m_tuneSource.get(), new GhostscriptHost);
    m_score->setManualMode(!bt_seeScore->isHidden());
    setScoreController(m_score.get());
    connectScoreControls();
}

void f_main::connectScoreControls()
{
    connect(sl_Zoom, &QSlider::valueChanged, m_score.get(), &ScoreController::sl_Zoom_Change);
    connect(m_scorePane.get(), &ScoreView::pageRequested, m_score.get(), &ScoreController::upd_page_Change);
    connect(bt_seeScore, &QPushButton::clicked, this, &f_main::bt_seeScore_Click);
    connect(chk_pauseScore, &QCheckBox::toggled, this, &f_main::chk_pauseScore_Click);
    connect(chk_OneLine[0], &QCheckBox::toggled, this, &f_main::chk_OneLine_Click);
    connect(chk_tabs, &QCheckBox::toggled, this, &f_main::chk_tabs_Click);
    connect(lst_Tabs, &QComboBox::activated, this, &f_main::lst_Tabs_Click);
    connect(chk_cyril, &QCheckBox::toggled, this, &f_main::chk_cyril_Click);
    connect(m_score.get(), &ScoreController::manualModeChanged, this, &f_main::showScoreMode);
}

void f_main::AfficherMessage(const QString &text)
{
    m_score->AfficherMessage(text);
}

void f_main::bt_seeScore_Click()
{
    m_score->bt_seeScore_Click();
}

void f_main::chk_pauseScore_Click()
{
    showPauseState(chk_pauseScore);
    focusIfShown(txt_ABC);
}

void f_main::chk_OneLine_Click(bool ticked)
{
    m_score->chk_OneLine_Click(ticked);
    focusIfShown(txt_ABC);
}

void f_main::chk_tabs_Click(bool ticked)
{
    lst_Tabs->setVisible(ticked);
    if (!ticked)
        return;
    lst_Tabs->raise();
    focusIfShown(lst_Tabs);
}

void f_main::chk_cyril_Click(bool ticked)
{
    m_score->chk_cyril_Click(ticked, QApplication::activeWindow() == this);
}

// Manual mode shows the see-score button in place of the pause box.
void f_main::showScoreMode(bool manual)
{
    bt_seeScore->setVisible(manual);
    chk_pauseScore->setVisible(!manual);
}
