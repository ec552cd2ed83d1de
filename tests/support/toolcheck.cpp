/*
 * Runs abcm2ps and abc2midi on ABC texts and compares what they report. toolVerdicts writes each
 * text into its own temporary folder and runs both tools on it, at most kParallelRuns processes at
 * once. It parses their merged output into ToolMessage lists placed by tune and line through
 * TunePlaces. When a run asks to play, it also reads abc2midi's MIDI files into note text per
 * tune. The comparison helpers then match messages by their placed text, so a message counts as
 * new only beyond as many equal ones as there were before.
 */
#include "toolcheck.h"

#include "midinotes.h"
#include "testpaths.h"

#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

constexpr int kParallelRuns = 3;
// A tool run that takes longer than a minute is killed and fails the test.
constexpr int kRunLimitMs = 60000;
const QString kTunesFile = u"tunes.abc"_s;
const QString kAbcm2ps = u"abcm2ps"_s;
const QString kAbc2midi = u"abc2midi"_s;

// The tune of each line of the text, by its X: lines, and the last tune of
// each X: number.
class TunePlaces
{
public:
    // Tunes count X: lines from 1, so lines before the first X: belong to tune 0. For
    // "T:a\nX:1\nK:C\nX:1" the lines are in tunes 0, 1, 1 and 2, and byNumber("1") gives 2 because
    // the later tune replaces the earlier one.
    explicit TunePlaces(const QByteArray &text)
    {
        static const QRegularExpression number(uR"(^X:\s*(\d+))"_s);
        int tune = 0;
        for (const QByteArray &line : text.split('\n')) {
            if (line.startsWith("X:")) {
                ++tune;
                // An "X:" line with no digits captures an empty number and is stored under the
                // empty string.
                m_byNumber.insert(number.match(QString::fromUtf8(line)).captured(1), tune);
            }
            m_ofLines.append(tune);
        }
    }

    // Lines from 1; a line past the end is in the last tune.
    int ofLine(int line) const { return line > 0 ? m_ofLines.value(line - 1, m_ofLines.last()) : -1; }
    // -1 for an X number that no line has.
    int byNumber(const QString &number) const { return m_byNumber.value(number, -1); }

private:
    QList<int> m_ofLines;
    QHash<QString, int> m_byNumber;
};

// Page-layout notices from abcm2ps; abcm2psMessages drops them.
bool isLayoutMessage(QStringView text)
{
    return text.startsWith(u"Line underfull") || text.startsWith(u"Line overfull")
           || text.startsWith(u"Line too much shrunk");
}

// abcm2ps: "tunes.abc:12:3: error: Bad tie", "Line 5: Unexpected EOF in
// header definition", "warning: char 1d12b not treated".
QList<ToolMessage> abcm2psMessages(const QByteArray &output, const TunePlaces &tunes)
{
    static const QRegularExpression located(uR"(^(.*):(\d+):\d+: (error|warning): (.*)$)"_s);
    // An error, with no file and no kind: empty groups stand for them.
    static const QRegularExpression byLine(uR"(^()Line (\d+)(): (.*)$)"_s);
    static const QRegularExpression unplaced(uR"(^(error|warning): (.*)$)"_s);
    QList<ToolMessage> messages;
    for (const QString &line : QString::fromUtf8(output).split(u'\n')) {
        const QString trimmed = line.trimmed();
        QRegularExpressionMatch match = located.match(trimmed);
        if (!match.hasMatch())
            match = byLine.match(trimmed);
        if (match.hasMatch()) {
            // A line of another file, such as a format file, is no place in the tunes.
            const int number = match.captured(1).isEmpty() || match.captured(1) == kTunesFile
                                   ? match.captured(2).toInt()
                                   : 0;
            // A byLine match counts as an error, since its empty kind group is not "warning".
            if (!isLayoutMessage(match.captured(4)))
                messages.append({kAbcm2ps, match.captured(3) != u"warning", tunes.ofLine(number), number,
                                 match.captured(4)});
        } else if (match = unplaced.match(trimmed); match.hasMatch()) {
            messages.append({kAbcm2ps, match.captured(1) == u"error", -1, 0, match.captured(2)});
        }
    }
    return messages;
}

// The text of an abc2midi message without the numbers that change with
// what is around the fault.
QString withoutContextNumbers(QString text)
{
    // Makes messages match across runs when only counts shift. "Track 2 Bar 5 has 9/2 time units"
    // becomes "Track Bar 5 has … time units", and "is 3.5 quarter notes long not 4" becomes "is …
    // quarter notes long".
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

// abc2midi: "Error in line-char 12-3 : Malformed note", "Warning in
// line-char 12-3 : Track 0 Bar 1 has 9/2 time units while the time
// signature has 9".
QList<ToolMessage> abc2midiMessages(const QByteArray &output, const TunePlaces &tunes)
{
    static const QRegularExpression located(uR"(^(Error|Warning) in line-char (\d+)-\d+ : (.*)$)"_s);
    static const QRegularExpression unplaced(uR"(^(Error|Warning)\b(.*)$)"_s);
    QList<ToolMessage> messages;
    for (const QString &line : QString::fromUtf8(output).split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (const QRegularExpressionMatch match = located.match(trimmed); match.hasMatch()) {
            const QString text = withoutContextNumbers(match.captured(3));
            const int number = match.captured(2).toInt();
            // Doubts about how a line is read are dropped here and never reach the verdict.
            if (!isLineReadingDoubt(text))
                messages.append({kAbc2midi, match.captured(1) == u"Error", tunes.ofLine(number), number, text});
        } else if (const QRegularExpressionMatch other = unplaced.match(trimmed); other.hasMatch()) {
            // With no place, the whole trimmed line is kept as the text, including its leading
            // Error or Warning word.
            messages.append({kAbc2midi, other.captured(1) == u"Error", -1, 0, withoutContextNumbers(trimmed)});
        }
    }
    return messages;
}

// The notes of the MIDI files abc2midi wrote beside the tunes, "tunes12.mid"
// for X:12, by the tune they are of. The files are removed once read.
QMap<int, QString> playedTunes(const QString &folder, const TunePlaces &tunes)
{
    QMap<int, QString> played;
    QDir dir(folder);
    for (const QString &name : dir.entryList({u"*.mid"_s}, QDir::Files)) {
        // kTunesFile has 9 characters, so the number starts at index 5: "tunes12.mid" gives
        // "12.mid", and chopping 4 leaves "12".
        const QString number = name.mid(kTunesFile.size() - 4).chopped(4);
        played.insert(tunes.byNumber(number), noteEvents(readBytes(dir.filePath(name))));
        dir.remove(name);
    }
    return played;
}

// One tool on one of the texts.
struct Job
{
    // Index into the runs, and into the folders and tune places built alongside them.
    qsizetype run = 0;
    QString tool;
};

QProcess *newProcess(const QString &tool, bool play, const QString &folder, QObject *parent)
{
    // Parented to the event loop, so no process outlives runJobs even if deleteLater has not yet
    // run.
    auto *process = new QProcess(parent);
    process->setWorkingDirectory(folder);
    // Merged channels let readAll() return standard output and error together.
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setProgram(tool);
    if (tool == kAbcm2ps)
        process->setArguments({kTunesFile, u"-O"_s, QProcess::nullDevice()});
    else
        process->setArguments(play ? QStringList{kTunesFile} : QStringList{kTunesFile, u"-c"_s});
    return process;
}

using JobOutput = std::function<void(const Job &, const QByteArray &)>;

// Runs the jobs kParallelRuns at a time, each in the folder of its text;
// finished(job, output) gets each one's standard output and error together.
void runJobs(const QList<Job> &jobs, const QList<AbcRun> &runs, const QStringList &folders, const JobOutput &finished)
{
    QEventLoop loop;
    qsizetype next = 0;
    int running = 0;
    // done() calls startNext again, so each finished process frees a slot that is refilled at
    // once. The loop quits only once no job is left running after that refill.
    std::function<void()> startNext = [&] {
        while (running < kParallelRuns && next < jobs.size()) {
            const Job job = jobs[next++];
            QProcess *process = newProcess(job.tool, runs[job.run].play, folders[job.run], &loop);
            auto *limit = new QTimer(process);
            limit->setSingleShot(true);
            // The timer is a child of the process and goes away with it. kill() ends the process,
            // and its finished signal then parses whatever output there was and frees the slot as
            // usual.
            QObject::connect(limit, &QTimer::timeout, process, [process, &folders, job] {
                ADD_FAILURE() << job.tool.toStdString() << " did not finish in " << folders[job.run].toStdString();
                process->kill();
            });
            const auto done = [&, process] {
                process->deleteLater();
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            };
            QObject::connect(process, &QProcess::finished, &loop, [&finished, process, job, done] {
                finished(job, process->readAll());
                done();
            });
            QObject::connect(process, &QProcess::errorOccurred, &loop, [process, done](QProcess::ProcessError error) {
                // Only a start failure needs done() here: a process that never started emits no
                // finished, while later errors such as a crash are followed by finished anyway.
                if (error != QProcess::FailedToStart)
                    return;
                ADD_FAILURE() << process->program().toStdString() << " could not start";
                done();
            });
            // Counted before start(), so that a done() run for a failed start finds the job
            // counted.
            ++running;
            limit->start(kRunLimitMs);
            process->start();
        }
    };
    startNext();
    // With nothing running, no done() is left to quit the loop, so exec() is skipped.
    if (running > 0)
        loop.exec();
}

QString placedText(const ToolMessage &message, MessagePlace place)
{
    const QString where = place == MessagePlace::Line ? u"tune %1, line %2"_s.arg(message.tune).arg(message.line)
                                                      : u"tune %1"_s.arg(message.tune);
    return u"%1: %2 %3: %4"_s.arg(where, message.tool, message.isError ? u"error"_s : u"warning"_s, message.text);
}

QList<ToolMessage> errorsOf(const ToolVerdict &verdict)
{
    QList<ToolMessage> errors;
    std::copy_if(verdict.messages.cbegin(), verdict.messages.cend(), std::back_inserter(errors),
                 [](const ToolMessage &message) { return message.isError; });
    return errors;
}

// The tunes in which abc2midi warned that a bar does not fit the meter.
QSet<int> tunesWithUnevenBars(const ToolVerdict &verdict)
{
    QSet<int> tunes;
    for (const ToolMessage &message : verdict.messages) {
        if (message.tool == kAbc2midi && message.text.contains(u"time units while the time signature has"))
            tunes.insert(message.tune);
    }
    return tunes;
}

} // namespace

QList<ToolVerdict> toolVerdicts(const QList<AbcRun> &runs)
{
    // Each run gets the folder "0", "1" and so on under a temporary root that is removed on
    // return. The order of messages within a verdict follows the order in which the two tools
    // finish.
    QTemporaryDir root;
    QStringList folders;
    QList<TunePlaces> tunes;
    QList<Job> jobs;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        folders.append(root.filePath(QString::number(i)));
        writeBytes(QDir(folders.last()).filePath(kTunesFile), runs[i].text);
        tunes.append(TunePlaces(runs[i].text));
        // Two jobs per run, one for each tool.
        jobs.append({{i, kAbcm2ps}, {i, kAbc2midi}});
    }
    QList<ToolVerdict> verdicts(runs.size());
    runJobs(jobs, runs, folders, [&](const Job &job, const QByteArray &output) {
        ToolVerdict &verdict = verdicts[job.run];
        if (job.tool == kAbcm2ps) {
            verdict.messages += abcm2psMessages(output, tunes[job.run]);
            return;
        }
        verdict.messages += abc2midiMessages(output, tunes[job.run]);
        // Only the abc2midi job reads MIDI files, because only abc2midi writes them; the abcm2ps
        // job has already returned.
        if (runs[job.run].play)
            verdict.played = playedTunes(folders[job.run], tunes[job.run]);
    });
    return verdicts;
}

QList<ToolMessage> newMessages(const QList<ToolMessage> &before, const QList<ToolMessage> &after,
                               MessagePlace place)
{
    QHash<QString, int> remaining;
    for (const ToolMessage &message : before)
        ++remaining[placedText(message, place)];
    QList<ToolMessage> added;
    for (const ToolMessage &message : after) {
        // operator[] starts unseen texts at 0, so they always count as added.
        int &count = remaining[placedText(message, place)];
        if (count > 0)
            --count;
        else
            added.append(message);
    }
    return added;
}

QList<ToolMessage> errorsAddedByChords(const ToolVerdict &before, const ToolVerdict &after)
{
    static const QString missingRepeatEnd = u"Missing :| at end of tune"_s;
    static const QString sustainedNotes = u"Sustained notes beyond end of track"_s;
    const QList<ToolMessage> errorsBefore = errorsOf(before);
    const QSet<int> unevenBars = tunesWithUnevenBars(before);
    QList<ToolMessage> added = newMessages(errorsBefore, errorsOf(after), MessagePlace::Line);
    // Each of the two texts abc2midi may repeat is dropped when an equal error was already there
    // before. Sustained notes are also dropped when the tune already had bars that did not fit the
    // meter.
    added.removeIf([&](const ToolMessage &error) {
        const bool saidOnceATrack = error.text == missingRepeatEnd || error.text == sustainedNotes;
        return saidOnceATrack
               && (errorsBefore.contains(error) || (error.text == sustainedNotes && unevenBars.contains(error.tune)));
    });
    return added;
}

// Counts distinct placed texts, so the same error repeated on one line counts once.
qsizetype errorCount(const ToolVerdict &verdict, const QString &tool)
{
    QSet<QString> distinct;
    for (const ToolMessage &error : errorsOf(verdict)) {
        if (error.tool == tool)
            distinct.insert(placedText(error, MessagePlace::Line));
    }
    return distinct.size();
}

QString messageLines(const QList<ToolMessage> &messages)
{
    QStringList lines;
    for (const ToolMessage &message : messages)
        lines.append(placedText(message, MessagePlace::Line));
    return lines.join(u'\n');
}

// Tunes whose played notes differ after the change, including ones no longer played, which compare
// as empty text. Only tunes played before are checked. A tune is left out when abc2midi dropped
// one of its messages, matched by tune alone, since abc2midi then read that tune otherwise.
QList<int> playedOtherwise(const ToolVerdict &before, const ToolVerdict &after)
{
    QSet<int> readOtherwise;
    for (const ToolMessage &gone : newMessages(after.messages, before.messages, MessagePlace::Tune)) {
        if (gone.tool == kAbc2midi)
            readOtherwise.insert(gone.tune);
    }
    QList<int> changed;
    for (auto tune = before.played.cbegin(); tune != before.played.cend(); ++tune) {
        if (after.played.value(tune.key()) != tune.value() && !readOtherwise.contains(tune.key()))
            changed.append(tune.key());
    }
    return changed;
}

QByteArray tuneWithHeader(const QByteArray &abcText, int tune)
{
    // Keeps the header, meaning the lines before the first X:, followed by tune number `tune`
    // counted from 1. For "H\nX:1\na\nX:2\nb" and tune 2 it gives "H\nX:2\nb". A number past the
    // last tune gives the header alone, and a number below 1 gives the first tune.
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
