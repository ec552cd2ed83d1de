/*
 * Checks two helpers. The first appends a source tune to a set tune as the next lettered part, and
 * the second detects an unclosed repeat in music text. Each append case gives a target, a source,
 * a repeat count and a compact flag, and expects either the joined text or no result. No result
 * means the part letters would run out.
 */
#include "search/tuneparts.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString text(const QStringList &lines)
{
    // Every line, including the last, ends in CR LF, so the inputs and expected texts carry the
    // same line endings.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A set with no P: line and no music. The first append inserts its parts line right after the
// title, before M:.
const QString kNewSet = text({"X:5", "T:(Title)", "M:4/4", "L:1/8", "K:C"});
const QString kReel = text({"X:7", "T:The Reel", "C:Trad", "M:4/4", "L:1/8", "Q:1/4=120", "K:D",
                            "|:ABc|def:|", "w:la la"});
const QString kJig = text({"X:3", "T:The Jig", "P:AB", "M:6/8", "K:G", "P:A", "GAB|", "P:B", "BAG|"});

struct PartsCase
{
    const char *why;
    QString target;
    QString source;
    // Written after the part's letter in the set's parts line. For example, 2 gives "(A)2".
    int nbRepeat;
    // When true, the source's T:, C: and w: lines are kept as % comments, while K:, M:, L: and Q:
    // stay active.
    bool compact;
    // Empty when the tune cannot be added because no letter is left for all of its parts.
    std::optional<QString> expected;
};

} // namespace

TEST(TuneParts, AppendsEachPartWithItsLetterAndRepeat)
{
    // Letters run A to Z, then a to z. The jig brings two parts, so after y it would need z and
    // one more letter; the whole tune is refused rather than partly added.
    const PartsCase cases[] = {
        {"first part of a new set: parts line after the title", kNewSet, kReel, 2, false,
         text({"X:5", "T:(Title)", "P:(A)2", "M:4/4", "L:1/8", "K:C", "P:A", "T:The Reel", "C:Trad", "M:4/4",
               "L:1/8", "Q:1/4=120", "K:D", "|:ABc|def:|", "w:la la"})},
        {"compact: information fields become comments, K: M: L: Q: act", kNewSet, kReel, 1, true,
         text({"X:5", "T:(Title)", "P:(A)1", "M:4/4", "L:1/8", "K:C", "P:A", "%T:The Reel", "%C:Trad", "M:4/4",
               "L:1/8", "Q:1/4=120", "K:D", "|:ABc|def:|", "%w:la la"})},
        {"the second part follows the last letter", text({"X:5", "T:S", "P:(A)2", "K:C", "P:A", "abc|"}), kReel, 3,
         false,
         text({"X:5", "T:S", "P:(A)2(B)3", "K:C", "P:A", "abc|", "P:B", "T:The Reel", "C:Trad", "M:4/4", "L:1/8",
               "Q:1/4=120", "K:D", "|:ABc|def:|", "w:la la"})},
        {"a tune with parts brings each; its header's P: is dropped", kNewSet, kJig, 1, false,
         text({"X:5", "T:(Title)", "P:(A)1(B)1(C)1", "M:4/4", "L:1/8", "K:C", "P:A", "T:The Jig", "M:6/8", "K:G",
               "P:B", "GAB|", "P:C", "BAG|"})},
        {"free text after either tune stays out of the set's music: the target's follows the parts",
         text({"X:5", "T:S", "K:C", "abc|", "", "Played at the session"}),
         kReel + QStringLiteral("\r\nThanks for playing these tunes\r\n"), 1, false,
         text({"X:5", "T:S", "P:(A)1", "K:C", "abc|", "P:A", "T:The Reel", "C:Trad", "M:4/4", "L:1/8",
               "Q:1/4=120", "K:D", "|:ABc|def:|", "w:la la", "", "Played at the session"})},
        {"after Z comes a", text({"X:5", "T:S", "P:(Z)1", "K:C", "P:Z", "z|"}), kReel, 1, true,
         text({"X:5", "T:S", "P:(Z)1(a)1", "K:C", "P:Z", "z|", "P:a", "%T:The Reel", "%C:Trad", "M:4/4",
               "L:1/8", "Q:1/4=120", "K:D", "|:ABc|def:|", "%w:la la"})},
        {"after z the set is full", text({"X:5", "T:S", "P:(z)1", "K:C", "P:z", "z|"}), kReel, 1, false,
         std::nullopt},
        {"a tune whose parts would pass z is refused whole", text({"X:5", "T:S", "P:(y)1", "K:C", "P:y", "y|"}),
         kJig, 1, false, std::nullopt},
    };
    for (const PartsCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(appendTuneAsParts(c.target, c.source, c.nbRepeat, c.compact), c.expected);
    }
}

TEST(TuneParts, WarnsOfARepeatThatIsNeverClosed)
{
    // The cases warn whenever nothing closes the music after its last |:, including music with no
    // repeat sign at all. Both :| and :: count as a close.
    const struct
    {
        const char *text;
        bool warns;
    } cases[] = {
        {"abc|def|", true},
        {"|:abc|def|", true},
        {"abc|def:|", false},
        {"|:abc|def:|", false},
        {"abc:|def|:gab|", true},
        {"abc:|def|:gab::cde|", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lacksClosingRepeat(QString::fromLatin1(c.text)), c.warns);
    }
}
