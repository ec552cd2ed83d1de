#pragma once

#include "player/midiexport.h"

class QWidget;

// The MIDI export's save dialog: MIDI files only, ".mid" added to a name
// chosen without it.
class MidiFileSaveDialog : public MidiSaveDialog
{
public:
    explicit MidiFileSaveDialog(QWidget *parent) : m_parent(parent) {}

    std::optional<QString> chooseMidiFile(const QString &title, const QString &proposedName,
                                          const QString &folder) override;

private:
    QWidget *m_parent;
    QString m_lastFolder;
};

// The open dialog of an outside MIDI file, starting in the documents
// folder. Empty when the user cancels.
QString chooseMidiFileToPlay(QWidget *parent);
