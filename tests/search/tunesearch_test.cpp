/*
 * Tests building a search pattern from a melody, free text and numbered field rows, then running
 * it over a library. The fixture loads a test file plus a trashed tune and makes the regexp global
 * and multi-line. run builds the pattern, applies case and inversion, and returns the X: numbers
 * of passing tunes. greyed lists the tunes marked as filtered out. The tests expect a tune to pass
 * when it has as many matching lines as there are criteria, failing tunes to be greyed, and the
 * trash to be left alone.
 */
#include "searchfixture.h"

#include "library/nodecolours.h"
#include "library/tunefiltermarks.h"
#include "platform/regexp.h"
#include "search/searchcriteria.h"
#include "search/tunesearch.h"
#include "testpaths.h"

namespace {

// A row index into SearchCriteria::fields with the text asked for it.
struct Fields
{
    int row;
    const char *value;
};

// Fills all kSearchRowCount rows with empty strings first, so each Fields entry can set its row by
// index. Rows must lie below kSearchRowCount.
SearchCriteria criteria(const char *melody, const char *anywhere = "", std::initializer_list<Fields> fields = {},
                        bool startOnly = false)
{
    // The braces follow the member order: melody, free text, field rows, start-only.
    SearchCriteria criteria{QString::fromUtf8(melody), QString::fromUtf8(anywhere), {}, startOnly};
    for (int row = 0; row < kSearchRowCount; ++row)
        criteria.fields.append(QString());
    for (const Fields &field : fields)
        criteria.fields[field.row] = QString::fromUtf8(field.value);
    return criteria;
}

class TuneSearchTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        const QByteArray bytes = readBytes(testDataPath("search/tunes.abc"));
        // The test data is split on CR LF, so its lines must end that way.
        file = addFile(QString::fromUtf8(bytes).split("\r\n"));
        QString trashed = QStringLiteral("X:9\r\nT:Morning in the trash\r\nK:C\r\nAB c|\r\n");
        // Stored under the key _file0, which the trash test reads back. Its "AB c" line and title
        // would match several searches if it were searched.
        ASSERT_TRUE(library.AddStringTune(trashed, QStringLiteral("_file0"), true));
        // Multi-line mode makes ^ and $ anchor at every line of a tune, which the one-line
        // alternatives of each pattern rely on.
        search.setGlobal(true);
        search.setMultiLine(true);
    }

    // The X: numbers of the tunes that pass.
    QStringList run(const SearchCriteria &asked, bool ignoreCase = false, bool invert = false,
                    SearchDomain domain = SearchDomain::AllTunes)
    {
        const SearchPattern pattern = searchPattern(asked);
        search.setIgnoreCase(ignoreCase);
        search.setPattern(pattern.pattern);
        EXPECT_TRUE(search.isValid()) << search.errorText().toStdString();
        QStringList numbers;
        // pattern.criteria is the number of matching lines a tune needs in order to pass.
        for (const QString &key : searchTunes(library, search, pattern.criteria, invert, domain))
            numbers.append(library.store().node(key)->xValue);
        return numbers;
    }

    QStringList greyed() const
    {
        QStringList numbers;
        // Tunes are read from the file node's child 1, in file order, so greyed() lists numbers in
        // that order.
        for (const auto &tune : library.store().node(file)->child(1)->children) {
            if (isFilteredOut(*tune))
                numbers.append(tune->xValue);
        }
        return numbers;
    }

    QString file;
    RegExp search;
};

} // namespace

// One alternative per criterion, and a summary line per criterion ending in CR LF. For example, "A
// B c" loses its blanks and gets " *" after each note, giving "^.*A *B *c *.*$". Row 20 with
// "Morning*" becomes "^T:.*Morning.*.*$", since * turns into ".*".
TEST(SearchPattern, BuildsOneAlternativeACriterionAndTheSummary)
{
    const struct
    {
        const char *why;
        SearchCriteria asked;
        const char *pattern;
        int criteria;
        const char *summary;
    } cases[] = {
        {"nothing asked", criteria(""), "", 0, ""},
        {"the example: a melody and a title", criteria("A B c", "", {{20, "Morning*"}}),
         "^.*A *B *c *.*$|^T:.*Morning.*.*$", 2, "ABC:A B c\r\nT:Morning.*\r\n"},
        {"start-only melody", criteria(" AB ", "", {}, true), "^A *B *.*$", 1, "ABC:AB\r\n"},
        {"bracketed chords take no gap inside", criteria("[AB]c"), "^.*[AB] *c *.*$", 1, "ABC:[AB]c\r\n"},
        {"? is one character or none", criteria("A?c"), "^.*A *.? *c *.*$", 1, "ABC:A?c\r\n"},
        {"free text wildcards", criteria("", " a*b?c "), "^.*a.*b.?c.*$", 1, "a.*b.?c\r\n"},
        {"field rows in row order", criteria("", "", {{32, "program"}, {0, "x"}}),
         "^%.*x.*$|^%%MIDI.*program.*$", 2, "%x\r\n%%MIDIprogram\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const SearchPattern built = searchPattern(c.asked);
        EXPECT_EQ(built.pattern, QString::fromUtf8(c.pattern));
        EXPECT_EQ(built.criteria, c.criteria);
        EXPECT_EQ(built.summary, QString::fromUtf8(c.summary));
    }
}

TEST_F(TuneSearchTest, FindsTheTunesWithAsManyMatchingLinesAsCriteria)
{
    const struct
    {
        const char *why;
        SearchCriteria asked;
        bool ignoreCase;
        bool invert;
        QStringList passing;
    } cases[] = {
        {"melody: blanks between notes, never other characters", criteria("A B c"), false, false, {"1", "3"}},
        {"melody and title must both match", criteria("A B c", "", {{20, "Morning*"}}), false, false, {"1"}},
        {"free text * passes every tune", criteria("", "*"), false, false, {"1", "2", "3", "4", "5"}},
        {"a field row", criteria("", "", {{18, "reel"}}), false, false, {"1"}},
        {"start-only melody", criteria("AB", "", {}, true), false, false, {"1", "3"}},
        {"A?c: one character or none between", criteria("A?c"), false, false, {"1", "3", "5"}},
        {"two T: lines meet two criteria", criteria("", "", {{20, "*"}, {3, "Trad"}}), false, false, {"1", "3"}},
        {"ignoring case, t: counts as T:", criteria("", "", {{20, "*"}, {3, "Trad"}}), true, false,
         {"1", "2", "3"}},
        {"inverted", criteria("", "", {{18, "reel"}}), false, true, {"2", "3", "4", "5"}},
        {"row 0 finds directives too", criteria("", "", {{0, "MIDI"}}), false, false, {"1"}},
        {"row 32 only %%MIDI lines", criteria("", "", {{32, "program"}}), false, false, {"1"}},
        {"nothing asked passes every tune", criteria(""), false, false, {"1", "2", "3", "4", "5"}},
        {"nothing asked, inverted, passes none", criteria(""), false, true, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Clears earlier greying so each case's greyed set comes from its own run only.
        clearTuneFilters(library.store());
        const QStringList passing = run(c.asked, c.ignoreCase, c.invert);
        EXPECT_EQ(passing, c.passing);
        // The file holds tunes 1 to 5. Whatever does not pass must be greyed, in file order.
        QStringList failing{"1", "2", "3", "4", "5"};
        for (const QString &number : passing)
            failing.removeOne(number);
        EXPECT_EQ(greyed(), failing) << "the tunes that fail are greyed";
    }
}

TEST_F(TuneSearchTest, TheTrashIsNeverSearchedNorGreyed)
{
    const LibraryNode *trashed = library.store().node(QStringLiteral("_file0"))->child(1)->firstChild();
    ASSERT_NE(trashed, nullptr);
    // The colour is kept because the inverted run below greys every searched tune; an unchanged
    // colour shows the trashed tune was never touched.
    const std::optional<QRgb> colour = trashed->foreColor;
    // All five file tunes pass; the trashed sixth is not counted.
    EXPECT_EQ(run(criteria("", "*")).size(), 5);
    run(criteria("", "*"), false, true);
    EXPECT_EQ(trashed->foreColor, colour);
}

TEST_F(TuneSearchTest, ADomainOfTheTunesNotGreyedOnlyRefines)
{
    // The title search greys tunes 3 and 5, and the NotGreyed runs below then test only the
    // remaining tunes.
    run(criteria("", "", {{20, "Morning*"}}));
    EXPECT_EQ(greyed(), QStringList({"3", "5"}));
    EXPECT_EQ(run(criteria("A B c"), false, false, SearchDomain::NotGreyed), QStringList({"1"}))
        << "tune 3 matches but is greyed, so not tested";
    EXPECT_EQ(greyed(), QStringList({"2", "3", "4", "5"}));
    EXPECT_EQ(run(criteria("", "*"), false, false, SearchDomain::NotGreyed), QStringList({"1"}))
        << "a second search can only grey more";
}

TEST_F(TuneSearchTest, AZeroLengthMatchNeverLoops)
{
    search.setPattern(QStringLiteral("^|$"));
    // "^|$" matches an empty string at every line. With 40 lines needed no tune can pass, and the
    // call must return even though each match advances nothing.
    EXPECT_EQ(searchTunes(library, search, 40, false, SearchDomain::AllTunes), QStringList());
}
