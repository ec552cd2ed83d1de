#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Asked once: whether opened ABC files get a backup copy. OK stores the answer
// in [General] FichBak; closing the window otherwise stores nothing, so it
// comes back at the next start.
class f_firststart : public QDialog
{
    Q_OBJECT

public:
    explicit f_firststart(QWidget *parent = nullptr);

    QLabel *lab_ttr;
    QCheckBox *chk_Bak;
    QPushButton *bt_ok;

private:
    void Form_Load();
    void bt_ok_Click();
};
