#pragma once

#include <QWidget>

class QLabel;

// Shown while the main window is built: the product word and version, with
// the wait cursor. Closing or destroying the splash restores the cursor.
class f_splash : public QWidget
{
    Q_OBJECT

public:
    explicit f_splash(QWidget *parent = nullptr);
    ~f_splash() override;

    QLabel *lab_ttr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void restoreCursor();

    bool m_cursorOverridden = false;
};
