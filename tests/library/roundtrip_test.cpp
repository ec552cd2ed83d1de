#include "libraryfixture.h"

#include "app/trimspaces.h"
#include "library/abclines.h"
#include "library/normaliseopenedtext.h"
#include "library/textreading.h"
#include "library/tunebuilder.h"
#include "platform/textcodec.h"
#include "testpaths.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// An input line as reading writes it: trimmed, repeat signs doubled, K:
// values and X: blanks normalised, an own creator line made current.
QString asRead(const QString &line)
{
    QString text = trimSpaces(line);
    text.replace(":|:", ":||:");
    if (text.startsWith("X:"))
        return "X:" + TuneBuilder::xValueOf(text);
    if (text.startsWith("K:"))
        return normalizedKeyLine(text);
    if (text.startsWith("%%abc-creator Fiddlecrest"))
        return gCreatorLine;
    return text;
}

// The first input line, as read, that is not found in order in the output.
QString firstLostLine(const QString &input, const QString &output)
{
    const QStringList rebuilt = output.split("\r\n");
    qsizetype at = 0;
    for (const QString &line : input.split("\r\n")) {
        const QString expected = asRead(line);
        if (expected.isEmpty())
            continue;
        while (at < rebuilt.size() && rebuilt[at] != expected)
            ++at;
        if (at == rebuilt.size())
            return expected;
        ++at;
    }
    return {};
}

// The field and comment lines of the saved tunes that hold what no line of
// the file held (a line's "|:" is carried off a field, and X:, the no-title
// T: and K:C lines may be added).
QStringList fieldsAndCommentsWithNewText(const QStringList &fileLines, const QString &saved, const QString &noTitleLine)
{
    QStringList read = fileLines;
    for (const QString &line : fileLines) {
        if (line.startsWith("|:"))
            read.append(line.mid(2));
    }
    QStringList lines = saved.split("\r\n");
    lines.erase(lines.begin(), std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith("X:");
    }));
    QStringList fields;
    for (const QString &line : lines) {
        const bool isField = line.size() >= 2 && line[1] == u':' && (line[0].isLetter() || line[0] == u'+');
        const bool isOwnLine = isField || line.startsWith(u'%');
        if (isOwnLine && !line.startsWith("X:") && line != noTitleLine && line != "K:C" && !read.contains(line))
            fields.append(line);
    }
    return fields;
}

// How many lines of the tunes' music hold the text: a saved tune's music
// ends at its one empty line, free text follows it.
int linesOfMusicHolding(const QString &saved, const QString &text)
{
    int count = 0;
    bool isFreeText = false;
    for (const QString &line : saved.split("\r\n")) {
        if (line.startsWith("X:"))
            isFreeText = false;
        else if (line.isEmpty())
            isFreeText = true;
        else if (!isFreeText && line.contains(text))
            ++count;
    }
    return count;
}

} // namespace

class RoundTripTest : public LibraryTest
{
protected:
    // The text opened as the opener prepares it, then saved.
    QString openedAndSaved(const QString &text) { return savedAsRead(normaliseOpenedText({text})); }

    // The text as the library reads it, then saved.
    QString savedAsRead(const QString &prepared)
    {
        const Result<QString> key = library.AddStringFile("/m/tricky.abc", prepared, false, true, false);
        EXPECT_TRUE(key) << key.error().toStdString();
        if (!key)
            return {};
        const QString saved = *library.GetStringFile(*key);
        library.store().remove(node(*key));
        return saved;
    }

    void checkRoundTrip(const QString &path)
    {
        SCOPED_TRACE(path.toStdString());
        const Result<QString> input = readLibraryText(path);
        ASSERT_TRUE(input) << input.error().toStdString();
        const Result<QString> first = library.AddStringFile(path, *input, false, true, false);
        ASSERT_TRUE(first) << first.error().toStdString();
        const QString once = *library.GetStringFile(*first);
        const Result<QString> second = library.AddStringFile(path, once, false, true, false);
        ASSERT_TRUE(second) << second.error().toStdString();
        EXPECT_EQ(*library.GetStringFile(*second), once);
        EXPECT_EQ(firstLostLine(*input, once), QString());
    }
};

TEST_F(RoundTripTest, CorpusFilesRebuildStablyWithoutLosingALine)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList files = corpusFiles();
    ASSERT_GE(files.size(), 40);
    for (const QString &path : files)
        checkRoundTrip(path);
}

TEST_F(RoundTripTest, Windows1252FileRebuildsStably)
{
    const QString path = folder.filePath("cafe.abc");
    writeBytes(path, "%abc\rX:1\rT:Caf\xe9 \x80 \x81\r\nK:d\n|:ab:|:cd:|\r\n");
    checkRoundTrip(path);
    const QString text = *library.GetStringFile("_file1");
    EXPECT_TRUE(text.contains(u"T:Café € \u0081"_qs));
    const Result<QByteArray> bytes = encodeText(text, TextEncoding::Windows1252);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->contains("T:Caf\xe9 \x80 \x81\r\nK:D\r\n|:ab:||:cd:|\r\n"));
}

// Files of lines that have each caught the opening out, in a seeded random
// order: saving a second time changes nothing, no field or comment gets
// text that no line had (no note joined or carried into it, no bar lines
// closed up in it), and the opening's rewrites move no free text into a
// tune's music or out of it.
TEST_F(RoundTripTest, FilesOfTrickyLinesSaveTheSameTextTheSecondTime)
{
    const QStringList tricky = {
        "abc|", "ab::", "cd:|:", ":", "|:", "|:P:B", "|:T:", "|:1:x", "I::", "X: :", "T:Reel ::", "N:a \\",
        "N:x \\ % c", "+:c", "b", "/2 c", "/4 d::", "", "%c", "%%beginps", "%%endps", u"\uFEFFX:2"_qs, "K:C",
        "ab:|:|:cd|", "efga:|:|:|:", "I: :| ||", "w: | | ha ha", "% a | | b", "Thanks for playing", "0",
        "Play | | then B ::", "w:la \\",
    };
    QRandomGenerator random(5);
    for (int file = 0; file < 3000; ++file) {
        QStringList lines = {"X:1"};
        for (int count = 1 + random.bounded(12); count > 0; --count)
            lines.append(tricky[random.bounded(tricky.size())]);
        const QString text = lines.join("\n");
        SCOPED_TRACE(text.toStdString());
        const QString once = openedAndSaved(text);
        ASSERT_EQ(openedAndSaved(once).toStdString(), once.toStdString());
        ASSERT_EQ(fieldsAndCommentsWithNewText(lines, once, "T:" + texts.withoutTitle), QStringList());
        const QString readAsWritten = savedAsRead(lines.join("\r\n").remove(u'\uFEFF'));
        for (const char *prose : {"Thanks for playing", "Play"})
            ASSERT_EQ(linesOfMusicHolding(once, prose), linesOfMusicHolding(readAsWritten, prose)) << prose;
    }
}
