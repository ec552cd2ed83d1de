/*
 * Tests extractField and its helpers on a library holding the two extraction files plus one tune
 * added to _file0, the trash. The shown helper turns values into lines such as "Apple: b1", naming
 * each tune by its file's letter and X: number, with ? for a key whose node is gone. The tests
 * cover which header lines are read, the merging of values that differ only in case, the skipping
 * of keys that no longer name the same tune, and the written index.
 */
#include "searchfixture.h"

#include "search/fieldextraction.h"
#include "testpaths.h"

namespace {

// A value as "text: file.tune file.tune", tunes named by their X: number
// after the file's letter (a or b).
using Shown = QStringList;

class FieldExtractionTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // The file keys are kept so nameOf can tell a tune's file by whether its key starts with
        // the first file's key and an underscore.
        first = addData("search/extract.abc", QStringLiteral("extract.abc"));
        second = addData("search/extract2.abc", QStringLiteral("extract2.abc"));
        // The trashed tune has a title and an S: line, so the cases can check that trash tunes are
        // left out of the S: count.
        QString trashed = QStringLiteral("X:9\r\nT:Apple in the trash\r\nS:Session book\r\nK:C\r\nAB c|\r\n");
        ASSERT_TRUE(library.AddStringTune(trashed, QStringLiteral("_file0"), true));
    }

    QString addData(const char *data, const QString &name)
    {
        // The data is split at CRLF into lines before it is added.
        return addFile(QString::fromUtf8(readBytes(testDataPath(data))).split(QStringLiteral("\r\n")), name);
    }

    QString nameOf(const ExtractedTune &tune) const
    {
        const LibraryNode *node = library.store().node(tune.key);
        // Any key not under the first file counts as b, the trash's included.
        const QString file = tune.key.startsWith(first + u'_') ? QStringLiteral("a") : QStringLiteral("b");
        return node ? file + node->xValue : QStringLiteral("?");
    }

    Shown shown(const QList<ExtractedValue> &values) const
    {
        Shown lines;
        for (const ExtractedValue &value : values) {
            QStringList tunes;
            for (const ExtractedTune &tune : value.tunes)
                tunes.append(nameOf(tune));
            lines.append(value.text + QStringLiteral(": ") + tunes.join(u' '));
        }
        return lines;
    }

    void closeFile(const QString &key) { library.store().remove(library.store().node(key)); }

    QString first, second;
};

struct FieldCase
{
    const char *why;
    int entry;   // of the field list, 1 to 12
    int lineCount;
    Shown values;
};

TEST_F(FieldExtractionTest, ListsEachValueOnceWithoutRegardToCase)
{
    // lineCount counts header lines read, not values: the first-title case has 6 lines for 4
    // values, since a1 and a2 share one value and a4 and a5 share the empty one.
    const FieldCase cases[] = {
        {"first title only; empty titles are one value; the body's T: is no header line", 1, 6,
         {": a4 a5", "Apple: b1", "Morning Star: a1 a2", "The Evening: a3"}},
        {"every title, the second title of a1 too", 2, 7,
         {": a4 a5", "Apple: b1", "Morning Star: a1 a2", "Second title: a1", "The Evening: a3"}},
        {"keys merge without regard to case, a mode name makes another value", 11, 6,
         {"D: a1 a3 b1", "Dmix: a2", "G: a4 a5"}},
        {"three lines of one source count three, the trash's is left out", 3, 3,
         {"Session book: a1 a2 a3"}},
        {"a field no tune has", 5, 0, {}},
    };
    for (const FieldCase &c : cases) {
        SCOPED_TRACE(c.why);
        // The entries are numbered from 1, so one is taken off to index kExtractableFields.
        const ExtractableField &field = kExtractableFields[size_t(c.entry - 1)];
        const FieldExtraction extraction = extractField(library, QLatin1String(field.prefix), field.firstOnly);
        EXPECT_EQ(extraction.lineCount, c.lineCount);
        EXPECT_EQ(shown(extraction.values), c.values);
    }
}

TEST_F(FieldExtractionTest, MergingKeepsTheFirstTextAndEveryTuneInOrder)
{
    // Merging groups values without regard to case and keeps the first spelling met, sorts groups
    // without regard to case, and keeps each group's tunes in input order, as banana's k1,k3,k5
    // shows.
    const QList<ExtractedValue> values = {
        {"banana", {{"k1", 1}}}, {"Apple", {{"k2", 2}}}, {"BANANA", {{"k3", 3}}},
        {"apple", {{"k4", 4}}},  {"Banana", {{"k5", 5}}}, {"cherry", {{"k6", 6}}},
    };
    QStringList merged;
    for (const ExtractedValue &value : mergeEqualValues(values)) {
        QStringList keys;
        for (const ExtractedTune &tune : value.tunes)
            keys.append(tune.key);
        merged.append(value.text + u' ' + keys.join(u','));
    }
    EXPECT_EQ(merged, QStringList({"Apple k2,k4", "banana k1,k3,k5", "cherry k6"}));
}

TEST_F(FieldExtractionTest, TunesThatAreGoneOrWhoseKeyWasTakenAreSkipped)
{
    const FieldExtraction titles = extractField(library, QStringLiteral("T:"), false);
    // Values are sorted with the empty title first, so index 1 is Apple and index 2 Morning Star.
    const QList<ExtractedTune> morning = titles.values[2].tunes;
    const QList<ExtractedTune> apple = titles.values[1].tunes;
    ASSERT_EQ(morning.size(), 2);
    ASSERT_EQ(apple.size(), 1);

    QList<ExtractedTune> twice = morning;
    // A key that appears twice in the list is given back once.
    twice.append(morning[0]);
    EXPECT_EQ(liveTuneKeys(library, twice), QStringList({morning[0].key, morning[1].key}))
        << "a tune with the value on two lines is one source";

    // Closing the first file drops all of its tunes, while the second file's Apple stays.
    closeFile(first);
    EXPECT_TRUE(liveTuneKeys(library, morning).isEmpty());
    EXPECT_EQ(liveTuneKeys(library, apple), QStringList({apple[0].key}));

    // The reopened file gets the first file's key again, so a node exists at morning[0]'s key, yet
    // liveTuneKeys still gives nothing because the key now names another tune.
    const QString reopened = addData("search/extract.abc", QStringLiteral("again.abc"));
    ASSERT_EQ(reopened, first) << "the closed file's key is given again";
    ASSERT_NE(library.store().node(morning[0].key), nullptr);
    EXPECT_TRUE(liveTuneKeys(library, morning).isEmpty()) << "the same keys now name other tunes";
}

TEST_F(FieldExtractionTest, WritesTheIndexOfAllValues)
{
    const ExtractableField &titles = kExtractableFields[1];
    const FieldExtraction extraction = extractField(library, QLatin1String(titles.prefix), titles.firstOnly);
    // The date is passed as text, so the output can match the stored file byte for byte.
    const QString text = extractIndexText(library, QStringLiteral("T: All titles"), extraction.values,
                                          QStringLiteral("14/12/2026"));
    EXPECT_EQ(text.toUtf8(), readBytes(testDataPath("search/extract.txt")));

    // Values extracted before the close are reused: the text leaves out the closed file's tune but
    // keeps Apple as a value.
    closeFile(second);
    const QString withoutSecond =
        extractIndexText(library, QStringLiteral("T: All titles"), extraction.values, QStringLiteral("14/12/2026"));
    EXPECT_FALSE(withoutSecond.contains(QStringLiteral("extract2.abc")));
    EXPECT_TRUE(withoutSecond.contains(QStringLiteral("Apple\r\n\r\n"))) << "the value stays, without its tune";
}

} // namespace
