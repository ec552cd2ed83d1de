#include "testpaths.h"
#include "texttools/addchords.h"
#include "texttools/keysignature.h"
#include "toolcheck.h"

#include "library/textreading.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kLineEnd = u"\r\n"_s;
const QString kTools[] = {u"abcm2ps"_s, u"abc2midi"_s};

struct Mode
{
    const char *name;
    int fifths;   // the tonic's place on the circle of fifths from the major's
};

const Mode kModes[] = {{"maj", 0}, {"min", 3}, {"mix", 1}, {"dor", 2}, {"phr", 4}, {"lyd", -1}, {"loc", 5}};

// The key of the same signature in another mode: "G" in "dor" gives "Ador",
// "Bb minor" in "mix" gives "Abmix"; the value itself when it already is
// in that mode or has no signature of the table.
QString relativeKey(const QString &value, const Mode &mode)
{
    static const QStringList tonics = u"Fb Cb Gb Db Ab Eb Bb F C G D A E B F# C# G# D# A# E# B#"_s.split(u' ');
    const QString normalised = normaliseKey(value);
    const std::optional<QString> signature = keySignatureLetters(normalised);
    const QString keyWord = normalised.section(u' ', 0, 0);
    if (!signature || keyWord.endsWith(QLatin1String(mode.name)))
        return value;
    const int sharps = signature->startsWith(u'F') ? int(signature->size()) : -int(signature->size());
    return tonics.value(8 + sharps + mode.fifths) + QLatin1String(mode.name)
           + normalised.mid(keyWord.size());
}

// Every K: line of the text in the given mode, the signature kept: the
// notes sound as before while the chords are chosen by that mode's picker.
QString inMode(const QString &text, const Mode &mode)
{
    QStringList lines = text.split(kLineEnd);
    for (QString &line : lines) {
        if (line.startsWith(u"K:"))
            line = u"K:"_s + relativeKey(line.mid(2), mode);
    }
    return lines.join(kLineEnd);
}

struct Chorded
{
    QString text;
    int tunes = 0;
    int changedLines = 0;
    int chords = 0;
};

// The file with chords added to each tune as the editor holds it: from its
// X: line to the next tune's.
Chorded withChordsInEveryTune(const QString &text, bool twoPerBar)
{
    static const QRegularExpression tuneStart(u"^X:"_s, QRegularExpression::MultilineOption);
    QList<qsizetype> starts;
    for (const QRegularExpressionMatch &match : tuneStart.globalMatch(text))
        starts.append(match.capturedStart());
    Chorded result{text.left(starts.value(0, text.size()))};
    starts.append(text.size());
    for (qsizetype t = 0; t + 1 < starts.size(); ++t) {
        const QString tune = text.mid(starts[t], starts[t + 1] - starts[t]);
        const QString chorded = AddChords(tune, twoPerBar).text;
        const QStringList before = tune.split(kLineEnd);
        const QStringList after = chorded.split(kLineEnd);
        for (qsizetype i = 0; i < before.size(); ++i) {
            if (after.value(i) != before[i].trimmed()) {
                ++result.changedLines;
                result.chords += int(after.value(i).count(u'"') - withoutChordSymbols(before[i]).count(u'"')) / 2;
            }
        }
        ++result.tunes;
        result.text += chorded;
    }
    return result;
}

class ChordsCorpus : public testing::TestWithParam<Mode>
{
};

} // namespace

// Chords added to every tune of every collection, one and two a bar, with
// each tune's key read in the mode under test: no tune gets an abcm2ps or
// abc2midi error that it did not have without them.
TEST_P(ChordsCorpus, ChordedTunesEngraveAndPlayAsBefore)
{
    SKIP_WITHOUT_CORPUS();
    const Mode mode = GetParam();
    const QStringList sources = corpusFiles();
    QList<AbcRun> runs;
    QList<Chorded> chorded;
    for (const QString &source : sources) {
        const Result<QString> read = readLibraryText(source);
        ASSERT_TRUE(read) << read.error().toStdString();
        const QString text = inMode(*read, mode);
        runs.append({text.toUtf8(), true});
        for (const bool twoPerBar : {false, true}) {
            chorded.append(withChordsInEveryTune(text, twoPerBar));
            ASSERT_EQ(chorded.last().text.count(kLineEnd), text.count(kLineEnd)) << source.toStdString();
            runs.append({chorded.last().text.toUtf8(), true});
        }
    }
    const QList<ToolVerdict> verdicts = toolVerdicts(runs);
    for (int variant = 0; variant < 2; ++variant) {
        Chorded total;
        qsizetype before[2] = {};
        qsizetype after[2] = {};
        for (qsizetype f = 0; f < runs.size(); f += 3) {
            const qsizetype run = f + 1 + variant;
            const QList<ToolMessage> added = errorsAddedByChords(verdicts[f], verdicts[run]);
            EXPECT_TRUE(added.isEmpty()) << sources[f / 3].toStdString() << ", " << (variant ? "two" : "one")
                                         << " chords a bar:\n" << messageLines(added).toStdString();
            const Chorded &c = chorded[(f / 3) * 2 + variant];
            total.tunes += c.tunes;
            total.changedLines += c.changedLines;
            total.chords += c.chords;
            for (int tool = 0; tool < 2; ++tool) {
                before[tool] += errorCount(verdicts[f], kTools[tool]);
                after[tool] += errorCount(verdicts[run], kTools[tool]);
            }
        }
        std::printf("%s, %s a bar: %lld files, %d tunes, %d lines changed, %d chords; errors before/after: "
                    "abcm2ps %lld/%lld, abc2midi %lld/%lld\n",
                    mode.name, variant ? "two" : "one", static_cast<long long>(sources.size()), total.tunes,
                    total.changedLines, total.chords, static_cast<long long>(before[0]),
                    static_cast<long long>(after[0]), static_cast<long long>(before[1]),
                    static_cast<long long>(after[1]));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, ChordsCorpus, testing::ValuesIn(kModes),
                         [](const testing::TestParamInfo<Mode> &info) { return std::string(info.param.name); });
