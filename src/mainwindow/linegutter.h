#pragma once

#include <QObject>
#include <QTimer>

class AbcEditor;
class QWidget;

// The line-number gutter pic_Lignes beside the editor: while its timer
// tm_Lignes runs, it numbers 71 lines from the editor's top visible line,
// the caret's line in red; stopped, it is blank.
class LineGutter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kInterval = 300;
    static constexpr int kNumbersShown = 71;

    LineGutter(QWidget *pic_Lignes, AbcEditor *txt_ABC);

    void setRunning(bool running);
    bool isRunning() const { return m_tm_Lignes.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintNumbers();

    QWidget *m_gutter;
    AbcEditor *m_editor;
    QTimer m_tm_Lignes;
};
