/*
 * A tap-tempo window: each Space press is timed with the clock and given to m_tempo, whose answer
 * shows as the current tempo, while tm_cumul reads an average from it once a second and moves the
 * progress bar. The slider sets the window of that average, 10 to 60 seconds, and is locked during
 * a run. The first tap only starts the run: it starts tm_cumul, locks the slider and enables Stop.
 * Stop and closing both clear the readouts, stop tm_cumul and m_tempo, empty the progress bar and
 * unlock the slider. Escape closes the window, which stays on top, opens centred on its screen and
 * deletes itself on close.
 */
#include "player/f_tempo.h"

#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/windowontop.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// The topic that bt_hlp opens.
constexpr int kHelpContext = 94;
// keyPressEvent maps Space and Escape to these codes for Form_KeyDown; any other key goes to
// QWidget.
constexpr int kSpace = 32;
constexpr int kEscape = 27;
// kNoTempo fills both readouts while nothing is measured; kFirstWindow shows in the average
// readout until its first value arrives.
const QString kNoTempo = u"---"_s;
const QString kFirstWindow = u">>>"_s;

// The timer is held by a shared_ptr so each copy of the function keeps it alive; the result is
// seconds as a double, 1.5e9 ns giving 1.5.
f_tempo::Clock steadyClock()
{
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    return [started] { return started->nsecsElapsed() / 1e9; };
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}
} // namespace

f_tempo::f_tempo(QWidget *mainWindow, const QIcon &helpPicture, Clock clock)
    : QWidget(mainWindow, Qt::Window), m_clock(clock ? std::move(clock) : steadyClock())
{
    setObjectName(u"f_tempo"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    createControls(helpPicture);
    layOut();
    loadTexts();
    connectControls();
    // Its wrapped texts need the width the layout gives them.
    setMinimumSize(sizeHint());
    SetOnTop(this, true);
    // Centres the window on its screen's free area; a window with no screen keeps its place.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void f_tempo::createControls(const QIcon &helpPicture)
{
    lab_tempo = makeLabel(this, u"lab_tempo"_s, kNoTempo);
    QFont big = lab_tempo->font();
    big.setPointSize(big.pointSize() * 3);
    big.setBold(true);
    lab_tempo->setFont(big);
    lab_tempo->setAlignment(Qt::AlignCenter);
    fr_cumul = new QGroupBox(this);
    fr_cumul->setObjectName(u"fr_cumul"_s);
    lab_tempoCumul = makeLabel(fr_cumul, u"lab_tempoCumul"_s, kNoTempo);
    // Two thirds of the tripled size is twice the base: a 9pt base gives 27pt, then 18pt.
    big.setPointSize(big.pointSize() * 2 / 3);
    lab_tempoCumul->setFont(big);
    lab_tempoCumul->setAlignment(Qt::AlignCenter);
    sld_echantil = new QSlider(Qt::Horizontal, this);
    sld_echantil->setObjectName(u"sld_echantil"_s);
    // This range matches the 10 to 60 sec. marks laid out under the slider.
    sld_echantil->setRange(10, 60);
    sld_echantil->setSingleStep(5);
    sld_echantil->setPageStep(5);
    sld_echantil->setTickInterval(5);
    sld_echantil->setTickPosition(QSlider::TicksBelow);
    sld_echantil->setValue(15);
    prg = new QProgressBar(this);
    prg->setObjectName(u"prg"_s);
    // The bar counts elapsed seconds up to the chosen window.
    prg->setRange(0, sld_echantil->value());
    prg->setValue(0);
    prg->setTextVisible(false);
    bt_stop = new QPushButton(this);
    bt_stop->setObjectName(u"bt_stop"_s);
    bt_stop->setEnabled(false);
    lab_info = makeLabel(this, u"lab_info"_s);
    lab_inst = makeLabel(this, u"lab_inst"_s);
    for (QLabel *text : {lab_info, lab_inst})
        text->setWordWrap(true);
    bt_hlp = new QToolButton(this);
    bt_hlp->setObjectName(u"bt_hlp"_s);
    bt_hlp->setIcon(helpPicture);
    bt_hlp->setText(u"?"_s);
    bt_hlp->setAutoRaise(true);
    // The window has every key first: no control takes the focus.
    for (QWidget *control : findChildren<QWidget *>())
        control->setFocusPolicy(Qt::NoFocus);
    // Strong focus lets the window itself receive Space and Escape.
    setFocusPolicy(Qt::StrongFocus);
    // tm_cumul fires once a second, the unit of the bar and of the slider.
    tm_cumul.setInterval(1000);
}

void f_tempo::layOut()
{
    auto *cumul = new QVBoxLayout(fr_cumul);
    cumul->addWidget(lab_tempoCumul);
    auto *scale = new QHBoxLayout;
    // A stretch after each mark spreads the marks across the slider's width.
    for (const QString &mark : {u"10"_s, u"20"_s, u"30"_s, u"40"_s, u"50"_s, u"60 sec."_s}) {
        scale->addWidget(new QLabel(mark, this));
        scale->addStretch();
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_hlp);
    buttons->addStretch();
    buttons->addWidget(bt_stop);
    auto *column = new QVBoxLayout(this);
    column->addWidget(lab_tempo);
    column->addWidget(fr_cumul);
    column->addWidget(sld_echantil);
    column->addLayout(scale);
    column->addWidget(prg);
    column->addWidget(lab_info);
    column->addWidget(lab_inst);
    column->addLayout(buttons);
}

void f_tempo::loadTexts()
{
    setWindowTitle(GetLangString(u"Tempo"_s, u"<tempoMtr>"_s));
    fr_cumul->setTitle(GetLangString(u"Tempo"_s, u"<cumul>"_s));
    lab_info->setText(GetLangString(u"Tempo"_s, u"<info>"_s));
    lab_inst->setText(GetLangString(u"Tempo"_s, u"<inst>"_s));
    bt_stop->setText(GetLangString(u"Common"_s, u"<stop>"_s));
    bt_hlp->setToolTip(GetLangString(u"TTText"_s, u"<hlp>"_s));
}

void f_tempo::connectControls()
{
    connect(&tm_cumul, &QTimer::timeout, this, &f_tempo::tm_cumul_Timer);
    connect(sld_echantil, &QSlider::valueChanged, this, &f_tempo::sld_echantil_Click);
    connect(bt_stop, &QPushButton::clicked, this, &f_tempo::bt_stop_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_tempo::bt_hlp_Click);
}

void f_tempo::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key() == Qt::Key_Space ? kSpace : event->key() == Qt::Key_Escape ? kEscape : 0;
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    Form_KeyDown(key);
}

// A held Space bar repeats, and each repetition is a tap.
void f_tempo::Form_KeyDown(int keyCode)
{
    // close() runs closeEvent, which resets everything before the window is deleted.
    if (keyCode == kEscape) {
        close();
        return;
    }
    if (keyCode != kSpace)
        return;
    // Read before tap, since the tap itself starts the run.
    const bool first = !m_tempo.isRunning();
    const std::optional<int> tempo = m_tempo.tap(m_clock());
    // The first tap shows no tempo, even if tap returned one; locking the slider keeps the window
    // fixed for the whole run.
    if (first) {
        tm_cumul.start();
        sld_echantil->setEnabled(false);
        lab_tempoCumul->setText(kFirstWindow);
        bt_stop->setEnabled(true);
        return;
    }
    if (tempo)
        lab_tempo->setText(QString::number(*tempo));
}

void f_tempo::tm_cumul_Timer()
{
    const std::optional<int> average = m_tempo.second();
    prg->setValue(m_tempo.elapsedSeconds());
    // With no average yet, the label keeps its text, ">>>" after the first tap.
    if (average)
        lab_tempoCumul->setText(QString::number(*average));
}

void f_tempo::sld_echantil_Click()
{
    // This runs only between runs, since a first tap disables the slider.
    m_tempo.setWindowSeconds(sld_echantil->value());
    prg->setMaximum(sld_echantil->value());
}

void f_tempo::bt_stop_Click()
{
    lab_tempo->setText(kNoTempo);
    lab_tempoCumul->setText(kNoTempo);
    tm_cumul.stop();
    m_tempo.stop();
    prg->setValue(0);
    sld_echantil->setEnabled(true);
    // Stop stays disabled until the next first tap.
    bt_stop->setEnabled(false);
}

void f_tempo::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}

void f_tempo::closeEvent(QCloseEvent *event)
{
    // Closing mid-run resets as Stop does, so tm_cumul stops before the window is deleted.
    bt_stop_Click();
    event->accept();
}
