/*
 * Table tests of applyFieldAction and isValidFieldTag. Each case applies one FieldActionRequest to
 * fixed tunes and compares the whole rebuilt file text, so any change to spacing or line ends
 * fails the case. kTunes pairs each tune's caption, which carries the number that ranges match,
 * with its CR LF text.
 */
#include "texttools/fieldactions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Tune [1] has a title, [2] none, [3] two titles and a key change.
const QList<FieldActionTune> kTunes = {
    {u"[1] One "_s, u"X:1\r\nT:One\r\nK:G\r\nabc\r\n"_s},
    {u"[2]  "_s, u"X:2\r\nK:D\r\ndef\r\n"_s},
    {u"[3] Three "_s, u"X:3\r\nT:Three\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s},
};
const QString kHeader = u"%abc-2.1\r\n"_s;

// The file text with each tune's text replaced by the given one.
QString fileOf(const QStringList &tuneTexts)
{
    // The expected file is the header, an empty line, and each tune followed by an empty line.
    QString text = kHeader + u"\r\n"_s;
    for (const QString &tune : tuneTexts)
        text += tune + u"\r\n"_s;
    return text;
}

// The tune texts as given, for cases that must change nothing.
QStringList unchanged()
{
    QStringList texts;
    for (const FieldActionTune &tune : kTunes)
        texts.append(tune.text);
    return texts;
}

} // namespace

TEST(FieldActions, TheActionsChangeTheTunesInRange)
{
    struct ActionCase
    {
        const char *why;
        FieldActionRequest request;
        QStringList tunes;
    };
    // Each request is the field line, the action, and the first and last range texts. Spaces
    // around the field line and the range texts are expected to be trimmed, as the first case and
    // the " 2 " case show.
    const ActionCase cases[] = {
        {"add goes after the first title, or after X:",
         {u"  Z:transcribed by me "_s, FieldAction::Add, {}, {}},
         {u"X:1\r\nT:One\r\nZ:transcribed by me\r\nK:G\r\nabc\r\n"_s, u"X:2\r\nZ:transcribed by me\r\nK:D\r\ndef\r\n"_s,
          u"X:3\r\nT:Three\r\nZ:transcribed by me\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"replace last keeps the first title; no title, no change",
         {u"T:Other"_s, FieldAction::ReplaceLast, {}, {}},
         {u"X:1\r\nT:Other\r\nK:G\r\nabc\r\n"_s, kTunes[1].text,
          u"X:3\r\nT:Three\r\nT:Other\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"replace first", {u"T:Other"_s, FieldAction::ReplaceFirst, {}, {}},
         {u"X:1\r\nT:Other\r\nK:G\r\nabc\r\n"_s, kTunes[1].text,
          u"X:3\r\nT:Other\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"replace all reaches key changes too", {u"K:G"_s, FieldAction::ReplaceAll, {}, {}},
         {kTunes[0].text, u"X:2\r\nK:G\r\ndef\r\n"_s, u"X:3\r\nT:Three\r\nt:Drei\r\nK:G\r\nabc\r\nK:G\r\n"_s}},
        {"a comment is added after the title", {u"%comment"_s, FieldAction::Add, {}, {}},
         {u"X:1\r\nT:One\r\n%comment\r\nK:G\r\nabc\r\n"_s, u"X:2\r\n%comment\r\nK:D\r\ndef\r\n"_s,
          u"X:3\r\nT:Three\r\n%comment\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"a comment replaces nothing", {u"%comment"_s, FieldAction::ReplaceAll, {}, {}}, unchanged()},
        {"range 2 to 3", {u"Z:z"_s, FieldAction::Add, u" 2 "_s, u"3"_s},
         {kTunes[0].text, u"X:2\r\nZ:z\r\nK:D\r\ndef\r\n"_s,
          u"X:3\r\nT:Three\r\nZ:z\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"an empty first box takes every tune", {u"Z:z"_s, FieldAction::Add, {}, u"1"_s},
         {u"X:1\r\nT:One\r\nZ:z\r\nK:G\r\nabc\r\n"_s, u"X:2\r\nZ:z\r\nK:D\r\ndef\r\n"_s,
          u"X:3\r\nT:Three\r\nZ:z\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"a range backwards runs to the end", {u"Z:z"_s, FieldAction::Add, u"2"_s, u"1"_s},
         {kTunes[0].text, u"X:2\r\nZ:z\r\nK:D\r\ndef\r\n"_s,
          u"X:3\r\nT:Three\r\nZ:z\r\nt:Drei\r\nK:A\r\nabc\r\nK:D\r\n"_s}},
        {"a first number no caption holds changes nothing", {u"Z:z"_s, FieldAction::Add, u"9"_s, {}}, unchanged()},
    };
    for (const ActionCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(applyFieldAction(kHeader, kTunes, c.request), fileOf(c.tunes));
    }
}

// abcm2ps reads no field in the text after a tune's ending empty line, nor
// in a text block: the actions leave them as they are.
TEST(FieldActions, FreeTextAndBlockTextHoldNoFields)
{
    // The T: inside the text block, and the W: and T: after the empty line, are not fields.
    // ReplaceLast on W: therefore changes only the first verse, T:New changes nothing, and Z:me
    // goes right after X: because no title is read.
    const QString tune = u"X:4\r\n%%begintext\r\nT:Said\r\n%%endtext\r\nK:G\r\nabc\r\nW:first verse\r\n\r\n"
                         u"W:second verse\r\nT:Thanks for playing\r\n"_s;
    const QString kept = u"\r\n%%begintext\r\nT:Said\r\n%%endtext\r\nK:G\r\nabc\r\n"_s;
    const QString freeText = u"\r\n\r\nW:second verse\r\nT:Thanks for playing\r\n"_s;
    const std::pair<FieldActionRequest, QString> cases[] = {
        {{u"W:last verse"_s, FieldAction::ReplaceLast, {}, {}}, u"X:4"_s + kept + u"W:last verse"_s + freeText},
        {{u"W:one verse"_s, FieldAction::ReplaceAll, {}, {}}, u"X:4"_s + kept + u"W:one verse"_s + freeText},
        {{u"T:New"_s, FieldAction::ReplaceAll, {}, {}}, tune},
        {{u"Z:me"_s, FieldAction::Add, {}, {}}, u"X:4\r\nZ:me"_s + kept + u"W:first verse"_s + freeText},
    };
    for (const auto &[request, changed] : cases) {
        SCOPED_TRACE(request.fieldLine.toStdString());
        EXPECT_EQ(applyFieldAction(kHeader, {{u"[4]  "_s, tune}}, request), kHeader + u"\r\n"_s + changed + u"\r\n"_s);
    }
}

TEST(FieldActions, TagsBeginWithPercentOrEndWithAColonAndXIsNeverAdded)
{
    struct TagCase
    {
        const char *line;
        FieldAction action;
        bool valid;
    };
    // A valid tag ends with a colon or begins with %, and "%" alone passes. X: is refused for Add
    // in either case but accepted for a replace.
    const TagCase cases[] = {
        {"T:New", FieldAction::Add, true},     {"%comment", FieldAction::Add, true},
        {"%", FieldAction::ReplaceAll, true},  {"T", FieldAction::Add, false},
        {"Title", FieldAction::Add, false},    {"", FieldAction::Add, false},
        {"X:5", FieldAction::Add, false},      {"x:5", FieldAction::Add, false},
        {"X:5", FieldAction::ReplaceFirst, true},
    };
    for (const TagCase &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(isValidFieldTag(QString::fromLatin1(c.line), c.action), c.valid);
    }
}
