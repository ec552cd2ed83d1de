/*
 * Checks GetSpecialFolderPath against the environment: 26 follows XDG_DATA_HOME, ends in exactly
 * one slash and makes sure the folder exists, 5 gives Documents under the home folder, and 0 and
 * 28 give an empty string.
 */
#include "platform/specialfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DataHome
{
public:
    // Sets XDG_DATA_HOME for its lifetime and puts the earlier value back on destruction, so each
    // case sees only its own setting.
    explicit DataHome(const QString &path) : m_saved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", path.toUtf8());
    }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

TEST(SpecialFolders, ApplicationDataEndsWithOneSlashAndExists)
{
    QTemporaryDir home;
    const QString data = home.filePath(u"share"_s);
    const struct
    {
        QString xdgDataHome;
        QString expected;
    } cases[] = {
        {data, data + u'/'},
        {data + u"//"_s, data + u'/'},
        {u"/"_s, u"/"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xdgDataHome.toStdString());
        DataHome dataHome(c.xdgDataHome);
        EXPECT_EQ(GetSpecialFolderPath(26), c.expected);
        EXPECT_TRUE(QFileInfo(c.expected).isDir());
    }
}

TEST(SpecialFolders, DocumentsAndUnknownNumbers)
{
    EXPECT_EQ(GetSpecialFolderPath(5), QDir::homePath() + u"/Documents/"_s);
    EXPECT_EQ(GetSpecialFolderPath(0), QString());
    EXPECT_EQ(GetSpecialFolderPath(28), QString());
}
