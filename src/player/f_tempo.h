#pragma once

#include "player/taptempo.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;

// The tap-tempo meter: the tempo of the Space bar's taps after each tap,
// and every sample window the average. It stays above the other windows;
// every key reaches the window first.
class f_tempo : public QWidget
{
    Q_OBJECT

public:
    // Seconds of a monotonic clock; the steady clock when none is given.
    using Clock = std::function<double()>;

    f_tempo(QWidget *mainWindow, const QIcon &helpPicture, Clock clock = {});

    // Space taps, Esc closes the window.
    void Form_KeyDown(int keyCode);
    void tm_cumul_Timer();
    void sld_echantil_Click();
    void bt_stop_Click();
    void bt_hlp_Click();

    QLabel *lab_tempo = nullptr;
    QGroupBox *fr_cumul = nullptr;
    QLabel *lab_tempoCumul = nullptr;
    QSlider *sld_echantil = nullptr;
    QProgressBar *prg = nullptr;
    QPushButton *bt_stop = nullptr;
    QLabel *lab_info = nullptr;
    QLabel *lab_inst = nullptr;
    QToolButton *bt_hlp = nullptr;
    QTimer tm_cumul;   // 1000 ms: the seconds of the sample window

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls(const QIcon &helpPicture);
    void layOut();
    void loadTexts();
    void connectControls();

    TapTempo m_tempo;
    Clock m_clock;
};
