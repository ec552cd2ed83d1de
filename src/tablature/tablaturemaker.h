#pragma once

#include <QPointer>

class QWidget;
class f_mktabs;

// Shows the tablature maker window, modeless and without an owner window:
// made into maker on first use, beside the main window and with its icon,
// brought to the front when it is open.
void showTablatureMaker(QPointer<f_mktabs> &maker, const QWidget &mainWindow);

// Before the program ends: an open tablature maker whose definition is
// modified comes to the front and asks whether to drop the changes. False
// when the user keeps them (Cancel); the maker stays as it was either way.
bool mayDropTablatureMakerWork(f_mktabs *maker);
