/*
 * Runs abcm2ps on each ABC file at most three at a time, with its printed output thrown away, and
 * turns each run's standard error into EngravingError records. A local event loop drives the runs.
 * Each finished process parses its errors, frees its slot and starts the next file, and the loop
 * ends when none is running or when the overall time limit fires. Results are stored by input
 * index, so their order follows the file list, not the order in which the runs finish.
 */
#include "engravingerrors.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kParallelRuns = 3;
constexpr int kRunLimitMs = 60000;

// The tune of each line of the file, by its X: lines.
QList<int> tunesOfLines(const QString &abcFile)
{
    QFile file(abcFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << abcFile.toStdString();
    QList<int> tunes;
    int tune = 0;
    // Splitting on '\n' leaves a CR on CR LF lines, which startsWith still accepts. Entry i is the
    // tune of line i+1, and lines before the first X: get 0; "%h\nX:1\nT:a" gives [0, 1, 1].
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("X:"))
            ++tune;
        tunes.append(tune);
    }
    return tunes;
}

QList<EngravingError> errorsOf(const QString &abcFile, const QByteArray &standardError)
{
    static const QRegularExpression message(QStringLiteral(R"(^(.*):(\d+):\d+: error: (.*)$)"));
    const QList<int> tunes = tunesOfLines(abcFile);
    QList<EngravingError> errors;
    for (const QString &line : QString::fromUtf8(standardError).split(u'\n')) {
        const QRegularExpressionMatch match = message.match(line.trimmed());
        if (!match.hasMatch())
            continue;
        const int lineNumber = match.captured(2).toInt();
        const bool inFile = match.captured(1) == abcFile;
        errors.append({inFile ? tunes.value(lineNumber - 1, -1) : -1, inFile ? lineNumber : 0, match.captured(3)});
    }
    return errors;
}

} // namespace

QList<QList<EngravingError>> engravingErrors(const QStringList &abcFiles)
{
    QList<QList<EngravingError>> errors(abcFiles.size());
    QEventLoop loop;
    qsizetype next = 0;
    int running = 0;
    // Held in a std::function so the finished handler can call it again to refill the freed slot.
    std::function<void()> startNext = [&] {
        while (running < kParallelRuns && next < abcFiles.size()) {
            const qsizetype index = next++;
            auto *process = new QProcess(&loop);
            process->setProgram(QStringLiteral("abcm2ps"));
            process->setArguments({abcFiles[index], QStringLiteral("-O"), QStringLiteral("/dev/null")});
            process->setStandardOutputFile(QProcess::nullDevice());
            QObject::connect(process, &QProcess::finished, &loop, [&, process, index] {
                errors[index] = errorsOf(abcFiles[index], process->readAllStandardError());
                process->deleteLater();
                --running;
                startNext();
                if (running == 0)
                    loop.quit();
            });
            ++running;
            process->start();
        }
    };
    startNext();
    // One minute for each batch of three runs, plus one: seven files give 7 / 3 + 1 = 3, so 180000
    // ms.
    QTimer::singleShot(kRunLimitMs * int(abcFiles.size() / kParallelRuns + 1), &loop, [&] {
        ADD_FAILURE() << "abcm2ps did not finish";
        loop.quit();
    });
    // With no files nothing starts and an empty list comes back without waiting.
    if (running > 0)
        loop.exec();
    return errors;
}
