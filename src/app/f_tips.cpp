/*
 * Builds the tip-of-the-day dialog. Form_Load reads the tip count and the saved showTips flag,
 * starts on a random tip and sets the texts. The next-tip button cycles through tips 0 to the
 * count. OK, and a bare Esc through keyPressEvent, save the checkbox to the settings file before
 * closing.
 */
#include "app/f_tips.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QString tipsText(const QString &key)
{
    return GetLangString(QStringLiteral("Tips"), key);
}
} // namespace

f_tips::f_tips(QWidget *parent) : QDialog(parent)
{
    setModal(true);
    // Form_Load fills widgets that createControls makes, so the order matters.
    createControls();
    Form_Load();
    connect(bt_nextTip, &QPushButton::clicked, this, &f_tips::bt_nextTip_Click);
    connect(bt_ok, &QPushButton::clicked, this, &f_tips::bt_ok_Click);
}

void f_tips::createControls()
{
    auto *panel = new QFrame(this);
    panel->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    lab_doYouKnow = new QLabel(panel);
    lab_doYouKnow->setStyleSheet(QStringLiteral("font-weight: bold; color: teal;"));
    auto *rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    lab_txtTip = new QLabel(panel);
    lab_txtTip->setWordWrap(true);
    lab_txtTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->addWidget(lab_doYouKnow);
    panelLayout->addWidget(rule);
    // The stretch lets the tip text take the panel's spare height.
    panelLayout->addWidget(lab_txtTip, 1);

    bt_ok = new QPushButton(this);
    bt_ok->setDefault(true);
    bt_nextTip = new QPushButton(this);
    chk_showTips = new QCheckBox(this);
    auto *layout = new QGridLayout(this);
    // The panel spans rows 0 to 2, and the checkbox sits below it.
    layout->addWidget(panel, 0, 0, 3, 1);
    layout->addWidget(bt_ok, 0, 1);
    layout->addWidget(bt_nextTip, 1, 1);
    layout->addWidget(chk_showTips, 3, 0);
    resize(415, 219);
}

void f_tips::Form_Load()
{
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    // With no saved value, "1" applies and the box starts checked.
    chk_showTips->setChecked(Val(generalSetting(QStringLiteral("showTips"), QStringLiteral("1"))) != 0);
    // A negative or unreadable count becomes 0. Rounding is half to even, so "2.5" gives 2.
    m_tipCount = std::max<int>(0, int(roundHalfEven(Val(tipsText(QStringLiteral("<count>"))))));
    // The bound is exclusive, so the start lies in 0 … m_tipCount. With a count of 0 it is always
    // tip 0.
    m_currentTip = int(QRandomGenerator::global()->bounded(m_tipCount + 1));
    DisplayTip(m_currentTip);
    setWindowTitle(tipsText(QStringLiteral("<daytip>")));
    lab_doYouKnow->setText(tipsText(QStringLiteral("<doYouKnow>")));
    bt_nextTip->setText(tipsText(QStringLiteral("<nextTip>")));
    bt_ok->setText(GetLangString(QStringLiteral("Common"), QStringLiteral("<ok>")));
    chk_showTips->setText(tipsText(QStringLiteral("<displAtStart>")));
}

void f_tips::DisplayTip(int n)
{
    // Builds the key, for example "<7>" for tip 7.
    lab_txtTip->setText(tipsText(u'<' + QString::number(n) + u'>'));
}

void f_tips::bt_nextTip_Click()
{
    // With a count of 3, the sequence runs 2, 3, 0.
    m_currentTip = m_currentTip >= m_tipCount ? 0 : m_currentTip + 1;
    DisplayTip(m_currentTip);
}

void f_tips::bt_ok_Click()
{
    // Stored as "1" or "0", which Form_Load reads back through Val.
    gIni->writeValue(QStringLiteral("General"), QStringLiteral("showTips"),
                     chk_showTips->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    accept();
}

// Esc is the cancel button, which is OK here; closing the window otherwise
// keeps the setting.
void f_tips::keyPressEvent(QKeyEvent *event)
{
    // Only Esc without modifiers saves; everything else goes to QDialog's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        bt_ok_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
