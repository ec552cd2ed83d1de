#include "library/rebuilttunes.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A tune as "key caption|text": the caption is what the text begins with.
KeyedTune tune(const QString &key, const QString &text)
{
    return {key, text.section(u'|', 0, 0), text};
}

struct MatchCase
{
    const char *why;
    QList<KeyedTune> before;
    QList<KeyedTune> after;
    TuneKeyChanges expected;
};

} // namespace

TEST(RebuiltTunes, EachTuneFollowsItsTextThenItsPlaceThenItsCaption)
{
    const MatchCase cases[] = {
        {"sorted: each text keeps its tune",
         {tune(u"t1"_s, u"[3] C|c"_s), tune(u"t2"_s, u"[1] A|a"_s), tune(u"t3"_s, u"[2] B|b"_s)},
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {{u"t1"_s, u"t3"_s}, {u"t2"_s, u"t1"_s}, {u"t3"_s, u"t2"_s}}},
        {"cleaned: changed tunes pair by place around the unchanged one",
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
        {"restored after a sort and an edit: the edited tune pairs with what is left",
         {tune(u"t1"_s, u"[1] A|a"_s), tune(u"t2"_s, u"[2] B|edited"_s), tune(u"t3"_s, u"[3] C|c"_s)},
         {tune(u"t1"_s, u"[3] C|c"_s), tune(u"t2"_s, u"[2] B|b"_s), tune(u"t3"_s, u"[1] A|a"_s)},
         {{u"t1"_s, u"t3"_s}, {u"t2"_s, u"t2"_s}, {u"t3"_s, u"t1"_s}}},
        {"two tunes merged: the first keeps the merged tune by caption, the second is gone",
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
