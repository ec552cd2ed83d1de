#pragma once

#include <QString>

class QWidget;

// The open dialog for a MIDI file to import: *.mid and *.midi under one
// filter, the documents folder first. Empty when cancelled.
QString chooseMidiFile(QWidget *parent);
