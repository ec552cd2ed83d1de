/*
 * Tests the tune sorting helpers: sortEntryOf turns one SortTune into the key texts it sorts by,
 * and sortedTuneKeys orders a list of tunes by those texts and returns their node keys. The cases
 * show how the keys are built. Header fields are lower-cased, and an X: key takes the caption's
 * bracketed number, padded with zeros to twelve digits. The first key is padded to 81 characters,
 * and the second key ends in "@>". When tunes tie on both keys, they fall back to their node keys
 * compared as text.
 */
#include "texttools/tunesort.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a SortTune from its node key, caption and header lines in that order, which keeps the
// case tables short.
SortTune tune(const QString &nodeKey, const QString &caption, const QStringList &header)
{
    return {nodeKey, caption, header};
}

} // namespace

TEST(TuneSort, TunesComeInTheOrderOfTheirKeys)
{
    struct SortCase
    {
        const char *why;
        QList<SortTune> tunes;
        QString first;
        QString second;
        QStringList order;
    };
    // In the blank case, the second keys are "c:a b@>" and "c:a@>"; the space (0x20) sorts below
    // '@' (0x40), so tune2 comes first.
    const SortCase cases[] = {
        {"titles compared lower-cased",
         {tune(u"_file1_tune1"_s, u"[1] "_s, {u"T:Banish Misfortune"_s}),
          tune(u"_file1_tune2"_s, u"[2] "_s, {u"T:an dro"_s}),
          tune(u"_file1_tune3"_s, u"[3] "_s, {u"T:Connaughtman's Rambles"_s})},
         u"T:"_s, {}, {u"_file1_tune2"_s, u"_file1_tune1"_s, u"_file1_tune3"_s}},
        {"numbers padded with zeros",
         {tune(u"_file1_tune1"_s, u"[2] a"_s, {}), tune(u"_file1_tune2"_s, u"[10] b"_s, {}),
          tune(u"_file1_tune3"_s, u"[1] c"_s, {})},
         u"X:"_s, {}, {u"_file1_tune3"_s, u"_file1_tune1"_s, u"_file1_tune2"_s}},
        {"a tune without the field comes first",
         {tune(u"_file1_tune1"_s, u"[1] "_s, {u"C:Smith"_s}), tune(u"_file1_tune2"_s, u"[2] "_s, {u"T:x"_s})},
         u"C:"_s, {}, {u"_file1_tune2"_s, u"_file1_tune1"_s}},
        {"equal titles by composer, then by node key as text",
         {tune(u"_file1_tune2"_s, u"[2] "_s, {u"T:Reel"_s, u"C:B"_s}),
          tune(u"_file1_tune10"_s, u"[10] "_s, {u"T:Reel"_s, u"C:B"_s}),
          tune(u"_file1_tune3"_s, u"[3] "_s, {u"T:Reel"_s, u"C:A"_s})},
         u"T:"_s, u"C:"_s, {u"_file1_tune3"_s, u"_file1_tune10"_s, u"_file1_tune2"_s}},
        {"a blank sorts before the separator",
         {tune(u"_file1_tune1"_s, u"[1] "_s, {u"T:x"_s, u"C:a"_s}),
          tune(u"_file1_tune2"_s, u"[2] "_s, {u"T:x"_s, u"C:a b"_s})},
         u"T:"_s, u"C:"_s, {u"_file1_tune2"_s, u"_file1_tune1"_s}},
    };
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.why);
        // Padding puts 000000000002 before 000000000010. Compared as text, "_file1_tune10"
        // precedes "_file1_tune2" because '1' is below '2'.
        EXPECT_EQ(sortedTuneKeys(c.tunes, c.first, c.second), c.order);
    }
}

TEST(TuneSort, AnEntryHoldsTheKeyTextsTheHeaderSettles)
{
    const SortTune alphaZulu = tune(u"_file1_tune1"_s, u"[7] Alpha "_s, {u"T:Alpha"_s, u"R:reel"_s, u"T:Zulu"_s});
    const SortEntry firstTitle = sortEntryOf(alphaZulu, u"T:"_s, {});
    EXPECT_EQ(firstTitle.first, u"t:alpha"_s.leftJustified(81));
    // A missing second field still gives the "---@>" text, so all tunes compare on equal terms.
    EXPECT_EQ(firstTitle.second, u"---@>"_s);
    EXPECT_EQ(sortEntryOf(alphaZulu, u"T:"_s, u"X:"_s).first, u"t:zulu"_s.leftJustified(81))
        << "an X: key reads the whole header, and the last title wins";
    EXPECT_EQ(sortEntryOf(alphaZulu, u"X:"_s, {}).first, u"000000000007"_s.leftJustified(81));
    EXPECT_EQ(sortEntryOf(alphaZulu, u"R:"_s, u"T:"_s).second, u"t:alpha@>"_s)
        << "reading stops at the line that settles both keys";
    const SortTune longTitle = tune(u"_file1_tune2"_s, u"[1] "_s, {u"T:"_s + QString(100, u'a')});
    EXPECT_EQ(sortEntryOf(longTitle, u"T:"_s, {}).first.size(), 81) << "cut to 80, then one blank";
}
