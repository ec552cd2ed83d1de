#include "testpaths.h"
#include "texttools/cleaning.h"
#include "toolcheck.h"

#include "library/textreading.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kLineEnd = u"\r\n"_s;

// The options that only rewrite how the music is written: abc2midi plays
// every note as before. Decorations, rolls, graces and chord symbols are
// played, so removing them is heard.
bool optionKeepsTheNotes(int option)
{
    using O = CleanOption;
    const CleanOption kept[] = {O::JoinBackslash, O::CollapseBlanks, O::TabsToBlanks, O::RemoveComments,
                                O::DecodeHtml, O::FieldColonBlanks, O::LineEndStars, O::BarBlanks,
                                O::RemarkFields};
    return std::find(std::begin(kept), std::end(kept), CleanOption(option)) != std::end(kept);
}

QList<CleanOptions> eachOptionThenAll()
{
    QList<CleanOptions> sets;
    CleanOptions all;
    for (int i = 0; i < CleanOptions::kCount; ++i) {
        CleanOptions one;
        one.set(CleanOption(i));
        sets.append(one);
        all.set(CleanOption(i));
    }
    sets.append(all);
    return sets;
}

// The lines of `cleaned` that `text` does not have, each counted as often as it comes.
int changedLines(const QString &text, const QString &cleaned)
{
    QStringList remaining = text.split(kLineEnd);
    int changed = 0;
    for (const QString &line : cleaned.split(kLineEnd))
        changed += int(!remaining.removeOne(line));
    return changed;
}

int tuneCount(const QString &text)
{
    static const QRegularExpression tuneStart(u"^X:"_s, QRegularExpression::MultilineOption);
    return int(text.count(tuneStart));
}

struct Variant
{
    QString source;    // the corpus file
    int set = 0;       // index into eachOptionThenAll()
    int original = 0;  // index of the uncleaned text in the run
    int cleaned = 0;   // index of the cleaned text
    int tunes = 0;
    int changedLines = 0;

    bool allOptions() const { return set == CleanOptions::kCount; }
    bool keepsTheNotes() const { return !allOptions() && optionKeepsTheNotes(set); }
    std::string name() const
    {
        return (source + (allOptions() ? u", all options"_s : u", option %1"_s.arg(set))).toStdString();
    }
};

// A tune that abcm2ps or abc2midi reads worse in a cleaned file: looked at
// again alone, as the score and the player hand it to them, for abc2midi
// carries what it misread in one tune into the next.
struct Suspect
{
    const Variant *variant = nullptr;
    int tune = 0;
};

struct OptionFigures
{
    int files = 0;
    int tunes = 0;
    int changedLines = 0;
    qsizetype errorsBefore = 0;
    qsizetype errorsAfter = 0;
    qsizetype messagesBefore = 0;
    qsizetype messagesAfter = 0;

    void add(const Variant &variant, const ToolVerdict &before, const ToolVerdict &after)
    {
        ++files;
        tunes += variant.tunes;
        changedLines += variant.changedLines;
        errorsBefore += errors(before);
        errorsAfter += errors(after);
        messagesBefore += before.messages.size();
        messagesAfter += after.messages.size();
    }

    static qsizetype errors(const ToolVerdict &verdict)
    {
        return std::count_if(verdict.messages.cbegin(), verdict.messages.cend(),
                             [](const ToolMessage &message) { return message.isError; });
    }
};

// The tunes of the cleaned file that get new messages or play otherwise, in order.
QList<int> suspectTunes(const Variant &variant, const ToolVerdict &before, const ToolVerdict &after)
{
    QList<int> tunes;
    for (const ToolMessage &message : newMessages(before.messages, after.messages, MessagePlace::Tune)) {
        EXPECT_GT(message.tune, 0) << variant.name() << ": outside the tunes: " << message.text.toStdString();
        tunes.append(message.tune);
    }
    if (variant.keepsTheNotes())
        tunes += playedOtherwise(before, after);
    std::sort(tunes.begin(), tunes.end());
    tunes.erase(std::unique(tunes.begin(), tunes.end()), tunes.end());
    tunes.removeIf([](int tune) { return tune <= 0; });
    return tunes;
}

void printFigures(int fileCount, const QMap<int, OptionFigures> &figures)
{
    std::printf("%d files; per option: files changed, their tunes, lines changed, errors before -> after, "
                "errors and warnings before -> after\n",
                fileCount);
    for (auto set = figures.cbegin(); set != figures.cend(); ++set) {
        const OptionFigures &f = set.value();
        std::printf("  %-11s %3d files, %5d tunes, %6d lines, %lld -> %lld, %lld -> %lld\n",
                    set.key() < CleanOptions::kCount ? qPrintable(u"option %1"_s.arg(set.key())) : "all options",
                    f.files, f.tunes, f.changedLines, static_cast<long long>(f.errorsBefore),
                    static_cast<long long>(f.errorsAfter), static_cast<long long>(f.messagesBefore),
                    static_cast<long long>(f.messagesAfter));
    }
}

// Some of the option sets of eachOptionThenAll(), by their index: the sets
// are checked in a few groups, so that each group is done in a minute or two.
struct OptionGroup
{
    const char *name;
    QList<int> sets;
};

void PrintTo(const OptionGroup &group, std::ostream *out)
{
    *out << group.name;
}

} // namespace

class CleaningCorpus : public ::testing::TestWithParam<OptionGroup>
{
};

// Each option alone, and all of them, on every file of the collections:
// abcm2ps and abc2midi find nothing wrong in a tune that they did not find
// before the cleaning, and an option that only rewrites how the music is
// written leaves every note abc2midi plays as it was.
TEST_P(CleaningCorpus, EveryCleanedFileStillEngravesAndPlays)
{
    SKIP_WITHOUT_CORPUS();
    const QList<CleanOptions> optionSets = eachOptionThenAll();
    QList<AbcRun> texts;
    QList<Variant> variants;
    int fileCount = 0;
    for (const QString &source : corpusFiles()) {
        const Result<QString> read = readLibraryText(source);
        ASSERT_TRUE(read) << read.error().toStdString();
        const QString &text = *read;
        ++fileCount;
        const int original = int(texts.size());
        texts.append({text.toUtf8(), true});
        for (const int set : GetParam().sets) {
            const QString cleaned = cleanText(text, optionSets[set]);
            if (cleaned == text)
                continue;
            variants.append({source, set, original, int(texts.size()), tuneCount(text), changedLines(text, cleaned)});
            texts.append({cleaned.toUtf8(), variants.last().keepsTheNotes()});
        }
    }
    const QList<ToolVerdict> verdicts = toolVerdicts(texts);
    QMap<int, OptionFigures> figures;
    for (const int set : GetParam().sets)
        figures.insert(set, {});
    QList<Suspect> suspects;
    QList<AbcRun> alone;
    for (const Variant &variant : std::as_const(variants)) {
        const ToolVerdict &before = verdicts[variant.original];
        const ToolVerdict &after = verdicts[variant.cleaned];
        for (const int tune : suspectTunes(variant, before, after)) {
            suspects.append({&variant, tune});
            for (const int text : {variant.original, variant.cleaned})
                alone.append({tuneWithHeader(texts[text].text, tune), variant.keepsTheNotes()});
        }
        figures[variant.set].add(variant, before, after);
    }
    const QList<ToolVerdict> aloneVerdicts = toolVerdicts(alone);
    for (qsizetype i = 0; i < suspects.size(); ++i) {
        const Variant &variant = *suspects[i].variant;
        SCOPED_TRACE(variant.name() + ", tune " + std::to_string(suspects[i].tune));
        const ToolVerdict &before = aloneVerdicts[2 * i];
        const ToolVerdict &after = aloneVerdicts[2 * i + 1];
        const QList<ToolMessage> added = newMessages(before.messages, after.messages, MessagePlace::Tune);
        EXPECT_TRUE(added.isEmpty()) << messageLines(added).toStdString();
        if (variant.keepsTheNotes()) {
            EXPECT_TRUE(playedOtherwise(before, after).isEmpty()) << "played otherwise";
        }
    }
    printFigures(fileCount, figures);
    std::printf("%lld tunes looked at again alone\n", static_cast<long long>(suspects.size()));
}

INSTANTIATE_TEST_SUITE_P(, CleaningCorpus,
                         ::testing::Values(OptionGroup{"Options0To4", {0, 1, 2, 3, 4}},
                                           OptionGroup{"Options5To9", {5, 6, 7, 8, 9}},
                                           OptionGroup{"Options10To13AndAll", {10, 11, 12, 13, CleanOptions::kCount}}),
                         [](const ::testing::TestParamInfo<OptionGroup> &info) { return info.param.name; });
