/*
 * Runs abcm2ps and abc2midi on ABC texts and turns their output into complaints placed by tune.
 * For abc2midi it also reads back the note events of the MIDI files the tool writes, so a text can
 * be compared before and after a rewrite. toolVerdicts writes each text into its own folder of a
 * temporary directory and queues one abcm2ps job and one abc2midi job per text. runJobs then
 * drives those jobs through a local event loop, a few at a time. Each job's merged output is read
 * line by line against a map built from the X: lines, and newComplaints, complaintLines and
 * playedOtherwise compare two verdicts by a text key of tune and message.
 */
#include "cleancheck.h"

#include "testpaths.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Three processes run at once; the time limit in runJobs grows with the number of batches of this
// size.
constexpr int kParallelRuns = 3;
constexpr int kRunLimitMs = 60000;
// Every run folder uses this one name; playedTunes depends on its length to cut the prefix from
// abc2midi's MIDI file names.
const QString kTunesFile = u"tunes.abc"_s;

// The tune of each line of the text (lines from 1), by its X: lines, and
// the last tune of each X: number.
struct TunePlaces
{
    // Starts with one 0 so that index n is line n as the tools count lines; lines before the first
    // X: get tune 0, the header. For "T:a\nX:1\nabc" it is {0, 0, 1, 1}.
    QList<int> ofLines{0};
    // Keyed by the digits after X:; a repeated X: number keeps the later tune, and an X: line
    // without digits is stored under an empty key.
    QHash<QString, int> byNumber;
};

TunePlaces tunePlaces(const QByteArray &text)
{
    static const QRegularExpression number(uR"(^X:\s*(\d+))"_s);
    TunePlaces places;
    int tune = 0;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("X:")) {
            ++tune;
            places.byNumber.insert(number.match(QString::fromUtf8(line)).captured(1), tune);
        }
        places.ofLines.append(tune);
    }
    return places;
}

// abcm2ps reports these whenever a line's length changes, so they are dropped to keep rewrites
// that only join or shorten lines from counting as worse.
bool isLayoutMessage(QStringView text)
{
    return text.startsWith(u"Line underfull") || text.startsWith(u"Line overfull")
           || text.startsWith(u"Line too much shrunk");
}

// abcm2ps: "file:12:3: error: Bad tie", "warning: char 1d12b not treated",
// "Line 5: Unexpected EOF in header definition".
QList<ToolComplaint> abcm2psComplaints(const QByteArray &output, const QList<int> &tunes)
{
    // Takes the line number from "name:line:col:" and the level from the word before the message;
    // the group numbers match byLine so both take the same code below.
    static const QRegularExpression located(uR"(^.*:(\d+):\d+: (error|warning): (.*)$)"_s);
    // The empty second group stands where located has the level, so these messages take the same
    // path and, since an empty level is not "warning", count as errors.
    static const QRegularExpression byLine(uR"(^Line (\d+)(): (.*)$)"_s);
    static const QRegularExpression unplaced(uR"(^(error|warning): (.*)$)"_s);
    QList<ToolComplaint> complaints;
    for (const QString &line : QString::fromUtf8(output).split(u'\n')) {
        const QString trimmed = line.trimmed();
        QRegularExpressionMatch match = located.match(trimmed);
        if (!match.hasMatch())
            match = byLine.match(trimmed);
        if (match.hasMatch()) {
            // Layout messages are dropped; others get the tune of their line, or -1 when the line
            // number is past the end of the text.
            if (!isLayoutMessage(match.captured(3)))
                complaints.append({tunes.value(match.captured(1).toInt(), -1), u"abcm2ps: "_s + match.captured(3),
                                   match.captured(2) != u"warning"});
        } else if (match = unplaced.match(trimmed); match.hasMatch()) {
            // Messages with no line get tune -1, so newComplaints still matches them across runs
            // by their text.
            complaints.append({-1, u"abcm2ps: "_s + match.captured(2), match.captured(1) == u"error"});
        }
    }
    return complaints;
}

// The text of an abc2midi message without the numbers that change with
// what is around the fault.
QString withoutContextNumbers(QString text)
{
    // Each pattern swaps a changing number for a fixed word or an ellipsis: "Track 1 Bar 9"
    // becomes "Track Bar 9", and "is 3.5 quarter notes long not 4" becomes "is … quarter notes
    // long".
    static const std::pair<QRegularExpression, QString> kNumbers[] = {
        {QRegularExpression(uR"(\bTrack \d+ )"_s), u"Track "_s},
        {QRegularExpression(uR"(\bhas [\d/]+ time units)"_s), u"has … time units"_s},
        {QRegularExpression(uR"(\bis [\d.]+ quarter notes long not [\d.]+)"_s), u"is … quarter notes long"_s},
    };
    for (const auto &[number, by] : kNumbers)
        text.replace(number, by);
    return text;
}

// abc2midi's doubts whether a music line that opens with a letter and a
// colon ("G ::") is a field; it reads it as music all the same.
bool isLineReadingDoubt(QStringView text)
{
    return text.startsWith(u"Potentially ambiguous line") || text.startsWith(u"whitespace in field declaration");
}

// abc2midi: "Error in line-char 12-3 : Malformed note".
QList<ToolComplaint> abc2midiComplaints(const QByteArray &output, const QList<int> &tunes)
{
    // Only the line is kept, not the character, so a fault that moves along its line still gives
    // the same key.
    static const QRegularExpression located(uR"(^(Error|Warning) in line-char (\d+)-\d+ : (.*)$)"_s);
    // Any other line opening with Error or Warning as a whole word is kept whole, numbers
    // stripped, under tune -1.
    static const QRegularExpression unplaced(uR"(^(Error|Warning)\b(.*)$)"_s);
    QList<ToolComplaint> complaints;
    for (const QString &line : QString::fromUtf8(output).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (const QRegularExpressionMatch match = located.match(trimmed); match.hasMatch()) {
            // Numbers go before the doubt test and before the text becomes part of the comparison
            // key.
            const QString text = withoutContextNumbers(match.captured(3));
            if (!isLineReadingDoubt(text))
                complaints.append({tunes.value(match.captured(2).toInt(), -1),
                                   u"abc2midi: %1: %2"_s.arg(match.captured(1), text), match.captured(1) == u"Error"});
        } else if (const QRegularExpressionMatch other = unplaced.match(trimmed); other.hasMatch()) {
            complaints.append({-1, u"abc2midi: "_s + withoutContextNumbers(trimmed), other.captured(1) == u"Error"});
        }
    }
    return complaints;
}

// The MIDI files abc2midi wrote beside the tunes, "tunes12.mid" for X:12,
// by the tune they are of.
QMap<int, QString> playedTunes(const QString &folder, const QHash<QString, int> &tunes)
{
    // Keyed by tune position; a file whose number is no X: number of the text goes under -1, where
    // a later such file overwrites it.
    QMap<int, QString> played;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({u"*.mid"_s}, QDir::Files)) {
        // For "tunes12.mid": kTunesFile has 9 characters, so mid(5) gives "12.mid" and chopped(4)
        // leaves "12".
        const QString number = name.mid(kTunesFile.size() - 4).chopped(4);
        played.insert(tunes.value(number, -1), noteEvents(readBytes(dir.filePath(name))));
    }
    return played;
}

// One tool run: text indexes both the run and its folder, abcm2ps picks the tool, and notes makes
// abc2midi write MIDI files instead of passing -c.
struct Job
{
    qsizetype text = 0;
    bool abcm2ps = true;
    bool notes = false;
};

// Runs the jobs kParallelRuns at a time; finished(job, output) gets each
// one's standard output and error together.
void runJobs(const QList<Job> &jobs, const QStringList &folders,
             const std::function<void(const Job &, const QByteArray &)> &finished)
{
    QEventLoop loop;
    qsizetype next = 0;
    int running = 0;
    // Starts jobs until kParallelRuns are running or the queue is empty; each finish handler calls
    // it again, so a freed slot is refilled at once.
    std::function<void()> startNext = [&] {
        while (running < kParallelRuns && next < jobs.size()) {
            const Job job = jobs[next++];
            // Each process is a child of the loop, so any still alive when runJobs returns are
            // deleted with it.
            auto *process = new QProcess(&loop);
            process->setWorkingDirectory(folders[job.text]);
            process->setProcessChannelMode(QProcess::MergedChannels);
            if (job.abcm2ps)
                process->start(u"abcm2ps"_s, {kTunesFile, u"-O"_s, u"/dev/null"_s});
            else
                process->start(u"abc2midi"_s, job.notes ? QStringList{kTunesFile} : QStringList{kTunesFile, u"-c"_s});
            // job is captured by value because the loop's copy goes out of scope; running and next
            // are shared by reference among all handlers.
            QObject::connect(process, &QProcess::finished, &loop, [&, process, job] {
                finished(job, process->readAll());
                // deleteLater, because the process is still emitting this signal.
                process->deleteLater();
                --running;
                startNext();
                // Quits only once startNext found nothing left to start and no process is still
                // running.
                if (running == 0 && next == jobs.size())
                    loop.quit();
            });
            ++running;
        }
    };
    startNext();
    // The limit is one minute per batch plus one: 7 jobs give (7/3 + 1) = 3 minutes. Its context
    // is the loop, so the timer dies with it.
    QTimer::singleShot(kRunLimitMs * int(jobs.size() / kParallelRuns + 1), &loop, [&] {
        ADD_FAILURE() << "abcm2ps or abc2midi did not finish";
        loop.quit();
    });
    // With no jobs, no handler would ever quit the loop, so it is not entered.
    if (running > 0)
        loop.exec();
}

// The comparison key holds tune and text but not isError, so a message that only changes level
// counts as the same.
QString locatedKey(const ToolComplaint &complaint)
{
    return u"tune %1: %2"_s.arg(complaint.tune).arg(complaint.text);
}

} // namespace

// Lines before the first X: are the header; the loop moves to the tune-th X: line and takes lines
// up to the next one. For "H\nX:1\na\nX:2\nb" and tune 2 it gives "H\nX:2\nb". A tune past the
// last, or a text with no X: line, gives the header alone.
QByteArray tuneWithHeader(const QByteArray &abcText, int tune)
{
    QList<QByteArray> lines = abcText.split('\n');
    const auto tuneStart = [](const QByteArray &line) { return line.startsWith("X:"); };
    auto from = std::find_if(lines.begin(), lines.end(), tuneStart);
    QByteArray text = QList<QByteArray>(lines.begin(), from).join('\n');
    for (int t = 1; t < tune && from != lines.end(); ++t)
        from = std::find_if(from + 1, lines.end(), tuneStart);
    if (from == lines.end())
        return text;
    const auto to = std::find_if(from + 1, lines.end(), tuneStart);
    return text + '\n' + QList<QByteArray>(from, to).join('\n');
}

// Each run gets an abcm2ps job and an abc2midi job; their complaints join in the run's verdict in
// the order the jobs finish. The temporary directory lives until return, so playedTunes can still
// read the MIDI files.
QList<ToolVerdict> toolVerdicts(const QList<AbcRun> &runs)
{
    QTemporaryDir root;
    QStringList folders;
    QList<TunePlaces> tunes;
    QList<Job> jobs;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        folders.append(root.filePath(QString::number(i)));
        writeBytes(QDir(folders.last()).filePath(kTunesFile), runs[i].text);
        tunes.append(tunePlaces(runs[i].text));
        jobs.append({i, true});
        jobs.append({i, false, runs[i].notes});
    }
    QList<ToolVerdict> verdicts(runs.size());
    runJobs(jobs, folders, [&](const Job &job, const QByteArray &output) {
        ToolVerdict &verdict = verdicts[job.text];
        if (job.abcm2ps) {
            verdict.complaints += abcm2psComplaints(output, tunes[job.text].ofLines);
            return;
        }
        verdict.complaints += abc2midiComplaints(output, tunes[job.text].ofLines);
        if (job.notes)
            verdict.played = playedTunes(folders[job.text], tunes[job.text].byNumber);
    });
    return verdicts;
}

// A multiset difference by locatedKey: each complaint before cancels one equal complaint after.
// With "tune 1: abcm2ps: Bad tie" once before and twice after, one is returned.
QList<ToolComplaint> newComplaints(const ToolVerdict &before, const ToolVerdict &after)
{
    QStringList remaining;
    for (const ToolComplaint &complaint : before.complaints)
        remaining.append(locatedKey(complaint));
    QList<ToolComplaint> added;
    for (const ToolComplaint &complaint : after.complaints) {
        if (!remaining.removeOne(locatedKey(complaint)))
            added.append(complaint);
    }
    return added;
}

QString complaintLines(const QList<ToolComplaint> &complaints)
{
    QStringList lines;
    for (const ToolComplaint &complaint : complaints)
        lines.append(locatedKey(complaint));
    return lines.join(u'\n');
}

// Swapping the arguments of newComplaints yields complaints that vanished; those from abc2midi
// exempt their tune. A tune missing after reads as an empty string and so differs; tunes played
// only after are not looked at.
QList<int> playedOtherwise(const ToolVerdict &before, const ToolVerdict &after)
{
    QSet<int> readOtherwise;
    for (const ToolComplaint &gone : newComplaints(after, before)) {
        if (gone.text.startsWith(u"abc2midi"))
            readOtherwise.insert(gone.tune);
    }
    QList<int> changed;
    for (auto tune = before.played.cbegin(); tune != before.played.cend(); ++tune) {
        if (after.played.value(tune.key()) != tune.value() && !readOtherwise.contains(tune.key()))
            changed.append(tune.key());
    }
    return changed;
}

namespace {

// A reader of the bytes of a MIDI file that stops at the end of its data.
class MidiReader
{
public:
    // Holds a view, so the bytes must outlive the reader. Past the end, byte and peek give 0, and
    // number and variableNumber build on those zeros, so a truncated file ends the loops without
    // reading outside the data.
    explicit MidiReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    quint8 byte() { return atEnd() ? 0 : quint8(m_bytes[m_at++]); }
    quint8 peek() const { return atEnd() ? 0 : quint8(m_bytes[m_at]); }
    void skip(qsizetype count) { m_at += count; }

    // Big-endian, as MIDI stores lengths: bytes 00 00 00 06 give 6.
    quint32 number(int size)
    {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | byte();
        return value;
    }

    // Seven bits a byte, high bit set while more follow, at most four bytes: 81 00 gives 128, 7F
    // gives 127.
    quint32 variableNumber()
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint8 part = byte();
            value = value << 7 | (part & 0x7f);
            if (!(part & 0x80))
                break;
        }
        return value;
    }

    // Up to count bytes: fewer where the data ends.
    QByteArrayView take(qsizetype count)
    {
        const qsizetype from = std::min(m_at, m_bytes.size());
        // Both start and length are clamped, so a length past the data yields what remains while
        // m_at still moves the full count.
        const QByteArrayView part = m_bytes.sliced(from, std::min(count, m_bytes.size() - from));
        m_at += count;
        return part;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// The note events of one track.
QString trackNotes(QByteArrayView track)
{
    MidiReader reader(track);
    QString notes;
    // Delta times are summed, so each line shows ticks from the track's start.
    quint64 time = 0;
    quint8 status = 0;
    while (!reader.atEnd()) {
        time += reader.variableNumber();
        // A data byte where a status is due reuses the previous status (running status); before
        // any status, status 0 falls to the two-byte case and writes nothing.
        if (reader.peek() & 0x80)
            status = reader.byte();
        // Meta event: a type byte, then a length-prefixed body that is skipped.
        if (status == 0xff) {
            reader.byte();
            reader.skip(reader.variableNumber());
        } else if (status == 0xf0 || status == 0xf7) {
            reader.skip(reader.variableNumber());
        } else if ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) {
            reader.byte();
        } else {
            // Other channel messages carry two data bytes; only note on and off are written, a
            // note on of velocity 0 as off. Middle C struck on channel 0 at tick 480 gives "480 on
            // 0 60 64".
            const quint8 key = reader.byte();
            const quint8 velocity = reader.byte();
            const bool on = (status & 0xf0) == 0x90 && velocity > 0;
            if (on || (status & 0xf0) == 0x80 || (status & 0xf0) == 0x90)
                notes += u"%1 %2 %3 %4 %5\n"_s.arg(time).arg(on ? u"on"_s : u"off"_s).arg(status & 0x0f).arg(key)
                             .arg(velocity);
        }
    }
    return notes;
}

} // namespace

// After the "MThd" tag the header is skipped by its own length; then each chunk is a 4-byte tag
// and a 4-byte length, and only "MTrk" chunks are decoded, each followed by a "--" line.
QString noteEvents(const QByteArray &midi)
{
    MidiReader reader(midi);
    if (reader.take(4) != "MThd")
        return {};
    reader.skip(reader.number(4));
    QString events;
    while (!reader.atEnd()) {
        const QByteArrayView kind = reader.take(4);
        const QByteArrayView chunk = reader.take(reader.number(4));
        if (kind == "MTrk")
            events += trackNotes(chunk) + u"--\n"_s;
    }
    return events;
}
