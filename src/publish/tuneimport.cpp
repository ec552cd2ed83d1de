/*
 * Adds tunes to the current library file, taken either from the clipboard or from a MIDI file that
 * midi2abc turns into ABC. Both paths first get the target through targetFile, which refuses when
 * no file or "_file0" is current. The MIDI path also asks the user first, waits for the tool's
 * output file and reads it back. addTunes then hands each text to AddStringTune, marks the new
 * nodes, selects the last one, and flags and recounts the file.
 */
#include "publish/tuneimport.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/toolcommand.h"
#include "app/trimspaces.h"
#include "app/waitcursor.h"
#include "app/waitfordispo.h"
#include "core/textlines.h"
#include "library/library.h"
#include "library/textreading.h"
#include "library/tunecommandsview.h"

#include <QCoreApplication>

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

bool isTuneStart(const QString &line)
{
    return trimSpaces(line).startsWith(QLatin1String("X:"));
}

} // namespace

TuneImport::TuneImport(Library &library, TuneCommandsView &view) : m_library(library), m_view(view)
{
}

bool TuneImport::mayUseClipboardText(const QString &text)
{
    // A text holding "K:" never prompts; for any other text the user's answer decides.
    return text.contains(QLatin1String("K:"))
           || Prompter::instance().message(GetLangString("Msg", "<clipInval>"), Prompter::Buttons::YesNo,
                                           Prompter::Icon::Question)
                  == Prompter::Answer::Yes;
}

QStringList TuneImport::clipboardTunes(const QString &text)
{
    // Line ends are unified first, so that one split on CR LF sees every line whatever ends the
    // clipboard used.
    const QString crLfText = withCrLfLineEnds(text);
    QStringList tunes;
    // Example: "notes\r\nX:1\r\nK:G\r\nX:2" gives the tunes "X:1\r\nK:G" and "X:2". "notes" is
    // dropped because no tune had started yet.
    for (const QString &line : crLfText.split(kCrLf)) {
        if (isTuneStart(line))
            tunes.append(line);
        else if (!tunes.isEmpty())
            tunes.last() += kCrLf + line;
    }
    // Example: "K:D\r\nabc" contains no "X:" line, so it becomes the single tune
    // "X:0\r\nK:D\r\nabc".
    if (tunes.isEmpty())
        tunes.append(QStringLiteral("X:0") + kCrLf + crLfText);
    return tunes;
}

void TuneImport::importClipboard(const QString &text)
{
    const QString file = targetFile();
    if (!file.isEmpty())
        addTunes(clipboardTunes(text), file, QStringLiteral("ImpClipboard"));
}

void TuneImport::importMidi(const MidiFileChooser &chooseFile)
{
    if (Prompter::instance().message(GetLangString("Msg", "<infoMidi2Abc>"), Prompter::Buttons::YesNo,
                                     Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    const QString file = targetFile();
    if (file.isEmpty())
        return;
    const QString midiFile = chooseFile();
    if (midiFile.isEmpty())
        return;
    // Held in an optional so the wait cursor can be taken down before any message box. On success
    // it stays up until the function returns.
    std::optional<WaitCursor> hourglass(std::in_place);
    const QString output = midiOutputPath();
    // Argument order: "-f" and the MIDI file, then the options held in gCmdMidi2abc, and the
    // output path last.
    const ToolCommand command{gToolMidi2abc,
                              QStringList{QStringLiteral("-f"), midiFile} + splitToolOptions(gCmdMidi2abc)
                                  + QStringList{output},
                              {}};
    const ToolOutcome outcome = WaitForDispo(command, output, m_midiTimeLimitMs);
    // The import goes on only with a ready outcome; any other outcome's text is shown as a
    // warning.
    if (!outcome.isReady()) {
        hourglass.reset();
        warn(outcome.text);
        return;
    }
    // The whole output becomes one tune. Unlike clipboard text, it is not split at its "X:" lines.
    const Result<QString> tune = readLibraryText(output);
    if (!tune) {
        hourglass.reset();
        Prompter::instance().errorReport(QStringLiteral("ImpMidi"), tune.error());
        return;
    }
    addTunes({*tune}, file, QStringLiteral("ImpMidi"));
}

// The trash takes tunes only by being deleted to.
QString TuneImport::targetFile() const
{
    if (gKFileCur.isEmpty() || gKFileCur == u"_file0") {
        warn(GetLangString("Msg", "<selectFile>"));
        return {};
    }
    return gKFileCur;
}

// Tunes added before a failure stay, as new tunes of the modified file.
void TuneImport::addTunes(const QStringList &tunes, const QString &kFile, const QString &context)
{
    QString lastKey;
    for (QString tune : tunes) {
        const Result<QString> key = m_library.AddStringTune(tune, kFile);
        if (!key) {
            Prompter::instance().errorReport(context, key.error());
            // The first failure stops the loop and later tunes are not tried; context names the
            // kind of import in the report.
            break;
        }
        m_library.store().setImage(m_library.store().node(*key), QStringLiteral("tunem"));
        lastKey = *key;
    }
    // Nothing was added, either because the list was empty or because the first tune failed, so no
    // node is selected and the file is not marked.
    if (lastKey.isEmpty())
        return;
    // Pending events other than user input are handled before the last tune is selected. Clicks
    // and keys are held back until the import ends.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_view.SimulerNodeClick(lastKey);
    m_view.SetFlagModifFile(kFile);
    m_library.CompterTunesDansFichier(kFile);
}

QString TuneImport::midiOutputPath() const
{
    // Every MIDI import writes the same file under the user folder, overwriting the previous one.
    return gDirUser + QStringLiteral("/user/cache/midi_import.abc");
}
