/*
 * Builds the HTML pieces every site page shares: escaped text, percent-encoded relative links, the
 * fixed ten-row head and the footer row. sitepages.cpp assembles whole pages from these, so a
 * change to the row order or to kPageLineEnd shows in every page.
 */
#include "publish/sitehtml.h"

#include "app/htmlconversions.h"
#include "app/programversion.h"
#include "app/strbuild.h"

#include <QUrl>

using namespace Qt::StringLiterals;

QString htmlText(const QString &text)
{
    // Every attribute these pages write is quoted with apostrophes, so an apostrophe left in the
    // text would end the value early; it becomes a numeric reference instead.
    return ConvTextToHtml(text).replace(u'\'', u"&#39;"_s);
}

QString siteLink(const QString &folder, const QString &fileName)
{
    // Only the file name is encoded, so folder must already be a usable link prefix such as
    // "../pdf/".
    return folder + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString pageHead(const QString &htmlTitle, const QString &styleSheetLink)
{
    StrBuild page;
    for (const QString &row : {
             u"<!DOCTYPE HTML PUBLIC '-//W3C//DTD HTML 4.01 Transitional//EN'>"_s,
             u"<html>"_s,
             u"<head>"_s,
             u"<meta name='generator' content='Fiddlecrest "_s + programVersionText() + u"'>"_s,
             u"<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>"_s,
             u"<meta http-equiv='Content-Style-Type' content='text/css'>"_s,
             u"<link rel='stylesheet' type='text/css' href='"_s + styleSheetLink + u"'>"_s,
             u"<title>"_s + htmlTitle + u"</title>"_s,
             u"</head>"_s,
             u"<body>"_s,
         })
        page.Append(row + kPageLineEnd);
    return page.Value();
}

QString footerLine(const QString &footerText, const QString &homePage)
{
    const QString name = homePage.isEmpty()
                             ? u"Fiddlecrest"_s
                             : u"<a href='"_s + htmlText(homePage) + u"' target='_blank'>Fiddlecrest</a>"_s;
    // Blanks at the ends of the footer text are trimmed before escaping, and exactly one blank
    // separates it from the program's name.
    return u"<p class='footer'>"_s + htmlText(footerText.trimmed()) + u' ' + name + u"</p>"_s + kPageLineEnd;
}
