#include "engravingerrors.h"
#include "testpaths.h"
#include "texttools/addchords.h"

#include "library/textreading.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kLineEnd = u"\r\n"_s;

// The file with chords added to each tune as the editor holds it: from its
// X: line to the next tune's.
QString withChordsInEveryTune(const QString &text, bool twoPerBar, int &chordLines)
{
    static const QRegularExpression tuneStart(u"^X:"_s, QRegularExpression::MultilineOption);
    QList<qsizetype> starts;
    for (const QRegularExpressionMatch &match : tuneStart.globalMatch(text))
        starts.append(match.capturedStart());
    starts.append(text.size());
    QString result = text.left(starts.first());
    for (qsizetype t = 0; t + 1 < starts.size(); ++t) {
        const QString tune = text.mid(starts[t], starts[t + 1] - starts[t]);
        const QString chorded = AddChords(tune, twoPerBar).text;
        const QStringList before = tune.split(kLineEnd);
        const QStringList after = chorded.split(kLineEnd);
        for (qsizetype i = 0; i < before.size(); ++i)
            chordLines += int(after.value(i) != before[i].trimmed());
        result += chorded;
    }
    return result;
}

// The MIDI files abc2midi writes for an ABC file, one a tune, beside a copy
// of it in a folder of their own.
QStringList midiFiles(const QString &abcFile, const QString &folder)
{
    QDir().mkpath(folder);
    QFile::copy(abcFile, QDir(folder).filePath(u"tunes.abc"_s));
    QProcess abc2midi;
    abc2midi.setWorkingDirectory(folder);
    abc2midi.setStandardOutputFile(QProcess::nullDevice());
    abc2midi.setStandardErrorFile(QProcess::nullDevice());
    abc2midi.start(u"abc2midi"_s, {u"tunes.abc"_s});
    EXPECT_TRUE(abc2midi.waitForFinished(120000));
    return QDir(folder).entryList({u"*.mid"_s}, QDir::Files, QDir::Name);
}

int referenceNumbers(const QString &text)
{
    static const QRegularExpression number(u"^X: *(\\d+)"_s, QRegularExpression::MultilineOption);
    QSet<QString> numbers;
    for (const QRegularExpressionMatch &match : number.globalMatch(text))
        numbers.insert(match.captured(1));
    return int(numbers.size());
}

} // namespace

// Chords added to whole collections: abcm2ps finds no error on a line that
// it did not find there before, and abc2midi still makes every tune's file.
TEST(ChordsCorpus, ChordedCollectionsStillEngraveAndPlay)
{
    SKIP_WITHOUT_CORPUS();
    QTemporaryDir folder;
    const QStringList sources = {u"nmd-original/jigs.abc"_s, u"nmd-original/reelsa-c.abc"_s,
                                 u"tunebooks/rjl20-abc-tunebook/Combined_Tunebook.abc"_s};
    QStringList runs;
    QList<int> chordLines;
    QList<int> tunes;
    for (qsizetype s = 0; s < sources.size(); ++s) {
        const Result<QString> read = readLibraryText(corpusPath(sources[s]));
        ASSERT_TRUE(read) << read.error().toStdString();
        const QString &text = *read;
        for (const bool twoPerBar : {false, true}) {
            int lines = 0;
            const QString chorded = withChordsInEveryTune(text, twoPerBar, lines);
            ASSERT_EQ(chorded.count(kLineEnd), text.count(kLineEnd));
            runs.append(folder.filePath(u"%1-%2.abc"_s.arg(s).arg(twoPerBar ? 2 : 1)));
            writeBytes(runs.last(), chorded.toUtf8());
            chordLines.append(lines);
            tunes.append(referenceNumbers(text));
        }
        runs.append(folder.filePath(u"%1-0.abc"_s.arg(s)));
        writeBytes(runs.last(), text.toUtf8());
    }
    const QList<QList<EngravingError>> errors = engravingErrors(runs);
    const auto byLine = [](const EngravingError &error) {
        return u"tune %1 line %2: %3"_s.arg(error.tune).arg(error.line).arg(error.message);
    };
    for (qsizetype s = 0; s < sources.size(); ++s) {
        const qsizetype original = s * 3 + 2;
        for (int variant = 0; variant < 2; ++variant) {
            const qsizetype run = s * 3 + variant;
            SCOPED_TRACE((sources[s] + (variant == 1 ? u", two chords a bar"_s : u", one chord a bar"_s)).toStdString());
            const QStringList added = newErrors(errors[original], errors[run], byLine);
            EXPECT_TRUE(added.isEmpty()) << added.join(u'\n').toStdString();
            const QStringList midi = midiFiles(runs[run], folder.filePath(u"midi-%1"_s.arg(run)));
            EXPECT_EQ(midi.size(), tunes[run - s]) << "one MIDI file a tune";
            std::printf("%s, %s: %d tunes, %d music lines changed, %lld MIDI files, %lld errors in the original, %lld new\n",
                        qPrintable(sources[s]), variant == 1 ? "two a bar" : "one a bar", tunes[run - s],
                        chordLines[run - s], static_cast<long long>(midi.size()),
                        static_cast<long long>(errors[original].size()), static_cast<long long>(added.size()));
        }
    }
}
