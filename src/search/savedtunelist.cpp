#include "search/savedtunelist.h"

#include "library/filenodes.h"
#include "library/library.h"

#include <QByteArray>
#include <QFileInfo>
#include <QUrl>

#include <optional>

namespace {
const QString kNeverSaved = QStringLiteral("<new>");
// Blanks are encoded too: the settings file trims its values.
const QByteArray kKeptAsIs = QByteArrayLiteral("/");

bool isSamePath(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// A file's body group is its second child.
const LibraryNode *bodyOfFile(const Library &library, const QString &path)
{
    for (const LibraryNode *file : openFileNodes(library.store())) {
        if (isSamePath(file->tag, path))
            return file->child(1);
    }
    return nullptr;
}

QString encodeField(const QString &field)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(field, kKeptAsIs));
}

QString decodeField(const QString &field)
{
    return QUrl::fromPercentEncoding(field.toLatin1());
}
} // namespace

std::optional<SavedTune> savedTuneOf(const Library &library, const QString &tuneKey)
{
    const LibraryNode *tune = library.store().node(tuneKey);
    if (!tune || !tune->parent || !tune->parent->key.endsWith(u"_bdyFile"))
        return std::nullopt;
    const LibraryNode *file = tune->parent->parent;
    if (!file || file->tag.isEmpty() || file->tag == kNeverSaved)
        return std::nullopt;
    return SavedTune{file->tag, tune->row, tune->xValue, tune->text};
}

QList<SavedTune> savedTunesOf(const Library &library, const QStringList &tuneKeys)
{
    QList<SavedTune> tunes;
    for (const QString &key : tuneKeys) {
        if (const std::optional<SavedTune> tune = savedTuneOf(library, key))
            tunes.append(*tune);
    }
    return tunes;
}

QString encodeSavedTunes(const QList<SavedTune> &tunes)
{
    QStringList entries;
    for (const SavedTune &tune : tunes)
        entries.append(QStringList{encodeField(tune.path), QString::number(tune.position),
                                   encodeField(tune.xValue), encodeField(tune.caption)}
                           .join(u','));
    return entries.join(u'|');
}

QList<SavedTune> decodeSavedTunes(const QString &text)
{
    QList<SavedTune> tunes;
    for (const QString &entry : text.split(u'|', Qt::SkipEmptyParts)) {
        const QStringList fields = entry.split(u',');
        bool isNumber = false;
        const int position = fields.value(1).toInt(&isNumber);
        if (fields.size() != 4 || !isNumber || position < 0)
            continue;
        tunes.append({decodeField(fields[0]), position, decodeField(fields[2]), decodeField(fields[3])});
    }
    return tunes;
}

QStringList tuneKeysOf(const Library &library, const QList<SavedTune> &tunes)
{
    QStringList keys;
    for (const SavedTune &saved : tunes) {
        const LibraryNode *body = bodyOfFile(library, saved.path);
        const LibraryNode *tune = body ? body->child(saved.position) : nullptr;
        if (tune && tune->xValue == saved.xValue && tune->text == saved.caption)
            keys.append(tune->key);
    }
    return keys;
}
