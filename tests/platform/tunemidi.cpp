/*
 * Runs /usr/bin/abc2midi on one tune of an ABC file inside a temporary folder and returns the MIDI
 * bytes it wrote, or an empty array when it runs past a minute or writes no file.
 */
#include "tunemidi.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QByteArray tuneMidi(const QString &abcFile, int tuneNumber)
{
    QTemporaryDir folder;
    const QString midiFile = folder.filePath(QStringLiteral("tune.mid"));
    QProcess abc2midi;
    abc2midi.setWorkingDirectory(folder.path());
    abc2midi.start(QStringLiteral("/usr/bin/abc2midi"),
                   {abcFile, QString::number(tuneNumber), QStringLiteral("-o"), midiFile});
    if (!abc2midi.waitForFinished(60000))
        return {};
    QFile file(midiFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
