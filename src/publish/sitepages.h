#pragma once

#include "publish/fieldboxes.h"

#include <QList>
#include <QString>

#include <optional>

// The footer row of every page, when it is wanted.
struct PageFooter
{
    QString text;       // the language text, plain
    QString homePage;   // the link of the program's name; empty: no link
};

// What a tune page shows; every text is plain and converted when written.
struct TunePageContent
{
    QString title;
    QString x;
    QString pageName;           // base name of the tune's four files
    QString backLink;           // the index page's file name in the root; empty: no back link
    PageFields fields;
    std::optional<PageFooter> footer;
};

// The page abcweb/htm/<page name>.htm: title, chosen header fields, links
// to the tune's ABC and MIDI files and its PDF in a frame.
QString tunePageText(const TunePageContent &content);

struct IndexEntry
{
    QString pageFile;   // "<page name>.htm"
    QString title;
};

// What the index page in the site's root shows.
struct IndexPageContent
{
    QString siteTitle;
    std::optional<QString> fullCopyName;   // the file in abcweb/abcf, when published
    QString fullCopyCaption;               // the language text of its link
    QList<IndexEntry> entries;             // in build order
    std::optional<PageFooter> footer;
};

QString indexPageText(const IndexPageContent &content);
