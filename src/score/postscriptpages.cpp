#include "score/postscriptpages.h"

#include <QFile>

#include <algorithm>

namespace {

// The trailer is a few lines at the very end.
constexpr qint64 kTrailerBytes = 1024;
constexpr QByteArrayView kPagesComment = "\n%%Pages:";

} // namespace

int postScriptPageCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(std::max<qint64>(0, file.size() - kTrailerBytes)))
        return 0;
    const QByteArray trailer = file.readAll();
    const qsizetype comment = trailer.lastIndexOf(kPagesComment);
    if (comment < 0)
        return 0;
    const qsizetype start = comment + kPagesComment.size();
    const qsizetype end = trailer.indexOf('\n', start);
    // "(atend)" in a header is no number: 0.
    return trailer.mid(start, end < 0 ? -1 : end - start).trimmed().toInt();
}
