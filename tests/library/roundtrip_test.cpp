#include "libraryfixture.h"

#include "app/trimspaces.h"
#include "library/abclines.h"
#include "library/textreading.h"
#include "library/tunebuilder.h"
#include "platform/textcodec.h"
#include "testpaths.h"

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

} // namespace

class RoundTripTest : public LibraryTest
{
protected:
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
