#include "score/postscriptpages.h"

#include "testpaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PostScriptPages, CountComesFromTheTrailer)
{
    QTemporaryDir folder;
    const QByteArray body = QByteArray("%%Page: 1 1\nshowpage\n").repeated(200);
    const struct
    {
        const char *why;
        QByteArray file;
        int pages;
    } cases[] = {
        {"abcm2ps's header and trailer", "%!PS\n%%Pages: (atend)\n" + body + "%%Trailer\n%%Pages: 3\n%EOF\n", 3},
        {"the last comment counts", "%!PS\n%%Pages: 2\n" + body + "%%Trailer\n%%Pages: 12\n", 12},
        {"header count only", "%!PS\n%%Pages: 2\n%%EndComments\nshowpage\n", 2},
        {"deferred and never given", "%!PS\n%%Pages: (atend)\n" + body, 0},
        {"no comment", "%!PS\nshowpage\n", 0},
        {"empty file", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString path = folder.filePath("score.ps");
        writeBytes(path, c.file);
        EXPECT_EQ(postScriptPageCount(path), c.pages);
    }
    EXPECT_EQ(postScriptPageCount(folder.filePath("missing.ps")), 0);
}
