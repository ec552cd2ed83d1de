/*
 * Decides whether an abc2midi run's MIDI file may be used. It checks, in order, the run's status,
 * abc2midi's exit code, reading the file and whether the bytes form a whole MIDI file, and it
 * returns the first failure.
 */
#include "player/abc2midioutput.h"

#include "platform/smfinfo.h"
#include "platform/textfile.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
QString lastMessage(const ToolOutcome &run)
{
    // Output and error are joined, so the last non-blank line of the two is found, with error
    // lines counting as later.
    const QStringList lines = QString::fromLocal8Bit(run.standardOutput + '\n' + run.standardError).split(u'\n');
    const auto last = std::find_if(lines.crbegin(), lines.crend(),
                                   [](const QString &line) { return !line.trimmed().isEmpty(); });
    // Empty when both outputs are blank.
    return last == lines.crend() ? QString() : last->trimmed();
}
} // namespace

Result<QByteArray> readAbc2midiOutput(const ToolOutcome &run, const QString &midiFile)
{
    // Only these two statuses go on to the exit code; any other passes the outcome's own text on
    // as the failure.
    if (run.status != ToolOutcome::Status::Ready && run.status != ToolOutcome::Status::NoOutput)
        return Failure{run.text};
    if (run.exitCode != 0)
        return Failure{u"abc2midi could not finish its MIDI file (exit code %1): %2"_s
                           .arg(run.exitCode)
                           .arg(lastMessage(run))};
    const Result<QByteArray> bytes = readFileBytes(midiFile);
    if (!bytes)
        return bytes;
    // A failure here is a file that was cut or malformed even though abc2midi exited with 0.
    if (const Status whole = checkWholeSmf(*bytes); !whole)
        return Failure{u"abc2midi did not write its MIDI file whole. "_s + whole.error()};
    return bytes;
}
