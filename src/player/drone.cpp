/*
 * Builds the MIDI messages the drone sends and reads and writes its preset files. Voice i plays on
 * channel 15 − i. The volume a voice gets is its own volume scaled by the master percentage. A
 * preset is plain text with one number per line: four numbers for each voice, in voice order.
 */
#include "player/drone.h"

#include "app/general.h"
#include "platform/midimessage.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
constexpr int kLowestNote = 36;
constexpr int kPitchDownSemitones = 2;
constexpr int kHoldPedal = 64;
constexpr int kChannelVolume = 7;
constexpr int kNoteVelocity = 127;

int channelOf(int voice)
{
    // Voice 0 → channel 15, 1 → 14, 2 → 13.
    return 15 - voice;
}
} // namespace

namespace Drone {

int soundingNote(int notePosition, int offset)
{
    // Position 2 with offset 0 gives note 38; offset can be negative.
    return kLowestNote + notePosition + offset;
}

int noteOffset(const QString &transposition, bool pitchDown)
{
    // Transposition "3" with pitchDown gives 3 − 2 = 1; "2.5" rounds to 2.
    return int(roundHalfEven(Val(transposition))) - (pitchDown ? kPitchDownSemitones : 0);
}

int voiceVolume(int masterPercent, int volume)
{
    // Master 50 and volume 127 give 63.5, which rounds to the even 64.
    return int(roundHalfEven(masterPercent / 100.0 * volume));
}

quint32 volumeMessage(int voice, int masterPercent, int volume)
{
    // Status 0xB0 is a control change; controller 7 is channel volume.
    return packShortMessage(0xB0 + channelOf(voice), kChannelVolume, voiceVolume(masterPercent, volume));
}

QList<quint32> switchOnMessages(const DroneVoices &voices, int masterPercent, int offset)
{
    QList<quint32> messages;
    for (int voice = 0; voice < kVoiceCount; ++voice) {
        const DroneVoice &v = voices[size_t(voice)];
        if (!v.on)
            continue;
        const int channel = channelOf(voice);
        // Program change, then a note-on at full velocity, then the hold pedal at 127 so that the
        // note keeps sounding.
        messages << packShortMessage(0xC0 + channel, v.instrument)
                 << packShortMessage(0x90 + channel, soundingNote(v.notePosition, offset), kNoteVelocity)
                 << packShortMessage(0xB0 + channel, kHoldPedal, 127);
    }
    // Every voice gets its volume, including those that are off.
    for (int voice = 0; voice < kVoiceCount; ++voice)
        messages << volumeMessage(voice, masterPercent, voices[size_t(voice)].volume);
    return messages;
}

} // namespace Drone

namespace DronePresets {

QString folder()
{
    return gDirUser + u"/user/drone"_s;
}

Status write(const QString &path, const DroneVoices &voices)
{
    QString text;
    for (const DroneVoice &voice : voices) {
        for (int value : {voice.on ? 1 : 0, voice.instrument, voice.notePosition, voice.volume})
            text += u' ' + QString::number(value) + u" \r\n"_s;
    }
    // The folder is created if missing; its failure shows up as the write's failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeTextFile(path, text, TextEncoding::Utf8);
}

Lines read(const QString &path)
{
    Lines lines;
    const Result<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        lines.error = bytes.error();
        return lines;
    }
    // Splits on LF; trimmed() then drops the CR and the blanks around each number.
    const QStringList texts = QString::fromUtf8(*bytes).split(u'\n');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString line = texts[i].trimmed();
        // Only the empty piece after a final newline is skipped. An empty line anywhere else fails
        // toInt and ends reading with an error.
        if (line.isEmpty() && i == texts.size() - 1)
            break;
        bool isNumber = false;
        const int value = line.toInt(&isNumber);
        if (!isNumber) {
            lines.error = u"Line %1 of the drone setting %2 is not a whole number: \"%3\"."_s.arg(i + 1).arg(
                QDir::toNativeSeparators(path), line);
            // The values read before the bad line stay in lines.values.
            break;
        }
        lines.values << value;
    }
    return lines;
}

} // namespace DronePresets
