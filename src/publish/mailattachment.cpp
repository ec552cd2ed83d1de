/*
 * Turns what a send is given into one file path to attach. sourceOf sorts the input; prepare
 * writes a tune list's or a tune's text into the send folder, or takes a file's own path;
 * underName then gives that path under the user's chosen name, copying the file when the name
 * differs.
 */
#include "publish/mailattachment.h"

#include "app/usernames.h"
#include "library/library.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MailAttachment {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

Result<QString> writeText(const QString &text, const QString &path)
{
    const Status written = writeTextFile(path, text + kCrLf, TextEncoding::Utf8);
    if (!written)
        return Failure{written.error()};
    return path;
}

Result<QString> tuneFile(const Library &library, const QString &kTune, const QString &sendFolder)
{
    // A tune that cannot be made into text fails with the library's own message and writes
    // nothing.
    const Result<QString> tune = library.GetStringTune(kTune, false, 0);
    if (!tune)
        return Failure{tune.error()};
    return writeText(*tune, QDir(sendFolder).filePath(QStringLiteral("MyTune.abc")));
}

} // namespace

Source sourceOf(const QString &kOrAbc)
{
    if (kOrAbc.isEmpty())
        return Source::Nothing;
    if (!kOrAbc.startsWith(u'_'))
        return Source::AbcText;
    // An underscore-led key holding "_tune" anywhere counts as a tune: "_x_tune" is a Tune and
    // "_x" a File.
    return kOrAbc.contains(QLatin1String("_tune")) ? Source::Tune : Source::File;
}

bool isFileSendable(const Library &library, const QString &kFile)
{
    const LibraryNode *file = library.store().node(kFile);
    // A key with no node also counts as not sendable.
    return file && !file->isModifiedFile() && !file->tag.isEmpty() && file->tag != u"<new>";
}

Result<QString> prepare(const Library &library, const QString &kOrAbc, const QString &sendFolder)
{
    switch (sourceOf(kOrAbc)) {
    case Source::Nothing:
        break;
    case Source::AbcText:
        return writeText(kOrAbc, QDir(sendFolder).filePath(QStringLiteral("MyTunes.abc")));
    case Source::Tune:
        return tuneFile(library, kOrAbc, sendFolder);
    case Source::File:
        return library.GetPathFile(kOrAbc);
    }
    // Reached only for Source::Nothing, since every other case returns.
    return Failure{QStringLiteral("There is nothing to send.")};
}

bool isAcceptableName(const QString &name, const QString &path)
{
    return name == QFileInfo(path).fileName() || isAcceptableUserName(name);
}

Result<QString> underName(const QString &path, const QString &name, const QString &sendFolder)
{
    if (name == QFileInfo(path).fileName())
        return path;
    if (!isAcceptableName(name, path))
        return Failure{QStringLiteral("\"%1\" cannot be the name of a file.").arg(name)};
    const QString copy = QDir(sendFolder).filePath(name);
    // An earlier copy of the same name is removed first, because QFile::copy does not overwrite an
    // existing file.
    QFile::remove(copy);
    QFile source(path);
    if (!source.copy(copy))
        return Failure{QStringLiteral("%1 could not be copied to %2: %3").arg(path, copy, source.errorString())};
    return copy;
}

} // namespace MailAttachment
