#pragma once

#include "libraryfixture.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "library/filecloser.h"
#include "library/filesaver.h"
#include "library/openfiles.h"
#include "library/recentfiles.h"
#include "library/savedialog.h"
#include "library/textreading.h"
#include "testpaths.h"

#include <QList>

// A save dialog that records what it was shown and answers from a queue;
// an empty queue cancels.
struct ScriptedSaveDialog : SaveDialog
{
    struct Shown
    {
        QString suggestedName;
        QString folder;
    };

    std::optional<SaveChoice> chooseSavePath(const QString &suggestedName, const QString &folder) override
    {
        shown.append({suggestedName, folder});
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }

    QList<std::optional<SaveChoice>> answers;
    QList<Shown> shown;
};

// A library whose per-user folder is the test's temporary folder (the trash
// is read from there), with the save, close and recent-file commands.
class FilesTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        gDirUser = folder.path();
        LibraryTest::SetUp();
    }

    void TearDown() override
    {
        gIni = nullptr;
        gDirUser.clear();
        gKFileCur.clear();
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    // Opens a file from disk the way the opener does: decoded, CR LF line
    // ends, its encoding remembered.
    QString openFile(const QString &filePath, bool isReadOnly = false)
    {
        const Result<DecodedText> file = readLibraryFile(filePath);
        EXPECT_TRUE(file) << file.error().toStdString();
        if (!file)
            return {};
        const Result<QString> key = library.AddStringFile(filePath, file->text, false, true, isReadOnly, {},
                                                          {}, Library::ReuseNode, file->encoding);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? *key : QString();
    }

    // Writes bytes to a file in the temporary folder and opens it.
    QString openBytes(const QString &name, const QByteArray &bytes, bool isReadOnly = false)
    {
        writeBytes(path(name), bytes);
        return openFile(path(name), isReadOnly);
    }

    void useSettings(const QList<std::pair<QString, QString>> &general)
    {
        settings = std::make_unique<IniFile>(path("fidcrest.ini"));
        for (const auto &[key, value] : general)
            ASSERT_TRUE(settings->writeValue("General", key, value));
        gIni = settings.get();
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &box : prompter->shown)
            texts.append(box.text);
        return texts;
    }

    ScriptedSaveDialog dialog;
    RecentFiles recents;
    FileSaver saver{library, dialog, recents};
    FileCloser closer{library, saver};
    std::unique_ptr<IniFile> settings;
};
