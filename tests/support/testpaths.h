#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Skips the calling test, naming FIDDLECREST_CORPUS, when the shared
// collections are absent (a fresh clone still passes); fails it instead
// when FIDDLECREST_REQUIRE_CORPUS is set (CI always runs the corpus tests).
#define SKIP_WITHOUT_CORPUS()                                                                      \
    do {                                                                                           \
        if (!corpusAvailable()) {                                                                  \
            if (corpusRequired())                                                                  \
                FAIL() << "no ABC corpus at " << corpusPath().toStdString()                        \
                       << ": FIDDLECREST_CORPUS must name the shared collections";                 \
            GTEST_SKIP() << "no ABC corpus: set FIDDLECREST_CORPUS to run the corpus tests";      \
        }                                                                                          \
    } while (false)

// The shared ABC collections of other authors (read-only; never written):
// FIDDLECREST_CORPUS when set, else the corpus beside the project.
QString corpusPath(const QString &relativePath = {});
// True when the shared collections are there to read.
bool corpusAvailable();
// True when FIDDLECREST_REQUIRE_CORPUS is set: a missing corpus is a failure.
bool corpusRequired();
// Every .abc file of the shared collections, sorted by path.
QStringList corpusFiles();
// The corpus copied whole into `copy`, folder by folder, so that include
// lines still find their files; the copied *.abc files, sorted.
QStringList copyOfCorpusAbcFiles(const QString &copy);
// A file of this clone's sources, such as "resources/lang/English.txt".
QString sourcePath(const QString &relativePath);
// The built program and its Ghostscript helper.
QString programPath();
QString gsHostPath();
// Small fixtures of the project's own, in tests/data.
QString testDataPath(const QString &relativePath);
// Writes bytes to a file, creating its folder; fails the test on error.
void writeBytes(const QString &path, const QByteArray &bytes);
// Writes a script that only its owner may read, write and run.
void writeExecutable(const QString &path, const QByteArray &script);
QByteArray readBytes(const QString &path);
