#include "search/savedtunelist.h"

#include "library/filenodes.h"
#include "library/library.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <optional>

namespace {
const QString kNeverSaved = QStringLiteral("<new>");
// Blanks are encoded too: the settings file trims its values.
const QByteArray kKeptAsIs = QByteArrayLiteral("/");

// A path as the list compares it: its canonical path, so that two spellings
// of one file agree; a path that names no file on disk stays as it is.
QString comparedPath(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// The body group of each open file, by its compared path; of two open files
// that are one file on disk, the first. Built once: a long list over many
// open files would otherwise work the paths out again and again.
QHash<QString, const LibraryNode *> openFileBodies(const Library &library)
{
    QHash<QString, const LibraryNode *> bodies;
    for (const LibraryNode *file : openFileNodes(library.store())) {
        const QString path = comparedPath(file->tag);
        if (!bodies.contains(path))
            bodies.insert(path, file->child(1));
    }
    return bodies;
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
    const QHash<QString, const LibraryNode *> bodies = openFileBodies(library);
    QStringList keys;
    for (const SavedTune &saved : tunes) {
        const LibraryNode *body = bodies.value(comparedPath(saved.path));
        const LibraryNode *tune = body ? body->child(saved.position) : nullptr;
        if (tune && tune->xValue == saved.xValue && tune->text == saved.caption)
            keys.append(tune->key);
    }
    return keys;
}
