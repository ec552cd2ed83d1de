#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal windows that code under test shows with exec(): each
// new one is named in `seen`, handed to the first waiting answer for its
// class, or rejected when none waits, so a test never hangs on a window it
// did not expect.
class ModalDriver
{
public:
    ModalDriver()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    template<typename Window>
    void answer(std::function<void(Window &)> action)
    {
        m_answers.append({[](QWidget *window) { return qobject_cast<Window *>(window) != nullptr; },
                          [action](QWidget *window) { action(*qobject_cast<Window *>(window)); }});
    }

    QStringList seen;

private:
    struct Answer
    {
        std::function<bool(QWidget *)> fits;
        std::function<void(QWidget *)> act;
    };

    void poll()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window == m_current)
            return;
        m_current = window;
        seen.append(QString::fromLatin1(window->metaObject()->className()));
        for (qsizetype i = 0; i < m_answers.size(); ++i) {
            if (m_answers.at(i).fits(window)) {
                m_answers.takeAt(i).act(window);
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }

    QTimer m_timer;
    QList<Answer> m_answers;
    QPointer<QWidget> m_current;
};
