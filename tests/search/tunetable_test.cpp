/*
 * Tests the tune table: cells read from each tune, text written in a format chosen by the file's
 * extension, the stored form of the separator, and the f_lst window that sorts, exports and prints
 * the table. The fixture adds three tunes and keeps each one's key and text as an entry. rows()
 * turns each entry into cells, in this order: T:, C:, K:, R:, M:, Q:, G:, then the first bars.
 */
#include "searchfixture.h"

#include "../score/exportfixture.h"

#include "platform/textfile.h"
#include "search/f_lst.h"
#include "search/tunetable.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

class TuneTableTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Tune 1's title holds a quote, a tab and a comma to exercise quoting. Its second C: line
        // shows that only the first is kept, and its three bars show that only two are kept.
        const QString file = addFile({"X:1", "T:A \"quoted\"\ttab, comma", "C:Trad", "C:Second", "K:D", "R:reel",
                                      "M:4/4", "Q:1/4=120", "G:Fiddle", "|:ABc|def|gab|", "", "X:2",
                                      "T:No composer", "K:G", "W:words", "GAB cde|fga|bag|", "", "X:3", "T:Short",
                                      "K:A", "AB|c"});
        for (const QString &key : tuneKeys(file))
            entries.append({key, library.store().node(key)->text});
    }

    QList<TuneTable::Row> rows() const
    {
        QList<TuneTable::Row> rows;
        for (const TuneTableEntry &entry : entries)
            rows.append(TuneTable::row(library, entry));
        return rows;
    }

    QList<TuneTableEntry> entries;
};

// One flag per column, all chosen.
const QList<bool> kAllColumns(TuneTable::kColumnCount, true);

} // namespace

// A missing field shows "...". Tune 1 keeps "|:ABc|def|" of its three bars, while "AB|c" has fewer
// than two full bars and stays whole.
TEST_F(TuneTableTest, RowsHoldTheFirstOfEachFieldAndTheFirstBars)
{
    const QList<TuneTable::Row> table = rows();
    ASSERT_EQ(table.size(), 3);
    EXPECT_EQ(table[0].cells, QStringList({"A \"quoted\"\ttab, comma", "Trad", "D", "reel", "4/4", "1/4=120",
                                           "Fiddle", "|:ABc|def|"}));
    EXPECT_EQ(table[1].cells, QStringList({"No composer", "...", "G", "...", "...", "...", "...", "GAB cde|fga|"}));
    EXPECT_EQ(table[2].cells, QStringList({"Short", "...", "A", "...", "...", "...", "...", "AB|c"}));
}

TEST_F(TuneTableTest, WritesEachFormatWithItsJoinerAndQuoting)
{
    // noTitle drops column 0; titleAndKey keeps only columns 0 and 2.
    QList<bool> noTitle = kAllColumns;
    noTitle[0] = false;
    QList<bool> titleAndKey(TuneTable::kColumnCount, false);
    titleAndKey[0] = titleAndKey[2] = true;
    const struct
    {
        const char *why;
        QString path;
        QList<bool> columns;
        QString separator;
        // The cases show the rules. In .txt and .prn files the separator is trimmed and joined
        // with one blank on each side, and an all-blank separator becomes a single blank. CSV
        // quotes each field and turns " into ''. Any other extension, including none, quotes the
        // whole line and uses the trimmed separator. Extensions compare case-sensitively, so .CSV
        // falls into that last group.
        QString firstLine;
    } cases[] = {
        {"plain text joins with the separator between blanks", "t.txt", kAllColumns, "/",
         "A \"quoted\"\ttab, comma / Trad / D / reel / 4/4 / 1/4=120 / Fiddle / |:ABc|def|"},
        {"a printed table is plain text", "tmp.prn", titleAndKey, "  ;  ", "A \"quoted\"\ttab, comma ; D"},
        {"a blank separator joins with one blank", "t.txt", titleAndKey, " ", "A \"quoted\"\ttab, comma D"},
        {"CSV quotes each field and turns quotes into apostrophes", "t.csv", titleAndKey, "/",
         "\"A ''quoted''\ttab, comma\",\"D\""},
        {"TSV joins with a tab", "t.tsv", titleAndKey, "/", "\"A ''quoted''\ttab, comma\"\t\"D\""},
        {"an unchosen title leaves an empty first field", "t.csv", noTitle, "/",
         "\"\",\"Trad\",\"D\",\"reel\",\"4/4\",\"1/4=120\",\"Fiddle\",\"|:ABc|def|\""},
        {"another extension quotes the line and joins with the bare separator", "t.dat", titleAndKey, " ; ",
         "\"A ''quoted''\ttab, comma;D\""},
        {"no extension is quoted too", "table", titleAndKey, "", "\"A ''quoted''\ttab, commaD\""},
        {"a known extension in capitals is quoted", "t.CSV", titleAndKey, "-", "\"A ''quoted''\ttab, comma-D\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString text = TuneTable::text(rows(), c.columns, TuneTable::formatOf(c.path), c.separator);
        const QStringList lines = text.split("\r\n");
        // Three rows, each ending in CR LF, leave an empty fourth piece after the split.
        ASSERT_EQ(lines.size(), 4) << "three lines, each ending with CR LF";
        EXPECT_EQ(lines[0], c.firstLine);
        EXPECT_EQ(lines[3], "");
    }
}

TEST_F(TuneTableTest, SeparatorBlankIsStoredAsSpace)
{
    // A separator made only of blanks is stored as "<space>", and reading "<space>" gives back one
    // blank.
    EXPECT_EQ(TuneTable::storedSeparator("   "), "<space>");
    EXPECT_EQ(TuneTable::storedSeparator(" ; "), " ; ");
    EXPECT_EQ(TuneTable::separatorFromSetting("<space>"), " ");
    EXPECT_EQ(TuneTable::separatorFromSetting("/"), "/");
}

TEST_F(TuneTableTest, WindowSortsAndWritesTheShownOrder)
{
    set("LstPara", "separator", "<space>");
    // Reversed so the window starts with Short first, showing it keeps the given order until a
    // column is clicked.
    std::reverse(entries.begin(), entries.end());
    f_lst window(library, entries);
    EXPECT_EQ(window.txt_sep->text(), " ");
    EXPECT_EQ(window.lst_para->topLevelItem(0)->text(0), "Short");
    window.lst_para_ColumnClick(0);
    EXPECT_EQ(window.lst_para->topLevelItem(0)->text(0), "A \"quoted\"\ttab, comma");
    EXPECT_EQ(window.lst_para->topLevelItem(2)->text(0), "Short");

    auto dialog = std::make_unique<FixedSaveDialog>();
    dialog->path = home.filePath("table.csv");
    const QString path = dialog->path;
    window.setSaveDialog(std::move(dialog));
    // Column 0 is left as it was. Among the others only the key column stays chosen, so the file
    // holds the title and the key.
    for (int column = 1; column < TuneTable::kColumnCount; ++column)
        window.lst_col->item(column)->setCheckState(column == 2 ? Qt::Checked : Qt::Unchecked);
    window.txt_sep->setText(QStringLiteral(" "));
    window.bt_export_Click(0);
    // Written in the sorted order shown, as CSV, with one CR LF more at the end than the table
    // text has.
    EXPECT_EQ(QString::fromUtf8(readFileBytes(path).value()),
              "\"A ''quoted''\ttab, comma\",\"D\"\r\n\"No composer\",\"G\"\r\n\"Short\",\"A\"\r\n\r\n");
    // The single blank typed into the box is stored as "<space>".
    EXPECT_EQ(ini->getValue("LstPara", "separator"), "<space>");
    EXPECT_EQ(shownTexts(), QStringList({"The file has been written. Open it now?"}));
}

TEST_F(TuneTableTest, PrintingUsesThePlainFormatAndWritesNoTable)
{
    f_lst window(library, entries);
    auto dialogs = std::make_unique<ScriptedExportDialogs>();
    ScriptedExportDialogs &printers = *dialogs;
    window.setExportDialogs(std::move(dialogs));
    window.txt_sep->setText(QStringLiteral(" "));
    // The first print finds no printer output set and is cancelled; the separator is still stored.
    window.bt_export_Click(1);
    EXPECT_EQ(printers.printerQuestions, 1);
    EXPECT_EQ(ini->getValue("LstPara", "separator"), "<space>") << "stored even when the printer is cancelled";
    // Printing builds its text as for a .prn path, which is the plain format. Section 1 is the
    // second row, tune 2.
    EXPECT_EQ(window.tableText(QStringLiteral("tmp.prn")).section(QStringLiteral("\r\n"), 1, 1),
              "No composer ... G ... ... ... ... GAB cde|fga|");

    printers.printerOutput = home.filePath("printed.pdf");
    window.bt_export_Click(1);
    EXPECT_GT(QFileInfo(printers.printerOutput).size(), 0);
    // Printing writes a PDF but leaves no table file in the home folder, and asks nothing.
    EXPECT_EQ(QDir(home.path()).entryList({"*.txt", "*.prn", "*.csv"}, QDir::Files), QStringList());
    EXPECT_TRUE(prompter->shown.isEmpty());
}
