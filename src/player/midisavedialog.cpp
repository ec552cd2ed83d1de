/*
 * Provides the file dialogs for MIDI. The export gets a save dialog that lists only .mid files and
 * appends the extension to the chosen path. The player gets an open dialog for .mid or .midi files
 * that starts in the user's documents folder.
 */
#include "player/midisavedialog.h"

#include "app/langtexts.h"
#include "library/savedialog.h"

#include <QFileDialog>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

std::optional<QString> MidiFileSaveDialog::chooseMidiFile(const QString &title, const QString &proposedName,
                                                          const QString &folder)
{
    const QString filter = GetLangString(u"Msg"_s, u"<midiFile>"_s) + u" (*.mid)"_s;
    const std::optional<SaveChoice> choice =
        runSaveFileDialog(m_parent, {filter}, filter, proposedName, folder, m_lastFolder, title);
    if (!choice)
        return std::nullopt;
    // A name typed as "reels" comes back as "reels.mid"; "reels.MID" is kept unchanged, and a
    // cancelled dialog returns nothing.
    return withMidiExtension(choice->path);
}

QString chooseMidiFileToPlay(QWidget *parent)
{
    const QString filter = GetLangString(u"Msg"_s, u"<midiFile>"_s) + u" (*.mid *.midi)"_s;
    return QFileDialog::getOpenFileName(parent, GetLangString(u"Msg"_s, u"<openMidiFile>"_s),
                                        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                        filter, nullptr, QFileDialog::DontUseNativeDialog);
}
