#include "texttools/transposition.h"

#include "app/general.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kTuneInG = u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:G\r\nGABc dBGB|"_s;

QString tuneIn(const QString &key)
{
    return u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:"_s + key + u"\r\nGABc dBGB|"_s;
}

// A user data folder and the installed abc2abc with the default options.
class TranspositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDirUser = m_home.path();
        gToolAbc2abc = u"/usr/bin/abc2abc"_s;
        gCmdAbc2abc = u" -t "_s;
    }

    // A stand-in for abc2abc that writes its arguments, one a line, as its output.
    void recordArguments()
    {
        gToolAbc2abc = m_home.filePath(u"abc2abc"_s);
        writeBytes(gToolAbc2abc, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done\n");
        QFile::setPermissions(gToolAbc2abc, QFile::ReadOwner | QFile::ExeOwner);
    }

    QStringList argumentsFor(const QString &tune, const TransposeRequest &request)
    {
        const Result<QString> output = Transpose(tune, request, 30000);
        EXPECT_TRUE(output) << output.error().toStdString();
        return output ? output->split(u'\n', Qt::SkipEmptyParts).mid(1) : QStringList();
    }

private:
    QTemporaryDir m_home;
};

} // namespace

TEST(Transposition, AKeyMovesBySevenSemitonesASharpWithinAFourthAndAFifth)
{
    const std::tuple<int, int, int> cases[] = {
        {1, 2, -5}, {1, 1, 0}, {0, 1, -5}, {1, 0, 5}, {-2, 5, 1}, {0, 6, 6}, {0, -6, 6}, {3, -1, -4},
    };
    for (const auto &[current, target, semitones] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(current).arg(target).toStdString());
        EXPECT_EQ(semitonesToKey(current, target), semitones);
    }
}

TEST(Transposition, AbcMessagesInTheOutputAreCounted)
{
    EXPECT_EQ(abc2abcMessageCount(u"X:1\nabc\n%Error : Bar 1 is 3/8\n%Warning : x\n| %Error"_s), 2);
    EXPECT_EQ(abc2abcMessageCount(u"X:1\n%comment\nabc"_s), 0);
}

TEST_F(TranspositionTest, TheInstalledAbc2abcTransposesBySemitonesAndToAKey)
{
    struct RealCase
    {
        const char *why;
        QString tune;
        TransposeRequest request;
        QString expected;
    };
    const RealCase cases[] = {
        {"up two semitones", kTuneInG, {2, {}, false}, u"K:Amaj\nABcd ecAc|"_s},
        {"E minor to two sharps", tuneIn(u"Em"_s), {0, 2, false}, u"K:Bm"_s},
        {"A dorian to two sharps", tuneIn(u"Ador"_s), {0, 2, false}, u"K:Edor"_s},
        {"A dorian has one sharp already", tuneIn(u"Ador"_s), {0, 1, false}, u"K:Ador\nGABc dBGB|"_s},
        {"E minor has one sharp already", tuneIn(u"Em"_s), {0, 1, false}, u"K:Em\nGABc dBGB|"_s},
    };
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<QString> output = Transpose(c.tune, c.request, 30000);
        ASSERT_TRUE(output) << output.error().toStdString();
        EXPECT_TRUE(QString(*output).remove(u'\r').contains(c.expected)) << output->toStdString();
    }
}

TEST_F(TranspositionTest, TheArgumentListCarriesTheOptions)
{
    recordArguments();
    struct ArgumentCase
    {
        const char *why;
        QString tune;
        TransposeRequest request;
        QStringList arguments;
    };
    const ArgumentCase cases[] = {
        {"down three, relaxed", kTuneInG, {-3, {}, true}, {u"-t"_s, u"-3"_s, u"-b"_s, u"-r"_s, u"-e"_s}},
        {"G to two sharps is a fourth down", kTuneInG, {0, 2, false}, {u"-t"_s, u"-5"_s}},
        {"E minor to one sharp still runs", tuneIn(u"Em"_s), {0, 1, false}, {u"-t"_s, u"0"_s}},
        {"no signature keeps -usekey", tuneIn(u"none"_s), {0, 2, false}, {u"-usekey"_s, u"2"_s}},
        {"no K: line keeps -usekey", u"X:1\r\nabc|"_s, {0, -3, true},
         {u"-usekey"_s, u"-3"_s, u"-b"_s, u"-r"_s, u"-e"_s}},
    };
    for (const ArgumentCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(argumentsFor(c.tune, c.request), c.arguments);
    }
}

TEST_F(TranspositionTest, AMissingAbc2abcIsNamed)
{
    gToolAbc2abc = u"/nonexistent/abc2abc"_s;
    const Result<QString> output = Transpose(kTuneInG, {2, {}, false}, 30000);
    ASSERT_FALSE(output);
    EXPECT_TRUE(output.error().contains(u"/nonexistent/abc2abc"_s)) << output.error().toStdString();
}
