#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QTimer>

class AbcEditor;
class QWidget;

// The line-number gutter pic_Lignes beside the editor. While its timer
// tm_Lignes runs (and whenever the editor scrolls or changes), it numbers
// each text line in view beside the line itself, the caret's line in red;
// stopped, it is blank.
class LineGutter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kInterval = 300;

    // A number as painted, counted from 1, in the gutter's coordinates.
    struct Number
    {
        int number = 0;
        QRect rect;
        bool isCaretLine = false;
    };

    LineGutter(QWidget *pic_Lignes, AbcEditor *txt_ABC);

    void setRunning(bool running);
    bool isRunning() const { return m_tm_Lignes.isActive(); }

    // What the gutter paints now: nothing while it is stopped.
    QList<Number> numbers() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintNumbers();

    QWidget *m_gutter;
    AbcEditor *m_editor;
    QTimer m_tm_Lignes;
};
