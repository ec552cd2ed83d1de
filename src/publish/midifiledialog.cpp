/*
 * Shows a Qt file dialog, not the platform's own, for picking one existing MIDI file, and returns
 * the chosen path.
 */
#include "publish/midifiledialog.h"

#include "app/langtexts.h"
#include "platform/specialfolders.h"

#include <QFileDialog>

namespace {
constexpr int kDocumentsFolder = 5;
} // namespace

QString chooseMidiFile(QWidget *parent)
{
    QFileDialog dialog(parent, GetLangString("Msg", "<openMidiFile>"), GetSpecialFolderPath(kDocumentsFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(GetLangString("Msg", "<midiFile>") + QStringLiteral(" (*.mid *.midi)"));
    // Cancelling, or accepting with nothing selected, gives an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
