#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QListWidget;

// The language chooser of the first start: a double-click or Enter on a
// language makes it the interface language and closes the window; closing it
// otherwise stores nothing.
class f_lg : public QDialog
{
    Q_OBJECT

public:
    explicit f_lg(QWidget *parent = nullptr);

    QLabel *Label2;
    QListWidget *lst_lang;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void lst_lang_DblClick();
    bool lst_lang_KeyPress(const QKeyEvent *event);
};
