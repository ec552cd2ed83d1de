/*
 * Runs abcm2ps and abc2midi as child processes on each ABC file, a few at a time under one event
 * loop, and parses their merged output into one ToolReport per file. Every error is placed by its
 * line and by the tune that line belongs to. toolReports queues two runs per file. startNext keeps
 * up to kParallelRuns going, and each finished run parses its output and then frees its slot
 * through done. The loop quits once nothing runs. addedErrors and errorCount then compare and
 * count the collected reports.
 */
#include "chordcheck.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// At most three tool runs are live at once.
constexpr int kParallelRuns = 3;
// A run still going after one minute fails the test and is killed.
constexpr int kRunLimitMs = 60000;

enum class Tool { Abcm2ps, Abc2midi };

struct Run
{
    // file is an index into the abcFiles list, and each run appends to the report at that index.
    qsizetype file = 0;
    Tool tool = Tool::Abcm2ps;
};

// The tune of each line of the file, by its X: lines.
QList<int> tunesOfLines(const QString &abcFile)
{
    QFile file(abcFile);
    // An unreadable file gives an empty list, so every error in it is placed in tune 0.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << abcFile.toStdString();
    QList<int> tunes;
    int tune = 0;
    // Entry i holds the tune of line i + 1. "X:1\nT:a\nX:2" gives [1, 1, 2], and lines before the
    // first X: get 0.
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("X:"))
            ++tune;
        tunes.append(tune);
    }
    return tunes;
}

int tuneOfLine(const QList<int> &tunes, int line)
{
    // Line numbers count from 1. A line past the end, or 0, takes the last line's tune, or 0 for
    // an empty list.
    return tunes.value(line - 1, tunes.isEmpty() ? 0 : tunes.last());
}

// "file:12:3: error: Bad tie"
void readAbcm2ps(ToolReport &report, const QString &abcFile, const QList<int> &tunes, const QString &output)
{
    static const QRegularExpression error(uR"(^(.*):(\d+):\d+: error: (.*)$)"_s);
    for (const QString &line : output.split(u'\n')) {
        const QRegularExpressionMatch match = error.match(line.trimmed());
        if (!match.hasMatch())
            continue;
        // A line that must be squeezed to fit is a matter of layout, not of the tune.
        if (match.captured(3).startsWith(u"Line too much shrunk"))
            continue;
        const int number = match.captured(1) == abcFile ? match.captured(2).toInt() : 0;
        report.errors.append({u"abcm2ps"_s, number > 0 ? tuneOfLine(tunes, number) : -1, number, match.captured(3)});
    }
}

// "Error in line-char 12-3 : Bad tie"; "Warning in line-char 12-3 : Track 0 Bar 1
// has 9/2 time units while the time signature has 9"
void readAbc2midi(ToolReport &report, const QList<int> &tunes, const QString &output)
{
    static const QRegularExpression error(uR"(^Error in line-char (\d+)-\d+ : (.*)$)"_s);
    // This warning only marks the tune as having a bar that does not fit the meter, which
    // addedErrors uses. A tune may be listed once per warning.
    static const QRegularExpression unevenBar(
        uR"(^Warning in line-char (\d+)-\d+ : .* time units while the time signature has)"_s);
    for (const QString &line : output.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (const QRegularExpressionMatch match = error.match(trimmed); match.hasMatch()) {
            const int number = match.captured(1).toInt();
            report.errors.append({u"abc2midi"_s, tuneOfLine(tunes, number), number, match.captured(2)});
        } else if (const QRegularExpressionMatch uneven = unevenBar.match(trimmed); uneven.hasMatch()) {
            report.tunesWithUnevenBars.append(tuneOfLine(tunes, uneven.captured(1).toInt()));
        }
    }
}

QProcess *newRun(const Run &run, const QString &abcFile, const QString &folder, QObject *parent)
{
    auto *process = new QProcess(parent);
    // Merged channels let one readAll take both stdout and stderr.
    process->setProcessChannelMode(QProcess::MergedChannels);
    if (run.tool == Tool::Abcm2ps) {
        process->setProgram(u"abcm2ps"_s);
        // The engraved output goes to the null device, since only the messages are read.
        process->setArguments({abcFile, u"-O"_s, QProcess::nullDevice()});
    } else {
        // abc2midi writes its MIDI files into the working directory, so each run gets a folder of
        // its own named by its run index.
        QDir().mkpath(folder);
        process->setWorkingDirectory(folder);
        process->setProgram(u"abc2midi"_s);
        process->setArguments({abcFile});
    }
    return process;
}

} // namespace

QString ToolError::text() const
{
    return u"%1, tune %2, line %3: %4"_s.arg(tool).arg(tune).arg(line).arg(message);
}

QList<ToolReport> toolReports(const QStringList &abcFiles, const QString &workFolder)
{
    QList<Run> runs;
    for (qsizetype f = 0; f < abcFiles.size(); ++f)
        runs.append({{f, Tool::Abcm2ps}, {f, Tool::Abc2midi}});
    QList<ToolReport> reports(abcFiles.size());
    QEventLoop loop;
    qsizetype next = 0;
    int running = 0;
    // startNext is held in a std::function so that done can call it again to fill a freed slot.
    std::function<void()> startNext = [&] {
        while (running < kParallelRuns && next < runs.size()) {
            const Run run = runs[next];
            const QString folder = QDir(workFolder).filePath(QString::number(next++));
            QProcess *process = newRun(run, abcFiles[run.file], folder, &loop);
            // The timer is the process's child and goes with it when the process is deleted.
            auto *limit = new QTimer(process);
            limit->setSingleShot(true);
            QObject::connect(limit, &QTimer::timeout, process, [process, run, &abcFiles] {
                ADD_FAILURE() << (run.tool == Tool::Abcm2ps ? "abcm2ps" : "abc2midi") << " did not finish on "
                              << abcFiles[run.file].toStdString();
                // Killing ends the process, so the finished handler still reads its output and
                // frees the slot.
                process->kill();
            });
            // A freed slot is refilled before the running count is checked, so the loop quits only
            // when the queue is empty and no run is left.
            const auto done = [&, process, folder] {
                QDir(folder).removeRecursively();
                process->deleteLater();
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            };
            QObject::connect(process, &QProcess::finished, &loop, [&, process, run, done] {
                const QString output = QString::fromUtf8(process->readAll());
                // The file is read again for each run to map line numbers to tunes.
                const QList<int> tunes = tunesOfLines(abcFiles[run.file]);
                if (run.tool == Tool::Abcm2ps)
                    readAbcm2ps(reports[run.file], abcFiles[run.file], tunes, output);
                else
                    readAbc2midi(reports[run.file], tunes, output);
                done();
            });
            // Only FailedToStart is handled here, because in that case no finished signal comes
            // and the slot would never be freed.
            QObject::connect(process, &QProcess::errorOccurred, &loop, [process, done](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                ADD_FAILURE() << process->program().toStdString() << " could not start";
                done();
            });
            // The count rises before start, so a failure signalled inside start still balances
            // when done lowers it.
            ++running;
            limit->start(kRunLimitMs);
            process->start();
        }
    };
    startNext();
    // With no files nothing starts and nothing would ever quit the loop, so exec is skipped.
    if (running > 0)
        loop.exec();
    return reports;
}

QStringList addedErrors(const ToolReport &before, const ToolReport &after)
{
    static const QStringList onceATrack = {u"Missing :| at end of tune"_s, u"Sustained notes beyond end of track"_s};
    // The texts of before form a multiset. removeOne uses each match once, so an error that occurs
    // twice after and once before counts as added once.
    QStringList remaining;
    for (const ToolError &error : before.errors)
        remaining.append(error.text());
    QStringList added;
    for (const ToolError &error : after.errors) {
        // A once-a-track message is not new if before has the same error at the same place, or if
        // it is the sustained-notes message in a tune that before flagged as uneven.
        const bool repeated = onceATrack.contains(error.message)
                              && (before.errors.contains(error)
                                  || (error.message == onceATrack.last() && before.tunesWithUnevenBars.contains(error.tune)));
        if (!remaining.removeOne(error.text()) && !repeated)
            added.append(error.text());
    }
    return added;
}

qsizetype errorCount(const ToolReport &report, const QString &tool)
{
    // Errors with the same text, tool, tune, line and message count once.
    QSet<QString> distinct;
    for (const ToolError &error : report.errors) {
        if (error.tool == tool)
            distinct.insert(error.text());
    }
    return distinct.size();
}
