#include "toolswindowfixture.h"

#include "editor/abceditor.h"
#include "search/tunelistcontroller.h"
#include "search/tunelistitems.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Out of title order, two tunes with comments for the cleaning to take.
const QStringList kReels = {
    u"X:4"_s, u"T:Drowsy Maggie"_s, u"% from Clare"_s, u"K:D"_s, u"FAAB A2FA|"_s, u""_s,
    u"X:2"_s, u"T:Banish Misfortune"_s, u"K:D"_s, u"fed cAG|"_s, u""_s,
    u"X:3"_s, u"T:Cooley's"_s, u"K:Em"_s, u"EBBA B2EB|"_s, u""_s,
    u"X:1"_s, u"T:Abbey Reel"_s, u"% learnt by ear"_s, u"K:A"_s, u"ABcA BcdB|"_s,
};

// The first title of a tune text, "" when there is none.
QString titleOf(const QString &tuneText)
{
    const QStringList lines = tuneText.split(u"\r\n"_s);
    const auto title = std::find_if(lines.cbegin(), lines.cend(),
                                    [](const QString &line) { return line.startsWith(u"T:"_s); });
    return title == lines.cend() ? QString() : title->mid(2);
}

struct ListEntry
{
    QString title;     // of the tune the entry names
    QString caption;   // the entry's own
    QString tuneCaption;
};

} // namespace

class TuneListFollow : public ToolsWindowTest
{
protected:
    using Tool = std::function<void(f_tools &)>;

    // The file of reels with its first, third and fourth tunes listed, and
    // the tools window in file mode on it.
    f_tools &listAndOpenTools(const QString &name)
    {
        m_file = openFile(name, kReels);
        window->tuneList().clearEntries();
        for (int i : {1, 3, 4})
            window->tuneList().AddTunetolst(m_file + u"_tune"_s + QString::number(i));
        window->SimulerNodeClick(m_file);
        return *openTools(0);
    }

    QList<ListEntry> listed() const
    {
        QList<ListEntry> entries;
        const QTreeWidget &list = *window->lst_set;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QString key = tuneKeyOf(*list.topLevelItem(row));
            const LibraryNode *tune = library().store().node(key);
            const Result<QString> text = library().GetStringTune(key);
            entries.append({text ? titleOf(*text) : QString(), list.topLevelItem(row)->text(0),
                            tune ? tune->text : QString()});
        }
        return entries;
    }

    static void sortByTitle(f_tools &tools)
    {
        tools.lst_keySort[0]->setCurrentIndex(1);
        tools.lst_keySort_Click(0);
        tools.bt_sort->click();
    }

    static void removeComments(f_tools &tools)
    {
        for (QCheckBox *box : std::as_const(tools.chk_clean))
            box->setChecked(false);
        tools.chk_clean[int(CleanOption::RemoveComments)]->click();
        tools.bt_Clean->click();
    }

    QString m_file;
};

// A rebuilt file gives its tunes new keys by their place: every entry stays
// on the tune it named and shows that tune's caption now.
TEST_F(TuneListFollow, EntriesKeepTheirTunesThroughEveryFileTool)
{
    struct Case
    {
        const char *why;
        TuneListFollow::Tool tool;
        QStringList captions;   // of the listed Drowsy Maggie, Cooley's and Abbey Reel after the tool
    };
    const Case cases[] = {
        {"sorting by title moves every tune", &TuneListFollow::sortByTitle,
         {u"[4] Drowsy Maggie "_s, u"[3] Cooley's "_s, u"[1] Abbey Reel "_s}},
        {"restoring the sort moves them back",
         [](f_tools &tools) {
             sortByTitle(tools);
             tools.bt_restaur->click();
         },
         {u"[4] Drowsy Maggie "_s, u"[3] Cooley's "_s, u"[1] Abbey Reel "_s}},
        {"cleaning changes tunes where they stand", &TuneListFollow::removeComments,
         {u"[4] Drowsy Maggie "_s, u"[3] Cooley's "_s, u"[1] Abbey Reel "_s}},
        {"a field action rebuilds the file",
         [](f_tools &tools) {
             tools.txt_Chp->setText(u"Z:session"_s);
             tools.opt_action[0]->click();
             tools.bt_actionChp->click();
         },
         {u"[4] Drowsy Maggie "_s, u"[3] Cooley's "_s, u"[1] Abbey Reel "_s}},
        {"renumbering changes the captions",
         [](f_tools &tools) {
             tools.txt_reindex->setText(u"11"_s);
             tools.bt_reindex->click();
         },
         {u"[11] Drowsy Maggie "_s, u"[13] Cooley's "_s, u"[14] Abbey Reel "_s}},
        {"restoring a renumbering gives the numbers back, each to its own tune",
         [](f_tools &tools) {
             tools.txt_reindex->setText(u"2"_s);
             tools.bt_reindex->click();
             tools.bt_restaur->click();
         },
         {u"[4] Drowsy Maggie "_s, u"[3] Cooley's "_s, u"[1] Abbey Reel "_s}},
    };
    int row = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        f_tools &tools = listAndOpenTools(u"reels%1.abc"_s.arg(++row));
        c.tool(tools);
        tools.close();

        const QList<ListEntry> entries = listed();
        ASSERT_EQ(entries.size(), 3);
        const QStringList titles = {u"Drowsy Maggie"_s, u"Cooley's"_s, u"Abbey Reel"_s};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(entries[i].title, titles[i]);
            EXPECT_EQ(entries[i].caption, c.captions[i]);
            EXPECT_EQ(entries[i].tuneCaption, c.captions[i]);
        }
    }
}

// Replacing the reference lines with a lower-case "x:" field merges a tune
// into the one before it: its entry goes, the others stay on their tunes.
TEST_F(TuneListFollow, AnEntryWhoseTuneIsGoneLeavesTheList)
{
    f_tools &tools = listAndOpenTools(u"reels.abc"_s);
    tools.txt_Chp->setText(u"x:9"_s);
    tools.opt_action[1]->click();
    tools.opt_portee[1]->click();
    tools.txt_Idx[0]->setText(u"3"_s);
    tools.txt_Idx[1]->setText(u"3"_s);
    tools.bt_actionChp->click();
    tools.close();

    const QList<ListEntry> entries = listed();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].title, u"Drowsy Maggie"_s);
    EXPECT_EQ(entries[1].title, u"Abbey Reel"_s);
    EXPECT_TRUE(window->tb_lstSet->text().contains(u"(2)"_s));
}

// A restore after hand edits puts the tunes back in another order and in
// other texts: each entry finds its own tune again, with its repeat count.
TEST_F(TuneListFollow, RestoringAfterHandEditsKeepsEachEntryOnItsTune)
{
    struct Case
    {
        const char *why;
        QList<int> listed;   // tunes in file order, from 1
        QStringList titles;  // of the entries' tunes after the restore
    };
    const Case cases[] = {
        {"one listed tune edited", {1}, {u"Bb reel"_s}},
        {"two listed tunes edited", {1, 2}, {u"Bb reel"_s, u"Aa jig"_s}},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString file = openFile(u"three%1.abc"_s.arg(++run),
                                      {u"X:1"_s, u"T:Bb reel"_s, u"K:D"_s, u"ABcd|"_s, u""_s,
                                       u"X:2"_s, u"T:Aa jig"_s, u"K:G"_s, u"GAB|"_s, u""_s,
                                       u"X:3"_s, u"T:Cc hornpipe"_s, u"K:A"_s, u"cde|"_s});
        window->tuneList().clearEntries();
        for (int i : c.listed)
            window->tuneList().AddTunetolst(file + u"_tune"_s + QString::number(i));
        for (int row = 0; row < window->lst_set->topLevelItemCount(); ++row)
            window->lst_set->topLevelItem(row)->setText(1, QString::number(row + 2));
        window->SimulerNodeClick(file);
        f_tools *tools = openTools(0);
        sortByTitle(*tools);
        tools->close();

        for (const char *tune : {"_tune1", "_tune2"}) {
            window->SimulerNodeClick(file + QLatin1String(tune));
            window->editOrValidate();
            window->txt_ABC->setSelStart(window->txt_ABC->lineLength(0));
            window->txt_ABC->setSelText(u"\r\n% by hand"_s);
            window->editOrValidate();
        }
        window->SimulerNodeClick(file);
        tools = openTools(0);
        prompter->answers = {Prompter::Answer::Yes};
        tools->bt_restaur->click();
        tools->close();

        const QList<ListEntry> entries = listed();
        ASSERT_EQ(entries.size(), c.titles.size());
        for (int row = 0; row < entries.size(); ++row) {
            EXPECT_EQ(entries[row].title, c.titles[row]);
            EXPECT_EQ(repeatCountOf(*window->lst_set->topLevelItem(row)), row + 2);
        }
    }
}
