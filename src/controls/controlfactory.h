#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// Controls of the windows carry the design's names as object names;
// a member of a control array is named "name(index)".
inline QString memberName(const QString &array, int index)
{
    return QStringLiteral("%1(%2)").arg(array).arg(index);
}

template<typename Control>
Control *makeControl(QWidget *parent, const QString &name)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    return control;
}

template<typename Control>
Control *makeControl(QWidget *parent, const QString &name, const QString &text)
{
    auto *control = makeControl<Control>(parent, name);
    control->setText(text);
    return control;
}

// Members first to last of a control array, each with its design text.
template<typename Control>
QList<Control *> makeArray(QWidget *parent, const QString &array, const QStringList &texts)
{
    QList<Control *> members;
    for (int i = 0; i < texts.size(); ++i)
        members.append(makeControl<Control>(parent, memberName(array, i), texts.at(i)));
    return members;
}
