/*
 * Unit tests for the page-building functions of the site publisher, run without a window or a site
 * on disk. Captions go through parseTuneCaption and TunePageName against a table whose why strings
 * label each failure; PageNames gives repeats a suffix; field boxes pick which header lines appear
 * on a tune page; tunePageText and indexPageText render HTML whose rows are picked out by a marker
 * with rowsOf. The expected strings pin down HTML escaping of text and percent-encoding of link
 * targets.
 */
#include "publish/sitepages.h"

#include "app/general.h"
#include "publish/fieldboxes.h"
#include "publish/sitehtml.h"
#include "publish/tunepagename.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
// One row of the naming table: why labels the case in the failure trace, caption is the input,
// title and x are what parsing should give, and pageName is the expected file name.
struct PageNameCase
{
    const char *why;
    QString caption;
    QString title;
    QString x;
    QString pageName;
};

// Traced example: "[12] Morning Reel " parses to title "Morning Reel" and x "12"; the blank
// becomes an underscore and the x is appended, giving Morning_Reel_12. An empty title still keeps
// the separator ("_6"), a byte-order mark at the start becomes a leading underscore, and the
// ampersand in "R&B" is kept while the other reserved characters turn into underscores.
const PageNameCase kPageNameCases[] = {
    {"plain caption with its trailing blank", u"[12] Morning Reel "_s, u"Morning Reel"_s, u"12"_s,
     u"Morning_Reel_12"_s},
    {"apostrophe, colon and slash; the double underscore collapses", u"[3] Ship's jig: a/b "_s,
     u"Ship's jig: a/b"_s, u"3"_s, u"Ship_s_jig_a_b_3"_s},
    {"small accents made plain, the capital stays", u"[1] Élan été "_s, u"Élan été"_s, u"1"_s, u"Élan_ete_1"_s},
    {"reserved characters of a link or a path", u"[4] R&B<3 \"x\" \\ * ? | > ; , "_s,
     u"R&B<3 \"x\" \\ * ? | > ; ,"_s, u"4"_s, u"R&B_3_x_4"_s},
    {"non-Latin-1 letters stay", u"[5] Ωδή "_s, u"Ωδή"_s, u"5"_s, u"Ωδή_5"_s},
    {"caption without a title", u"[6]"_s, u""_s, u"6"_s, u"_6"_s},
    {"NUL, tab, escape, delete and a C1 control", u"[7] a"_s + QChar(0) + u"b\tc\x1b\x7f\u0085d "_s,
     u"a"_s + QChar(0) + u"b\tc\x1b\x7f\u0085d"_s, u"7"_s, u"a_b_c_d_7"_s},
    {"byte-order mark, zero-width space and a lone surrogate", u"[8] \ufeffa\u200bb"_s + QChar(0xD800) + u" "_s,
     u"\ufeffa\u200bb"_s + QChar(0xD800), u"8"_s, u"_a_b_8"_s},
    {"a letter beyond the first plane stays whole", u"[9] \U0001D11E clef "_s, u"\U0001D11E clef"_s, u"9"_s,
     u"\U0001D11E_clef_9"_s},
};

// Starts from the defaults and ticks exactly the boxes whose caption begins with one of the
// letters; all others are unticked, so an empty string clears every box.
QList<FieldBox> boxesTicked(const QString &letters)
{
    QList<FieldBox> boxes = defaultFieldBoxes();
    for (FieldBox &box : boxes)
        box.ticked = letters.contains(box.caption.front());
    return boxes;
}

// Keeps the rows of page that contain marker, joined by a newline; returns an empty string when
// none match, which the tests use to show a row is absent.
QString rowsOf(const QString &page, const QString &marker)
{
    QStringList rows;
    for (const QString &row : page.split(kPageLineEnd))
        if (row.contains(marker))
            rows.append(row);
    return rows.join(u'\n');
}
} // namespace

TEST(TunePageName, NamesFilesFromTheCaption)
{
    for (const PageNameCase &c : kPageNameCases) {
        SCOPED_TRACE(c.why);
        const TuneCaption caption = parseTuneCaption(c.caption);
        EXPECT_EQ(caption.title, c.title);
        EXPECT_EQ(caption.x, c.x);
        EXPECT_EQ(TunePageName(caption.title, caption.x), c.pageName);
    }
}

// The first claim of a name returns it unchanged; later claims of the same name get _2, then _3; a
// different name is counted on its own.
TEST(TunePageName, TwoTunesOfOneNameGetPagesOfTheirOwn)
{
    PageNames names;
    EXPECT_EQ(names.claim(u"Reel_1"_s), u"Reel_1"_s);
    EXPECT_EQ(names.claim(u"Reel_1"_s), u"Reel_1_2"_s);
    EXPECT_EQ(names.claim(u"Reel_1"_s), u"Reel_1_3"_s);
    EXPECT_EQ(names.claim(u"Jig_1"_s), u"Jig_1"_s);
}

TEST(FieldBoxes, AreTheTwentyNineOfTheWindow)
{
    const QList<FieldBox> boxes = defaultFieldBoxes();
    ASSERT_EQ(boxes.size(), kFieldBoxCount);
    QString letters, ticked;
    for (const FieldBox &box : boxes) {
        // Every caption's second and third characters must be ": ", so the first character alone
        // tells the boxes apart, which boxesTicked relies on.
        EXPECT_EQ(box.caption.mid(1, 2), u": "_s) << box.caption.toStdString();
        letters += box.caption.front();
        if (box.ticked)
            ticked += box.caption.front();
    }
    EXPECT_EQ(letters, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ%rw"_s);
    EXPECT_EQ(ticked, u"ABCDGHKNORSTWXZw"_s);
}

TEST(FieldBoxes, ChooseTheHeaderLinesOfAPage)
{
    // The header mixes a T: line, an m: line that no box covers, a %% directive, and both R: and
    // r: lines to show that letter case selects different boxes.
    const QStringList header{u"T:Morning Reel"_s, u"m:~g2 = agfg"_s, u"%%MIDI program 1"_s, u"C:Trad."_s,
                             u"R:reel"_s, u"r:a remark"_s, u"M:4/4"_s};
    struct Case
    {
        const char *why;
        QString ticked;
        bool showIndex;
        QStringList fields;
    } cases[] = {
        {"nothing ticked", u""_s, false, {}},
        {"the index alone", u"X"_s, true, {}},
        {"an m: line matches no box, whatever is ticked", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ%rw"_s, true,
         {u"Title=Morning Reel"_s, u"Comment=MIDI program 1"_s, u"Composer=Trad."_s, u"Rhythm=reel"_s,
          u"Remark=a remark"_s, u"Meter=4/4"_s}},
        {"the % box gives the directive without its marks", u"%"_s, false, {u"Comment=MIDI program 1"_s}},
        {"r and R are boxes of their own", u"R"_s, false, {u"Rhythm=reel"_s}},
    };
    // Field names are looked up in the language set here, so the English names Title, Composer and
    // so on are expected.
    gLangue = u"English"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // showIndex follows the X box alone; fields come out in the order of the header lines.
        const PageFields page = pageFields(boxesTicked(c.ticked), header);
        EXPECT_EQ(page.showIndex, c.showIndex);
        QStringList fields;
        for (const PageField &field : page.fields)
            fields.append(field.name + u'=' + field.value);
        EXPECT_EQ(fields, c.fields);
    }
}

TEST(TunePage, WritesTheRowsAsked)
{
    TunePageContent content;
    content.title = u"R&B<3 \"Ωδή\" l'été"_s;
    content.x = u"12"_s;
    content.pageName = u"R&B_3_Ωδή_l_ete_12"_s;
    content.fields.showIndex = true;
    content.fields.fields = {{u"Composer"_s, u"Ann & Bob"_s}};

    const QString plain = tunePageText(content);
    // Ampersand, less-than, double quotes and apostrophe become entities and é becomes &eacute;,
    // while the Greek letters are left as they are.
    const QString converted = u"R&amp;B&lt;3 &quot;Ωδή&quot; l&#39;&eacute;t&eacute;"_s;
    EXPECT_TRUE(plain.startsWith(u"<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>\r\n<html>\r\n"_s));
    EXPECT_EQ(rowsOf(plain, u"<title>"_s), u"<title>"_s + converted + u"</title>"_s);
    EXPECT_EQ(rowsOf(plain, u"<h1"_s), u"<h1 class='h1tune'>"_s + converted + u"</h1>"_s);
    EXPECT_EQ(rowsOf(plain, u"charset"_s), u"<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"_s);
    EXPECT_EQ(rowsOf(plain, u"abcidx"_s), u"<p class='abcidx'><b>Index</b> : 12</p>"_s);
    EXPECT_EQ(rowsOf(plain, u"'field'"_s), u"<p class='field'><b>Composer</b> : Ann &amp; Bob</p>"_s);
    // Link targets are percent-encoded from UTF-8: & becomes %26 and Ω becomes %CE%A9, and tune
    // pages reach the abct and pdf folders one level up.
    EXPECT_TRUE(rowsOf(plain, u"buttonbar"_s).contains(u"href='../abct/R%26B_3_%CE%A9%CE%B4%CE%AE_l_ete_12.abc'"_s));
    EXPECT_TRUE(rowsOf(plain, u"<iframe"_s).startsWith(u"<iframe src='../pdf/R%26B_3_"_s));
    // With no backLink and no footer set, neither row is written at all.
    EXPECT_EQ(rowsOf(plain, u"Back"_s), QString());
    EXPECT_EQ(rowsOf(plain, u"footer"_s), QString());
    EXPECT_TRUE(plain.endsWith(u"</div>\r\n</body>\r\n</html>\r\n"_s));

    content.backLink = u"abcindex.htm"_s;
    content.footer = PageFooter{u" Made with "_s, u"https://example.org/?a=1&b='2'"_s};
    const QString full = tunePageText(content);
    // The back link climbs two levels from the tune page to reach the index at the site root.
    EXPECT_TRUE(rowsOf(full, u"Back"_s).startsWith(u"<div style='float:left'><a href='../../abcindex.htm'>"_s));
    // The footer text is trimmed of its blanks, the URL is escaped like other text, and the link
    // opens in a new window.
    EXPECT_EQ(rowsOf(full, u"footer"_s), u"<p class='footer'>Made with <a href='https://example.org/?a=1&amp;b=&#39;2&#39;' "
                                         u"target='_blank'>Fiddlecrest</a></p>"_s);

    // Without a URL the footer names the program as plain text, with no link.
    content.footer = PageFooter{u"Made with"_s, {}};
    EXPECT_EQ(rowsOf(tunePageText(content), u"footer"_s), u"<p class='footer'>Made with Fiddlecrest</p>"_s);
}

// Entries keep the given order (B before A), are linked under abcweb/htm with escaped captions,
// and the full-copy link appears only once fullCopyName is set.
TEST(IndexPage, WritesTheRowsAsked)
{
    IndexPageContent content;
    content.siteTitle = u"Reels & jigs"_s;
    content.entries = {{u"B_1.htm"_s, u"B<1"_s}, {u"A_2.htm"_s, u"A 2"_s}};
    const QString bare = indexPageText(content);
    EXPECT_EQ(rowsOf(bare, u"<title>"_s), u"<title>Reels &amp; jigs</title>"_s);
    EXPECT_EQ(rowsOf(bare, u"h1index"_s), u"<h1 class='h1index'>Reels &amp; jigs</h1>"_s);
    EXPECT_EQ(rowsOf(bare, u"tunelst"_s), u"<p class='tunelst'><a href='abcweb/htm/B_1.htm'>B&lt;1</a></p>\n"
                                          u"<p class='tunelst'><a href='abcweb/htm/A_2.htm'>A 2</a></p>"_s);
    EXPECT_EQ(rowsOf(bare, u"fullabc"_s), QString());
    EXPECT_EQ(rowsOf(bare, u"footer"_s), QString());

    content.fullCopyName = u"my tunes.abc"_s;
    content.fullCopyCaption = u"All tunes"_s;
    content.footer = PageFooter{u"Made with"_s, {}};
    const QString full = indexPageText(content);
    // The blank in the copy's name is percent-encoded as %20 in the link.
    EXPECT_EQ(rowsOf(full, u"fullabc"_s), u"<p class ='fullabc'><a href='abcweb/abcf/my%20tunes.abc'>All tunes</a></p>"_s);
    EXPECT_EQ(rowsOf(full, u"footer"_s), u"<p class='footer'>Made with Fiddlecrest</p>"_s);
    EXPECT_LT(full.indexOf(u"fullabc"_s), full.indexOf(u"tunelst"_s));
}
