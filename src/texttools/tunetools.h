#pragma once

#include <QString>

class QWidget;

// Shows the tools window in tune mode for the current tune, modeless and
// owned by the given window.
void showTuneTools(QWidget *owner, const QString &tuneCaption);
