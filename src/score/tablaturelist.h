#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What a tablature format file gives the score pane.
struct TablatureList
{
    QStringList items;        // item 0: no tablature; item n: abcm2ps -T<n>
    QString blankScorePicture; // the file's empty-score picture; empty when none exists
};

// Reads the block between "%fidcx-begin" and "%fidcx-end": each line without
// '=' names a tablature (its leading '%' dropped, empty lines skipped), and a
// "%blk=" line names the empty-score picture, "{app}" standing for
// programFolder. The "%<noTabs>" item becomes the language text; a block
// without items gives that text and "Instrument 1". Nothing when the file
// cannot be read.
std::optional<TablatureList> readTablatureList(const QString &formatFile, const QString &programFolder);
