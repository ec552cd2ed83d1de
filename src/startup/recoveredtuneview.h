#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// Shows a recovered tune read-only, beside the program, with a button that
// copies the whole text; it does not keep the program running once the
// main window is closed.
class RecoveredTuneView : public QWidget
{
    Q_OBJECT

public:
    explicit RecoveredTuneView(const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *txt_tune;
    QPushButton *bt_copy;

private:
    void bt_copy_Click();

    QString m_text;
};
