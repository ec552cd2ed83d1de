#include "platform/specialfolders.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr int kApplicationData = 26;
constexpr int kDocuments = 5;

QString withOneTrailingSlash(QString path)
{
    while (path.endsWith(u'/'))
        path.chop(1);
    return path + u'/';
}

} // namespace

QString GetSpecialFolderPath(int folder)
{
    QString path;
    if (folder == kApplicationData) {
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // A fresh account may lack ~/.local/share; the per-user data folder
        // is made one level below it.
        if (!path.isEmpty())
            QDir().mkpath(path);
    } else if (folder == kDocuments) {
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    return path.isEmpty() ? QString() : withOneTrailingSlash(path);
}
