#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

// What onsgmls says of a page against the HTML 4.01 Transitional DTD:
// its errors (empty when valid) and the text of its title element.
struct SgmlReport
{
    QString errors;
    QString title;
};

inline SgmlReport validatePage(const QString &page)
{
    QProcess onsgmls;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SP_CHARSET_FIXED"), QStringLiteral("YES"));
    environment.insert(QStringLiteral("SP_ENCODING"), QStringLiteral("utf-8"));
    onsgmls.setProcessEnvironment(environment);
    onsgmls.start(QStringLiteral("onsgmls"),
                  {QStringLiteral("-c"), QStringLiteral("/usr/share/xml/w3c-sgml-lib/schema/dtd/sgml.soc"), page});
    EXPECT_TRUE(onsgmls.waitForFinished(60000));
    SgmlReport report{QString::fromUtf8(onsgmls.readAllStandardError()), {}};
    const QStringList esis = QString::fromUtf8(onsgmls.readAllStandardOutput()).split(u'\n');
    const qsizetype title = esis.indexOf(QStringLiteral("(TITLE"));
    if (title >= 0 && esis.value(title + 1).startsWith(u'-'))
        report.title = esis.value(title + 1).mid(1);
    return report;
}

// The relative href and src targets of a page that name no file of the site.
inline QStringList brokenLinks(const QString &page)
{
    static const QRegularExpression link(QStringLiteral(R"((?:href|src)='([^']*)')"));
    QStringList broken;
    const QFileInfo pageFile(page);
    QFile file(page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = link.globalMatch(text); match.hasNext();) {
        const QString target = match.next().captured(1);
        if (target.contains(u':'))
            continue;
        const QString path = pageFile.dir().filePath(QUrl::fromPercentEncoding(target.toUtf8()));
        if (!QFileInfo(path).isFile())
            broken.append(target);
    }
    return broken;
}

// Every page of the site: the index pages of the root and the tune pages.
inline QStringList sitePages(const QString &root)
{
    QStringList pages;
    for (QDirIterator it(root, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        pages.append(it.next());
    pages.sort();
    return pages;
}
