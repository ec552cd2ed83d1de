/*
 * Runs abc2midi for the player on fixed working files in the user cache folder and turns a failed
 * run into the text of a message box. writePlayText writes the working ABC text first.
 * makePlayMidi then runs the tool through WaitForDispo, which watches the MIDI file, and reads the
 * bytes. removePlayWorkingFiles deletes both files again.
 */
#include "player/playcommand.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/usercache.h"
#include "app/waitfordispo.h"
#include "platform/textfile.h"
#include "player/abc2midioutput.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {
// Each pass waits at most six seconds, so a run that never delivers costs up to twelve seconds
// over both passes.
constexpr int kWaitLimitMs = 6000;
// Later "Error" lines are dropped from the failure text.
constexpr int kErrorLineCount = 5;

// The input file comes first, the user's options next and the output file last; the tool runs with
// the cache folder as its working folder.
ToolCommand abc2midiCommand(const PlayWorkingFiles &files)
{
    QStringList arguments{files.abcFile};
    arguments += splitToolOptions(gCmdAbc2midi);
    arguments << files.midiFile;
    return {gToolAbc2midi, arguments, userCacheFolder()};
}

// abc2midi reports errors on its standard output, one "Error ..." line each.
QString errorLines(const QByteArray &standardOutput)
{
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(standardOutput).split(u'\n')) {
        // Lines are compared after trimming, so an indented "Error" line counts; once five are
        // kept, the loop still reads to the end but keeps no more.
        if (line.trimmed().startsWith(u"Error"_s) && lines.size() < kErrorLineCount)
            lines << line.trimmed();
    }
    return lines.join(u"\r\n"_s);
}

QString failureText(const QString &reason, const ToolOutcome &outcome)
{
    QString text = reason + u"\r\n\r\n"_s + GetLangString(u"Msg"_s, u"<playError>"_s);
    if (const QString errors = errorLines(outcome.standardOutput); !errors.isEmpty())
        text += u"\r\n\r\n"_s + errors;
    return text;
}
} // namespace

PlayWorkingFiles PlayWorkingFiles::inCache()
{
    return {userCacheFolder() + u"/play.abc"_s, userCacheFolder() + u"/play.mid"_s};
}

Status writePlayText(const QString &workingText)
{
    QDir().mkpath(userCacheFolder());
    return writeTextFile(PlayWorkingFiles::inCache().abcFile, workingText, TextEncoding::Utf8);
}

Result<QByteArray> makePlayMidi()
{
    const PlayWorkingFiles files = PlayWorkingFiles::inCache();
    ToolOutcome outcome;
    // A second pass follows only when the first produced no ready file and the tool did start. A
    // ready file, readable or not, ends the loop at once.
    for (int pass = 1; pass <= 2; ++pass) {
        outcome = WaitForDispo(abc2midiCommand(files), files.midiFile, kWaitLimitMs);
        if (outcome.isReady()) {
            const Result<QByteArray> midi = readAbc2midiOutput(outcome, files.midiFile);
            // A read failure still carries the same outcome, so abc2midi's error lines follow the
            // reason.
            return midi ? midi : Failure{failureText(midi.error(), outcome)};
        }
        if (outcome.status == ToolOutcome::Status::StartFailed)
            break;
    }
    // Reached after both passes time out or after a start failure; outcome.text is the last pass's
    // own reason.
    return Failure{failureText(outcome.text, outcome)};
}

void removePlayWorkingFiles()
{
    const PlayWorkingFiles files = PlayWorkingFiles::inCache();
    QFile::remove(files.abcFile);
    QFile::remove(files.midiFile);
}
