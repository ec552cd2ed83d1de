#pragma once

#include "player/beattimer.h"
#include "player/metronome.h"
#include "player/metronomeclicks.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class SynthSink;

// The metronome: clicks at the chosen tempo with an accent on the first
// beat of the bar, and a spot that shows the beat.
class f_metro : public QWidget
{
    Q_OBJECT

public:
    // The clicks sound on synth; the beat comes from timer, a precise one
    // of its own when none is given.
    f_metro(QWidget *mainWindow, SynthSink &synth, std::unique_ptr<BeatTimer> timer = {});
    ~f_metro() override;

    void chk_start_Click();
    void opt_mes_Click(int index);
    void sl_bpm_Change();
    void txt_bpm_Change();
    // One tick of the beat; runs on the timer's thread.
    void tm_beat_Timer();
    bool isRunning() const;

    QLineEdit *txt_bpm = nullptr;
    QSlider *sl_bpm = nullptr;
    QList<QRadioButton *> opt_mes;   // 4/4, 2/4, 3/4, 1/4 (+), 1/4 (-)
    QPushButton *chk_start = nullptr;
    QLabel *lab_spot = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void layOut();
    void connectControls();
    void startBeat();
    void stopBeat();
    Metronome::Bar chosenBar() const;
    void showSpot(bool firstBeat);
    void showRunning(bool running);

    Metronome m_metronome;
    MetronomeClicks m_clicks;
    std::unique_ptr<BeatTimer> m_timer;
};
