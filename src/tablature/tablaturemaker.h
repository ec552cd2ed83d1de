#pragma once

#include <QPointer>

class QWidget;
class f_mktabs;

// Shows the tablature maker window, modeless and without an owner window:
// made into maker on first use, beside the main window and with its icon,
// brought to the front when it is open.
void showTablatureMaker(QPointer<f_mktabs> &maker, const QWidget &mainWindow);
