/*
 * A metronome window: the tempo box and the slider mirror each other, the bar options choose the
 * accent pattern, and the start button runs a BeatTimer that ticks a Metronome. Each tick plays
 * its click on the synth at once, from the timer's thread, then queues the spot's colour onto the
 * window's thread. Choosing a bar or typing a valid tempo while running restarts the timer; an
 * invalid tempo turns the text red and leaves the beat alone. Closing stops the timer and silences
 * the clicks, and the window deletes itself.
 */
#include "player/f_metro.h"

#include "app/langtexts.h"
#include "platform/numbers.h"
#include "player/beattimer.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// The box's text and the slider's value both start here, so they agree before any handler is
// connected.
constexpr int kStartTempo = 120;
// The start button is green while stopped and red while running; kRed also marks an invalid
// tempo's text.
const QString kGreen = u"rgb(0, 192, 0)"_s;
const QString kRed = u"rgb(255, 0, 0)"_s;

// Valid tempos show yellow on black, invalid ones red on black.
void colourText(QLineEdit *box, bool valid)
{
    box->setStyleSheet(u"background-color: black; color: %1;"_s.arg(valid ? u"rgb(255, 255, 0)"_s : kRed));
}
} // namespace

// Controls are made and set before connectControls runs, so their starting setValue and setChecked
// calls reach no handler.
f_metro::f_metro(QWidget *mainWindow, SynthSink &synth, std::unique_ptr<BeatTimer> timer)
    : QWidget(mainWindow, Qt::Window), m_clicks(synth),
      m_timer(timer ? std::move(timer) : std::make_unique<PreciseBeatTimer>())
{
    setObjectName(u"f_metro"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    setWindowTitle(GetLangString(u"Menus"_s, u"<metro>"_s).remove(u"..."_s));
    createControls();
    layOut();
    connectControls();
}

// The timer stops before the clicks it plays on go.
f_metro::~f_metro()
{
    m_timer->stop();
}

void f_metro::createControls()
{
    txt_bpm = new QLineEdit(QString::number(kStartTempo), this);
    txt_bpm->setObjectName(u"txt_bpm"_s);
    txt_bpm->setAlignment(Qt::AlignCenter);
    QFont big = txt_bpm->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    txt_bpm->setFont(big);
    colourText(txt_bpm, true);
    sl_bpm = new QSlider(Qt::Horizontal, this);
    sl_bpm->setObjectName(u"sl_bpm"_s);
    sl_bpm->setRange(Metronome::kSlowest, Metronome::kFastest);
    sl_bpm->setSingleStep(1);
    sl_bpm->setPageStep(5);
    sl_bpm->setTickInterval(10);
    sl_bpm->setTickPosition(QSlider::TicksBelow);
    sl_bpm->setValue(kStartTempo);
    // The order of these labels must match the bars array in chosenBar, which maps option i to
    // bars[i].
    const QStringList bars{u"4/4"_s, u"2/4"_s, u"3/4"_s, u"1/4 (+)"_s, u"1/4 (-)"_s};
    for (int i = 0; i < bars.size(); ++i) {
        auto *option = new QRadioButton(bars[i], this);
        option->setObjectName(u"opt_mes(%1)"_s.arg(i));
        opt_mes << option;
    }
    opt_mes.first()->setChecked(true);
    chk_start = new QPushButton(u"►"_s, this);
    chk_start->setObjectName(u"chk_start"_s);
    chk_start->setCheckable(true);
    chk_start->setMinimumHeight(chk_start->sizeHint().height() * 2);
    lab_spot = new QLabel(this);
    lab_spot->setObjectName(u"lab_spot"_s);
    lab_spot->setFixedSize(24, 24);
    showRunning(false);
    showSpot(false);
}

void f_metro::layOut()
{
    auto *bars = new QGridLayout;
    for (int i = 0; i < opt_mes.size(); ++i)
        bars->addWidget(opt_mes[i], i % 3, i / 3);
    auto *start = new QHBoxLayout;
    // Stretch 1 gives the button the spare width; the spot keeps its fixed 24 by 24.
    start->addWidget(chk_start, 1);
    start->addWidget(lab_spot);
    auto *column = new QVBoxLayout(this);
    column->addWidget(txt_bpm);
    column->addWidget(sl_bpm);
    column->addLayout(bars);
    column->addLayout(start);
}

void f_metro::connectControls()
{
    connect(chk_start, &QPushButton::toggled, this, &f_metro::chk_start_Click);
    for (int i = 0; i < opt_mes.size(); ++i)
        connect(opt_mes[i], &QRadioButton::clicked, this, [this, i] { opt_mes_Click(i); });
    connect(sl_bpm, &QSlider::valueChanged, this, &f_metro::sl_bpm_Change);
    // setText in sl_bpm_Change also fires this, and txt_bpm_Change sets the slider back; a QSlider
    // set to its current value emits nothing, so the loop ends.
    connect(txt_bpm, &QLineEdit::textChanged, this, &f_metro::txt_bpm_Change);
}

bool f_metro::isRunning() const
{
    // Running is judged by the timer, not by the button's state.
    return m_timer->isActive();
}

// A red tempo starts nothing: the button goes back up, green.
void f_metro::chk_start_Click()
{
    if (chk_start->isChecked() && !Metronome::isValidTempo(txt_bpm->text())) {
        // setChecked(false) emits toggled, which re-enters this method unchecked: that call stops
        // the beat and paints the button green.
        chk_start->setChecked(false);
        return;
    }
    if (chk_start->isChecked())
        startBeat();
    else
        stopBeat();
    showRunning(chk_start->isChecked());
    sl_bpm->setFocus();
}

void f_metro::startBeat()
{
    // Stopping first means a restart never leaves the previous timer running beside the new one.
    m_timer->stop();
    const Metronome::Bar bar = chosenBar();
    m_metronome.start(bar);
    // Half-way tempos round to even: "120.5" gives 120, "121.5" gives 122.
    const int tempo = int(roundHalfEven(Val(txt_bpm->text())));
    m_timer->start(Metronome::intervalMs(tempo, bar), [this] { tm_beat_Timer(); });
}

void f_metro::stopBeat()
{
    m_timer->stop();
    showSpot(false);
}

Metronome::Bar f_metro::chosenBar() const
{
    const Metronome::Bar bars[] = {Metronome::Bar::FourFour, Metronome::Bar::TwoFour, Metronome::Bar::ThreeFour,
                                   Metronome::Bar::OneBeatLoud, Metronome::Bar::OneBeatSoft};
    for (int i = 0; i < opt_mes.size(); ++i) {
        if (opt_mes[i]->isChecked())
            return bars[i];
    }
    // Reached only if no option is checked.
    return Metronome::Bar::FourFour;
}

void f_metro::opt_mes_Click(int)
{
    // While stopped a new bar is only read at the next start.
    if (isRunning())
        startBeat();
}

void f_metro::sl_bpm_Change()
{
    txt_bpm->setText(QString::number(sl_bpm->value()));
}

// An invalid tempo leaves a running metronome as it is.
void f_metro::txt_bpm_Change()
{
    const bool valid = Metronome::isValidTempo(txt_bpm->text());
    colourText(txt_bpm, valid);
    if (!valid)
        return;
    if (isRunning())
        startBeat();
    // Fractional text is rounded for the slider, for example "99.5" sets 100.
    sl_bpm->setValue(int(roundHalfEven(Val(txt_bpm->text()))));
}

// The click goes at once; the spot follows on the window's thread.
void f_metro::tm_beat_Timer()
{
    const Metronome::Tick tick = m_metronome.tick();
    m_clicks.play(tick.click);
    // With this as context, invokeMethod queues the lambda when called from another thread;
    // firstBeat is copied in, since tick is gone by then.
    QMetaObject::invokeMethod(this, [this, first = tick.firstBeat] { showSpot(first); });
}

void f_metro::showSpot(bool firstBeat)
{
    // Green on the bar's first beat, black otherwise; a 12px radius on the 24px label makes the
    // spot round.
    lab_spot->setStyleSheet(u"background-color: %1; border-radius: 12px;"_s.arg(firstBeat ? u"rgb(0, 255, 0)"_s
                                                                                          : u"black"_s));
}

void f_metro::showRunning(bool running)
{
    chk_start->setStyleSheet(u"background-color: %1; font-size: 18pt;"_s.arg(running ? kRed : kGreen));
}

void f_metro::closeEvent(QCloseEvent *event)
{
    // The timer stops before the synth is silenced, so no click sounds after closing.
    m_timer->stop();
    m_clicks.silence();
    event->accept();
}
