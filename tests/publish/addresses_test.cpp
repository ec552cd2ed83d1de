#include "publish/abcdownload.h"
#include "publish/favouritesfile.h"
#include "publish/mailrecipients.h"
#include "publish/webaddress.h"
#include "testpaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct AddressCase
{
    const char *why;
    QString typed;
    QString address;
    // Every refused row still expects the address as typed, so the refusal does not change the
    // text.
    WebAddress::Refusal refusal;
};

const AddressCase kAddressCases[] = {
    {"plain http stays", "http://example.org/tunes/reels.abc", "http://example.org/tunes/reels.abc",
     WebAddress::Refusal::None},
    {"https stays as typed", "https://example.org/a.abc", "https://example.org/a.abc", WebAddress::Refusal::None},
    {"scheme in capitals keeps its case", "HTTPS://Example.org/A.abc", "HTTPS://Example.org/A.abc",
     WebAddress::Refusal::None},
    {"backslashes, blanks and no scheme", "  example.org\\tunes\\jigs.abc ", "http://example.org/tunes/jigs.abc",
     WebAddress::Refusal::None},
    {"a host with a port is no scheme", "localhost:8080/x.abc", "http://localhost:8080/x.abc",
     WebAddress::Refusal::None},
    {"tabs are not blanks", "\texample.org/a.abc", "http://\texample.org/a.abc", WebAddress::Refusal::None},
    {"ftp is refused", "FTP://Example.org/a.abc", "FTP://Example.org/a.abc", WebAddress::Refusal::Ftp},
    {"another scheme is refused", "file:///etc/passwd", "file:///etc/passwd", WebAddress::Refusal::OtherScheme},
};

} // namespace

TEST(WebAddress, TypedAddressesAreNormalisedOrRefused)
{
    for (const AddressCase &c : kAddressCases) {
        SCOPED_TRACE(c.why);
        const WebAddress normalised = normaliseAddress(c.typed);
        EXPECT_EQ(normalised.address, c.address);
        EXPECT_EQ(normalised.refusal, c.refusal);
    }
}

TEST(WebAddress, FavouriteNamesAndButtonsFollowTheTypedText)
{
    EXPECT_EQ(proposedFavouriteName(QStringLiteral(" example.org\\tunes\\reels.abc")), QStringLiteral("reels.abc"));
    // A path ending in a slash names no file, so no name is proposed.
    EXPECT_EQ(proposedFavouriteName(QStringLiteral("http://example.org/tunes/")), QString());
    EXPECT_EQ(proposedFavouriteName(QStringLiteral("reels")), QStringLiteral("reels"));
    for (const char *typed : {"", "http://"})
        EXPECT_FALSE(isOpenableText(QLatin1String(typed))) << typed;
    for (const char *typed : {"ftp://", "HTTP://", "x"})
        EXPECT_TRUE(isOpenableText(QLatin1String(typed))) << typed;
}

TEST(DownloadFileName, IsTheLastSegmentMadeSafe)
{
    const struct
    {
        const char *why;
        const char *url;
        const char *name;
    } cases[] = {
        {"plain name", "http://h/tunes/reels.abc", "reels.abc"},
        {"query and fragment dropped", "http://h/get/reels.abc?id=3#top", "reels.abc"},
        {"percent-encoding decoded", "http://h/Caf%C3%A9%20tunes.abc", "Café tunes.abc"},
        {"ends with a slash", "http://h/tunes/", "download.abc"},
        {"only a query", "http://h/?id=3", "download.abc"},
        {"encoded slash cannot climb", "http://h/a/..%2F..%2Fevil.abc", "_._.._evil.abc"},
        {"dot-dot segment", "http://h/tunes/..", "_."},
        {"hidden name", "http://h/.bashrc", "_bashrc"},
        {"unsafe characters", "http://h/a%3Bb%7Cc%24d.abc", "a_b_c_d.abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = downloadFileName(QUrl(QLatin1String(c.url)));
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        EXPECT_FALSE(name.contains(u'/'));
    }
}

TEST(DownloadFileName, ALongNameIsCutByBytesAndKeepsItsExtension)
{
    const QString cjk(100, QChar(0x66F2));
    const struct
    {
        const char *why;
        QString name;
        QString stored;
    } cases[] = {
        {"three-byte letters", cjk + u".abc"_s, cjk.first(83) + u".abc"_s},
        {"one-byte letters", QString(300, u'a') + u".abc"_s, QString(251, u'a') + u".abc"_s},
        {"exactly 255 bytes stays whole", QString(251, u'a') + u".abc"_s, QString(251, u'a') + u".abc"_s},
        {"no extension", QString(200, QChar(0xE9)), QString(127, QChar(0xE9))},
        {"an extension too long to keep", u"a."_s + QString(300, u'b'), u"a."_s + QString(253, u'b')},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString name = downloadFileName(QUrl(u"http://h/tunes/"_s + QUrl::toPercentEncoding(c.name)));
        EXPECT_EQ(name, c.stored);
        QFile file(folder.filePath(name));
        // Opening the file shows that the file system accepts the name as stored.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
}

TEST(FavouritesFile, WritesNameAndAddressLinesAndReadsThemBack)
{
    QTemporaryDir data;
    const FavouritesFile file(FavouritesFile::pathIn(data.path()));
    EXPECT_TRUE(file.read().isEmpty()) << "no file, no favourites";
    QDir().mkpath(data.filePath(QStringLiteral("user")));
    // The leading blank, the backslash and a ">" inside an address are all written as typed.
    const QList<Favourite> favourites{{"Reels", " example.org\\reels.abc"}, {"Jigs", "https://h/j.abc?a>b"}};

    ASSERT_TRUE(file.write(favourites));

    // The first ">" on a line splits the name from the address, and each line ends in CR LF.
    EXPECT_EQ(readBytes(FavouritesFile::pathIn(data.path())),
              "Reels> example.org\\reels.abc\r\nJigs>https://h/j.abc?a>b\r\n");
    EXPECT_EQ(file.read(), favourites);
}

TEST(FavouritesFile, ALineIsSplitAtItsFirstSeparator)
{
    QTemporaryDir data;
    // A lone LF also ends a line, a line without ">" and an empty line are skipped, and the byte
    // 0xE9, which is not valid UTF-8 here, comes back as é.
    writeBytes(FavouritesFile::pathIn(data.path()), "a>b>http://h/x.abc\nno separator\r\n\r\nCaf\xE9>h/c.abc");
    const QList<Favourite> expected{{"a", "b>http://h/x.abc"}, {QString::fromUtf8("Café"), "h/c.abc"}};
    EXPECT_EQ(FavouritesFile(FavouritesFile::pathIn(data.path())).read(), expected);
    for (const char *name : {"Reels", "Jigs & reels", "a/b"})
        EXPECT_TRUE(FavouritesFile::isAcceptableName(QString::fromUtf8(name))) << name;
    // A name is refused when empty or when it holds ">" or a line break, since either would break
    // the line format.
    for (const char *name : {"", "a>b", "a\nb"})
        EXPECT_FALSE(FavouritesFile::isAcceptableName(QString::fromUtf8(name))) << name;
}

TEST(TypedRecipients, CommasAndBlanksBecomeOneSeparator)
{
    const struct
    {
        const char *typed;
        const char *field;
        QStringList names;
        int firstEmpty;
        int emptyStart;
    } cases[] = {
        {"ann@h.org, bob@h.org", "ann@h.org;bob@h.org", {"ann@h.org", "bob@h.org"}, -1, 0},
        {" Ann Smith ", "AnnSmith", {"AnnSmith"}, -1, 0},
        {"ann@h.org;", "ann@h.org;", {"ann@h.org", ""}, 1, 10},
        {"a;;b", "a;;b", {"a", "", "b"}, 1, 2},
        {";a", ";a", {"", "a"}, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const TypedRecipients recipients{QLatin1String(c.typed)};
        EXPECT_EQ(recipients.field, QLatin1String(c.field));
        EXPECT_EQ(recipients.names, c.names);
        EXPECT_EQ(recipients.firstEmpty(), c.firstEmpty);
        if (c.firstEmpty >= 0) {
            EXPECT_EQ(recipients.startOf(c.firstEmpty), c.emptyStart);
        }
    }
}
