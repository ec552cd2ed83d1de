/*
 * Test fixture for the main window's shut-down. TestHost answers the ShutdownHost calls from
 * fields a test sets and logs each side effect in `calls`; saving a modified file or the trash
 * really writes the library's rebuilt text to disk. ShutdownTest resets the globals, installs a
 * ScriptedPrompter, and opens the settings file in a temporary data folder. It also points the
 * host's trash path into that folder. A test then calls start() to build the library's root and
 * trash, and openFile() to add files, optionally marked modified.
 */
#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "mainwindow/shutdownhost.h"
#include "platform/textfile.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The main window's side of the shut-down: saving writes the rebuilt file
// text to its path for real, everything else is recorded or given.
struct TestHost : ShutdownHost
{
    explicit TestHost(Library &library) : library(library) {}

    bool mayDropWindowWork() override { return dropsWindowWork; }
    bool isEditing() const override { return editing; }
    void dropEdit() override { calls << "dropEdit"; }
    // The call is logged before anything else, so a cancelled save still shows in `calls`. A
    // successful write sets the node's image to "fileabc", in place of the "fileabcm" that
    // openFile gives a modified file.
    Status saveModifiedFile(const QString &fileKey) override
    {
        calls << "save " + fileKey;
        if (cancelsSaveAs)
            return Failure{};
        // The library rebuilds the text for this key, and it is written to the path the library
        // holds for that key.
        const Status written = writeFileText(fileKey, *library.GetPathFile(fileKey));
        if (written)
            library.store().setImage(library.store().node(fileKey), QStringLiteral("fileabc"));
        return written;
    }
    void releasePlayback() override { calls << "releasePlayback"; }
    void savePersonalNotes() override { calls << "savePersonalNotes"; }
    Status saveTrash() override
    {
        calls << "saveTrash";
        // "_file0" is the trash's key in the library, so the trash saves like any file, but to the
        // fixture's trashPath.
        return writeFileText(QStringLiteral("_file0"), trashPath);
    }
    QStringList recentFiles() const override { return recent; }
    QStringList tuneListKeys() const override { return tuneList; }
    Geometry geometry() const override { return windowGeometry; }
    Controls controls() const override { return frameControls; }

    // If the library cannot rebuild the text, its error is returned and the file on disk is left
    // untouched. Otherwise the text is written as UTF-8.
    Status writeFileText(const QString &fileKey, const QString &path)
    {
        const Result<QString> text = library.GetStringFile(fileKey);
        if (!text)
            return Failure{text.error()};
        return writeTextFile(path, *text, TextEncoding::Utf8);
    }

    Library &library;
    // By default the host lets the window's work be dropped; a test sets this to false to see the
    // shut-down stop there.
    bool dropsWindowWork = true;
    bool editing = false;
    bool cancelsSaveAs = false;
    QString trashPath;
    QStringList recent;
    QStringList tuneList;
    Geometry windowGeometry;
    Controls frameControls;
    // The host calls in the order they came, as "dropEdit", "save <key>", "saveTrash" and so on.
    QStringList calls;
};

// A data folder with its settings file and trash, a library over them and
// a scripted prompter.
class ShutdownTest : public ::testing::Test
{
protected:
    // The globals live for the whole process, so each test sets them again and empties the tune
    // clipboard. trashPath is handed to the host so that saveTrash writes inside the temporary
    // folder.
    void SetUp() override
    {
        gLangue = QStringLiteral("English");
        gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]");
        gTuneClipboard.clear();
        prompter = ScriptedPrompter::install();
        settings = std::make_unique<IniFile>(dataFolder() + QStringLiteral("/fidcrest.ini"));
        host.trashPath = trashPath();
    }

    // The library's root and trash, read from a trash file of trashTunes
    // tunes titled "Old 1", "Old 2"... (none: no trash file).
    void start(int trashTunes = 0)
    {
        // With trashTunes 0 no file is written, and createRootAndTrash starts without a trash
        // file. start(2) writes the header lines, then "X:1/T:Old 1" and "X:2/T:Old 2".
        if (trashTunes > 0) {
            QStringList titles;
            for (int i = 1; i <= trashTunes; ++i)
                titles << QStringLiteral("Old %1").arg(i);
            writeBytes(trashPath(), ("%abc\r\n" + gCreatorLine + "\r\n%Poubelle d'Fiddlecrest\r\n\r\n"
                                     + tunesText(titles))
                                        .toUtf8());
        }
        // A fatal assertion in a void helper leaves only this helper. The test body goes on, so
        // callers that depend on the trash should check for a failure.
        ASSERT_TRUE(library.createRootAndTrash(trashPath()));
    }

    QString dataFolder() const { return folder.path(); }
    QString trashPath() const { return folder.filePath(QStringLiteral("trash")); }

    // Writes an ABC file of the given tunes and opens it; the file's key.
    QString openFile(const QString &name, const QStringList &titles, bool modified = false)
    {
        const QString path = folder.filePath(name);
        const QString text = tunesText(titles);
        writeBytes(path, text.toUtf8());
        // EXPECT rather than ASSERT, so a failed add still reports the library's error text and
        // the helper returns an empty key.
        const Result<QString> key = library.AddStringFile(path, text, false, true, false);
        EXPECT_TRUE(key) << key.error().toStdString();
        if (key && modified)
            library.store().setImage(library.store().node(*key), QStringLiteral("fileabcm"));
        return key ? *key : QString();
    }

    // Each tune gets an X: number counted from 1, its title, K:G, one bar and an empty line, all
    // joined with CRLF. {"A","B"} gives
    // "X:1\r\nT:A\r\nK:G\r\nGABc|\r\n\r\nX:2\r\nT:B\r\n...GABc|\r\n".
    static QString tunesText(const QStringList &titles)
    {
        QStringList lines;
        for (int i = 0; i < titles.size(); ++i)
            lines << QStringLiteral("X:%1").arg(i + 1) << QStringLiteral("T:") + titles[i]
                  << QStringLiteral("K:G") << QStringLiteral("GABc|") << QString();
        return lines.join(QStringLiteral("\r\n"));
    }

    // "(absent)" as the fallback lets a test tell a missing key from a key stored empty.
    QString setting(const QString &section, const QString &key) const
    {
        return settings->getValue(section, key, QStringLiteral("(absent)"));
    }

    // The temporary directory and everything written into it are removed when the fixture is
    // destroyed.
    QTemporaryDir folder;
    ScriptedPrompter *prompter = nullptr;
    std::unique_ptr<IniFile> settings;
    // Members are built in the order they are declared, so the library exists before `host` binds
    // its reference to it.
    Library library;
    TestHost host{library};
};
