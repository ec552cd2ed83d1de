#pragma once

#include <QString>
#include <QStringList>

// The names listed from the user's working folders.
namespace UserLists {

// A template file's name without its last extension ("My.Reel.txt" ->
// "My.Reel"); a name without a dot is the whole name.
QString templateName(const QString &fileName);

// The template names of the folder, in the order of the listing.
QStringList templateNames(const QString &folder);

// The names of the ordinary, visible files of the folder (masks, drone
// presets), in the order of the listing; sub-folders are left out.
QStringList fileNames(const QString &folder);

} // namespace UserLists
