/*
 * Resolves test folders and programs from environment variables and build-time macros, lists and
 * copies the ABC corpus, and reads and writes files for tests. writeBytes records a fatal
 * GoogleTest failure when a write goes wrong, while readBytes quietly gives empty bytes.
 */
#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

QString corpusPath(const QString &relativePath)
{
    const QString configured = qEnvironmentVariable("FIDDLECREST_CORPUS");
    // copyOfCorpusAbcFiles cuts this string's length off each path it finds, so both it and the
    // iterator must use the same cleaned form.
    const QString corpus = QDir::cleanPath(configured.isEmpty() ? QStringLiteral(FIDDLECREST_CORPUS) : configured);
    return relativePath.isEmpty() ? corpus : corpus + QLatin1Char('/') + relativePath;
}

bool corpusAvailable()
{
    return QFileInfo(corpusPath()).isDir();
}

bool corpusRequired()
{
    return !qEnvironmentVariableIsEmpty("FIDDLECREST_REQUIRE_CORPUS");
}

QString sourcePath(const QString &relativePath)
{
    return QStringLiteral(FIDDLECREST_SOURCE_DIR "/") + relativePath;
}

QString programPath()
{
    return QStringLiteral(FIDDLECREST_PROGRAM);
}

QString gsHostPath()
{
    return QStringLiteral(FIDDLECREST_GSHOST);
}

QStringList corpusFiles()
{
    QStringList files;
    QDirIterator found(corpusPath(), {"*.abc"}, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        files.append(found.next());
    // The iterator's order depends on the file system, so the list is sorted afterwards.
    files.sort();
    return files;
}

QStringList copyOfCorpusAbcFiles(const QString &copy)
{
    QStringList abcFiles;
    // Every file is copied, not only the .abc ones, so included files come along. With copy
    // "/tmp/x", the file corpus/a/b.abc becomes "/tmp/x" + "/a/b.abc".
    QDirIterator entries(corpusPath(), QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = copy + source.mid(corpusPath().size());
        writeBytes(target, readBytes(source));
        if (source.endsWith(QStringLiteral(".abc")))
            abcFiles.append(target);
    }
    abcFiles.sort();
    return abcFiles;
}

QString testDataPath(const QString &relativePath)
{
    return QStringLiteral(FIDDLECREST_TEST_DATA) + QLatin1Char('/') + relativePath;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ASSERT returns from writeBytes only, so the caller keeps running after a failed write unless
    // it checks HasFatalFailure().
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void writeExecutable(const QString &path, const QByteArray &script)
{
    writeBytes(path, script);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty bytes and does not fail the test.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
