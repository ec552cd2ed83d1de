/*
 * Tests matchRebuiltTunes, which pairs each tune key from before a rebuild with the key of the
 * same tune after it, or with an empty key when no partner is sure. Each case builds both lists
 * with the tune helper and expects one pair per before-tune, in before order. The cases show a
 * tune found by its text wherever it moves, an edited tune found by its number and title, and no
 * partner where those clues point at different tunes or at several alike ones.
 */
#include "library/rebuilttunes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A tune written "[number] title|music", stored as its X: and T: lines and
// its music.
KeyedTune tune(const QString &key, const QString &written)
{
    // The caption is everything before the first |; the music after it may hold further | signs.
    const QString caption = written.section(u'|', 0, 0);
    // The number is what stands between the leading [ and the first ]: "[3] C" gives 3.
    const QString number = caption.section(u']', 0, 0).mid(1);
    // The title follows "] ": "[3] C" gives C.
    const QString title = caption.section(u"] "_s, 1);
    const QString music = written.section(u'|', 1);
    // Example: "[3] C|c" gives number 3, caption "[3] C" and text "X:3\r\nT:C\r\nc".
    return {key, number, caption, u"X:"_s + number + u"\r\nT:"_s + title + u"\r\n"_s + music};
}

// One matching case, named for SCOPED_TRACE by why.
struct MatchCase
{
    const char *why;
    // Tunes as they stood before the rebuild, in order.
    QList<KeyedTune> before;
    // Tunes as the rebuild left them, with keys that may now belong to other tunes.
    QList<KeyedTune> after;
    // For each before-tune, its key and the after-key it should pair with; an empty string means
    // no sure partner.
    TuneKeyChanges expected;
};

} // namespace

TEST(RebuiltTunes, EachTuneFollowsWhatIdentifiesItNeverItsPlace)
{
    // A % at the end of before-music makes that tune's text differ from its after-text, as an edit
    // would. Example, "number and title both changed": before t3 "[3] C|c" has the same text as
    // after t1 and pairs with it, while before t1 "[1] A|a" and t2 "[2] B|b" share neither text,
    // number nor title with any after-tune, so both pair with nothing. An after-tune that no
    // before-tune matches, as in a merge, is not named in the expected list.
    const MatchCase cases[] = {
        {"sorted: each text keeps its tune",
         {tune(u"t1"_s, u"[3] C|c"_s), tune(u"t2"_s, u"[1] A|a"_s), tune(u"t3"_s, u"[2] B|b"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {{u"t1"_s, u"t3"_s}, {u"t2"_s, u"t1"_s}, {u"t3"_s, u"t2"_s}}},
        {"cleaned: changed tunes keep their number and title",
         {tune(u"t1"_s, u"[1] A|a %"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[3] C|c %"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}, {u"t3"_s, u"t3"_s}}},
        {"keys added later: the rebuild numbers them by place",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"_bdyFile_t1"_s, u"[9] Z|z"_s)},
         {tune(u"t1"_s, u"[9] Z|z"_s), tune(u"t2"_s, u"[1] A|a"_s)},
         {{u"t1"_s, u"t2"_s}, {u"_bdyFile_t1"_s, u"t1"_s}}},
        {"twin tunes keep their order",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[1] A|a"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[1] A|a"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}}},
        {"restored after a sort and an edit: the edited tune keeps its number and title",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|edited"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {tune(u"t1"_s, u"[3] C|c"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[1] A|a"_s)},
         {{u"t1"_s, u"t3"_s}, {u"t2"_s, u"t2"_s}, {u"t3"_s, u"t1"_s}}},
        {"restored after a sort and two edits: neither edited tune takes the other's place",
         {tune(u"t1"_s, u"[2] Aa|aa %"_s), tune(u"t2"_s, u"[1] Bb|bb %"_s), tune(u"t3"_s, u"[3] Cc|cc"_s)},
         {tune(u"t1"_s, u"[1] Bb|bb"_s), tune(u"t2"_s, u"[2] Aa|aa"_s), tune(u"t3"_s, u"[3] Cc|cc"_s)},
         {{u"t1"_s, u"t2"_s}, {u"t2"_s, u"t1"_s}, {u"t3"_s, u"t3"_s}}},
        {"titles replaced where they stand: each number pairs alone",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s)},
         {tune(u"t1"_s, u"[1] Session|a"_s), tune(u"t2"_s, u"[2] Session|b"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}}},
        {"a number changed by hand: the title pairs alone",
         {tune(u"t1"_s, u"[2] B|b"_s), tune(u"t2"_s, u"[1] A|a"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[7] B|b7"_s)},
         {{u"t1"_s, u"t2"_s}, {u"t2"_s, u"t1"_s}}},
        {"number and title both changed: no sure partner, so none rather than the wrong one",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {tune(u"t1"_s, u"[3] C|c"_s), tune(u"t2"_s, u"[5] Y|y"_s), tune(u"t3"_s, u"[6] X|x"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}, {u"t3"_s, u"t1"_s}}},
        {"alike tunes changed in place: nothing tells which is which, so neither pairs",
         {tune(u"t1"_s, u"[1] A|a1"_s), tune(u"t2"_s, u"[1] A|a2"_s)},
         {tune(u"t1"_s, u"[1] A|a1 %"_s), tune(u"t2"_s, u"[1] A|a2 %"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}}},
        {"alike tunes sorted by key, both edited, restored: the order they were in tells nothing",
         {tune(u"t1"_s, u"[1] Same|K:D\r\nd %"_s), tune(u"t2"_s, u"[1] Same|K:G\r\ng %"_s)},
         {tune(u"t1"_s, u"[1] Same|K:G\r\ng"_s), tune(u"t2"_s, u"[1] Same|K:D\r\nd"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}}},
        {"a renumbering restored: each tune keeps its text below the number",
         {tune(u"t1"_s, u"[2] Bb|bb"_s), tune(u"t2"_s, u"[3] Aa|aa"_s), tune(u"t3"_s, u"[4] Cc|cc"_s)},
         {tune(u"t1"_s, u"[1] Bb|bb"_s), tune(u"t2"_s, u"[2] Aa|aa"_s), tune(u"t3"_s, u"[3] Cc|cc"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}, {u"t3"_s, u"t3"_s}}},
        {"a renumbering restored after edits: a number now another tune's pairs nothing",
         {tune(u"t1"_s, u"[2] Bb|bb %"_s), tune(u"t2"_s, u"[3] Aa|aa %"_s), tune(u"t3"_s, u"[4] Cc|cc"_s)},
         {tune(u"t1"_s, u"[1] Bb|bb"_s), tune(u"t2"_s, u"[2] Aa|aa"_s), tune(u"t3"_s, u"[3] Cc|cc"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}, {u"t3"_s, u"t3"_s}}},
        {"renumbered from 2, both titles edited, restored: a number met again at another place is another tune's",
         {tune(u"t1"_s, u"[2] Aa jig|aa"_s), tune(u"t2"_s, u"[3] Bb reel|bb"_s)},
         {tune(u"t1"_s, u"[1] Aa|aa"_s), tune(u"t2"_s, u"[2] Bb|bb"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}}},
        {"renumbered in reverse, both titles edited, restored: the numbers trade places, so neither pairs",
         {tune(u"t1"_s, u"[1] Aa jig|aa"_s), tune(u"t2"_s, u"[2] Bb reel|bb"_s)},
         {tune(u"t1"_s, u"[2] Aa|aa"_s), tune(u"t2"_s, u"[1] Bb|bb"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}}},
        {"tunes of one title renumbered, edited, restored: a number and title met again is another tune's",
         {tune(u"t1"_s, u"[2] U|x %"_s), tune(u"t2"_s, u"[3] U|y %"_s)},
         {tune(u"t1"_s, u"[1] U|x"_s), tune(u"t2"_s, u"[2] U|y"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}}},
        {"tunes of one title cleaned where they stand pair by their numbers",
         {tune(u"t1"_s, u"[1] U|x %"_s), tune(u"t2"_s, u"[2] U|y %"_s), tune(u"t3"_s, u"[3] V|z %"_s)},
         {tune(u"t1"_s, u"[1] U|x"_s), tune(u"t2"_s, u"[2] U|y"_s), tune(u"t3"_s, u"[3] V|z"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}, {u"t3"_s, u"t3"_s}}},
        {"titles swapped by hand, then restored: number and title point apart, so neither pairs",
         {tune(u"t1"_s, u"[1] B|a %"_s), tune(u"t2"_s, u"[2] A|b %"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}}},
        {"every tune numbered 1 and cleaned: the titles tell them apart",
         {tune(u"t1"_s, u"[1] A|a %"_s), tune(u"t2"_s, u"[1] B|b %"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[1] B|b"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}}},
        {"alike tunes fewer after: none of them is surely the one left",
         {tune(u"t1"_s, u"[1] A|a1"_s), tune(u"t2"_s, u"[1] A|a2"_s), tune(u"t3"_s, u"[2] B|b"_s)},
         {tune(u"t1"_s, u"[1] A|a3"_s), tune(u"t2"_s, u"[2] B|b"_s)},
         {{u"t1"_s, QString()}, {u"t2"_s, QString()}, {u"t3"_s, u"t2"_s}}},
        {"two tunes merged: the first keeps the merged tune by number and title, the second is gone",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b x:3 c"_s)},
         {{u"t1"_s, u"t1"_s}, {u"t2"_s, u"t2"_s}, {u"t3"_s, QString()}}},
        {"every tune gone", {tune(u"t1"_s, u"[1] A|a"_s)}, {}, {{u"t1"_s, QString()}}},
    };
    // In "alike tunes changed in place" both tunes are [1] A and both were edited, so number and
    // title fit either after-tune and the expected pairs are empty rather than a guess by place.
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(matchRebuiltTunes(c.before, c.after), c.expected);
    }
}
