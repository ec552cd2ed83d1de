#include "library/rebuilttunes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A tune as "[number] title|text": the caption is what the text begins with.
KeyedTune tune(const QString &key, const QString &text)
{
    const QString caption = text.section(u'|', 0, 0);
    return {key, caption.section(u']', 0, 0).mid(1), caption, text};
}

struct MatchCase
{
    const char *why;
    QList<KeyedTune> before;
    QList<KeyedTune> after;
    TuneKeyChanges expected;
};

} // namespace

TEST(RebuiltTunes, EachTuneFollowsWhatIdentifiesItNeverItsPlace)
{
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
        {"alike tunes changed in place pair in order",
         {tune(u"t1"_s, u"[1] A|a1"_s), tune(u"t2"_s, u"[1] A|a2"_s)},
         {tune(u"t1"_s, u"[1] A|a1 %"_s), tune(u"t2"_s, u"[1] A|a2 %"_s)},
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
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(matchRebuiltTunes(c.before, c.after), c.expected);
    }
}
