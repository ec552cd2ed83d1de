#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The tip of the day: one numbered tip of section Tips of the language file,
// the next one on demand (cycling back to 0 after Tips <count>), and the box
// that decides whether the window opens at start-up. Only OK (Enter, Esc)
// writes [General] showTips.
class f_tips : public QDialog
{
    Q_OBJECT

public:
    explicit f_tips(QWidget *parent = nullptr);

    // Shows Tips <n>.
    void DisplayTip(int n);
    int currentTip() const { return m_currentTip; }
    int tipCount() const { return m_tipCount; }

    QLabel *lab_doYouKnow = nullptr;
    QLabel *lab_txtTip = nullptr;
    QCheckBox *chk_showTips = nullptr;
    QPushButton *bt_ok = nullptr;
    QPushButton *bt_nextTip = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void Form_Load();
    void bt_nextTip_Click();
    void bt_ok_Click();

    int m_currentTip = 0;
    int m_tipCount = 0;
};
