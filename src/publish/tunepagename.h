#pragma once

#include <QSet>
#include <QString>

// A tune node's caption "[12] Morning Reel " split into its parts.
struct TuneCaption
{
    QString title;   // from the first blank on, trimmed
    QString x;       // between the "[" and the first "]"
};

TuneCaption parseTuneCaption(const QString &caption);

// The base name of a tune's site files: title + "_" + X with the characters
// a file name or a link cannot hold (the reserved ones and every character
// that is not printable) turned into "_", a few accented small letters made
// plain, and runs of "_" collapsed ("Ship's jig: a/b", "3" ->
// "Ship_s_jig_a_b_3").
QString TunePageName(const QString &title, const QString &x);

// The page names of one build: a name already given gets "_2", "_3"…, so
// two tunes of the same title and number keep pages of their own.
class PageNames
{
public:
    QString claim(const QString &name);

private:
    QSet<QString> m_taken;
};
