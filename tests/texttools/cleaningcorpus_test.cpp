#include "engravingerrors.h"
#include "testpaths.h"
#include "texttools/cleaning.h"

#include "library/textreading.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Variant
{
    QString source;    // the corpus file
    QString label;     // "option 3", "all options"
    QString path;      // the cleaned copy
    int original = 0;  // index of the uncleaned copy in the run
};

} // namespace

// Each option alone, and all of them, on every file of the collections: abcm2ps
// finds no error in a tune that it did not find there before the cleaning.
TEST(CleaningCorpus, EveryCleanedFileStillEngraves)
{
    SKIP_WITHOUT_CORPUS();
    QTemporaryDir folder;
    QStringList runs;
    QList<Variant> variants;
    QList<CleanOptions> optionSets;
    CleanOptions all;
    for (int i = 0; i < CleanOptions::kCount; ++i) {
        CleanOptions one;
        one.set(CleanOption(i));
        optionSets.append(one);
        all.set(CleanOption(i));
    }
    optionSets.append(all);
    int fileNumber = 0;
    for (const QString &source : corpusFiles()) {
        const Result<QString> read = readLibraryText(source);
        ASSERT_TRUE(read) << read.error().toStdString();
        const QString &text = *read;
        const QString base = folder.filePath(QString::number(++fileNumber));
        const int original = int(runs.size());
        runs.append(base + u".abc"_s);
        writeBytes(runs.last(), text.toUtf8());
        for (qsizetype set = 0; set < optionSets.size(); ++set) {
            const QString cleaned = cleanText(text, optionSets[set]);
            if (cleaned == text)
                continue;
            const QString label = set < CleanOptions::kCount ? u"option %1"_s.arg(set) : u"all options"_s;
            variants.append({source, label, base + u"-%1.abc"_s.arg(set), original});
            runs.append(variants.last().path);
            writeBytes(runs.last(), cleaned.toUtf8());
        }
    }
    const QList<QList<EngravingError>> errors = engravingErrors(runs);
    const auto byTune = [](const EngravingError &error) { return u"tune %1: %2"_s.arg(error.tune).arg(error.message); };
    for (const Variant &variant : std::as_const(variants)) {
        const QStringList added =
            newErrors(errors[variant.original], errors[runs.indexOf(variant.path)], byTune);
        EXPECT_TRUE(added.isEmpty()) << variant.source.toStdString() << ", " << variant.label.toStdString()
                                     << ":\n" << added.join(u'\n').toStdString();
    }
    std::printf("%lld cleaned copies of %d files engraved\n", static_cast<long long>(variants.size()), fileNumber);
}
