/*
 * Writes the text of a site's tune pages and index page row by row, each row ending in CR LF, from
 * content structs the build fills. A tune page lives in abcweb/htm and reaches its ABC, MIDI and
 * PDF files, pictures and style sheet through "../" links. The index page lives in the root and
 * reaches the same files through "abcweb/". Both kinds of page end with the optional footer and
 * the closing tags.
 */
#include "publish/sitepages.h"

#include "app/strbuild.h"
#include "publish/sitehtml.h"

using namespace Qt::StringLiterals;

namespace {
void appendRow(StrBuild &page, const QString &row)
{
    page.Append(row + kPageLineEnd);
}

void appendFields(StrBuild &page, const TunePageContent &content)
{
    // The index row shows X as given, before the chosen fields, and only when showIndex is set.
    if (content.fields.showIndex)
        appendRow(page, u"<p class='abcidx'><b>Index</b> : "_s + htmlText(content.x) + u"</p>"_s);
    // Fields are written in their stored order; an empty list writes no field rows.
    for (const PageField &field : content.fields.fields)
        appendRow(page, u"<p class='field'><b>"_s + htmlText(field.name) + u"</b> : "_s + htmlText(field.value)
                            + u"</p>"_s);
}

void appendLinksAndScore(StrBuild &page, const QString &pageName)
{
    // These names follow WebSiteTree's tunePage, tuneAbc, tuneMidi and tunePdf pattern. Changing
    // the file names on one side only would break the page's links.
    const QString abc = siteLink(u"../abct/"_s, pageName + u".abc"_s);
    const QString midi = siteLink(u"../midi/"_s, pageName + u".mid"_s);
    const QString pdf = siteLink(u"../pdf/"_s, pageName + u".pdf"_s);
    appendRow(page, u"<p class='buttonbar'><a href='"_s + abc
                        + u"'><img src='../img/abc.gif' alt='ABC' border='0'></a>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                          u"<a href='"_s
                        + midi + u"'><img src='../img/midi.gif' alt='MIDI' border='0'></a></p>"_s);
    appendRow(page, u"<div class='framepdf'>"_s);
    // The anchor inside the iframe is fallback content for a browser that shows no frames.
    appendRow(page, u"<iframe src='"_s + pdf + u"' width='90%' height='800' frameborder='1' scrolling='auto'><a href='"_s
                        + pdf + u"'></a><b>PDF</b></iframe>"_s);
    appendRow(page, u"</div>"_s);
}

void appendEnd(StrBuild &page, const std::optional<PageFooter> &footer)
{
    // footerLine ends its row itself, so it is appended directly rather than through appendRow.
    if (footer)
        page.Append(footerLine(footer->text, footer->homePage));
    appendRow(page, u"</body>"_s);
    appendRow(page, u"</html>"_s);
}
} // namespace

QString tunePageText(const TunePageContent &content)
{
    const QString title = htmlText(content.title);
    StrBuild page;
    page.Append(pageHead(title, u"../abc.css"_s));
    // backLink is a file name in the root, two folders above abcweb/htm: "index.htm" becomes
    // "../../index.htm".
    if (!content.backLink.isEmpty())
        appendRow(page, u"<div style='float:left'><a href='"_s + siteLink(u"../../"_s, content.backLink)
                            + u"'><img src='../img/back.gif' alt='Back' border='0' align='middle'></a></div>"_s);
    appendRow(page, u"<h1 class='h1tune'>"_s + title + u"</h1>"_s);
    appendFields(page, content);
    appendLinksAndScore(page, content.pageName);
    appendEnd(page, content.footer);
    return page.Value();
}

QString indexPageText(const IndexPageContent &content)
{
    const QString title = htmlText(content.siteTitle);
    StrBuild page;
    page.Append(pageHead(title, u"abcweb/abc.css"_s));
    appendRow(page, u"<h1 class='h1index'>"_s + title + u"</h1>"_s);
    // The full copy link comes before the tune list, and only when a full copy was published.
    if (content.fullCopyName)
        appendRow(page, u"<p class ='fullabc'><a href='"_s + siteLink(u"abcweb/abcf/"_s, *content.fullCopyName)
                            + u"'>"_s + content.fullCopyCaption + u"</a></p>"_s);
    for (const IndexEntry &entry : content.entries)
        appendRow(page, u"<p class='tunelst'><a href='"_s + siteLink(u"abcweb/htm/"_s, entry.pageFile) + u"'>"_s
                            + htmlText(entry.title) + u"</a></p>"_s);
    appendEnd(page, content.footer);
    return page.Value();
}
