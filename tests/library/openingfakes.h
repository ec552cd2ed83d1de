#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "library/fileopener.h"
#include "library/opencommandhooks.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// A library stand-in that keeps what the opener hands it. Files get the keys
// "_file1", "_file2"… in the order they are added; the trash gets "_file0".
class RecordingOpenTarget : public OpenTarget
{
public:
    QList<OpenFile> openFiles() const override { return open; }

    Result<QString> addFile(const PreparedFile &file) override
    {
        added.append(file);
        if (!failure.isEmpty())
            return Failure{failure};
        if (file.isTrash)
            return QStringLiteral("_file0");
        const QString key = QStringLiteral("_file%1").arg(open.size() + 1);
        open.append({key, file.path});
        return key;
    }

    void addRecentFile(const QString &path) override { recent.append(path); }

    QList<OpenFile> open;
    QList<PreparedFile> added;
    QStringList recent;
    QString failure;   // when set, every addFile fails with it
};

// A main window stand-in for the open commands: a file's first tune is
// firstTune for every file.
class RecordingOpenHooks : public OpenCommandHooks
{
public:
    QString firstTuneKey(const QString &) const override { return firstTune; }
    void SimulerNodeClick(const QString &key) override { selected.append(key); }
    int ShowDoublonsX(const QString &fileKey, bool) override
    {
        duplicatesAsked.append(fileKey);
        return duplicateCount;
    }

    QString firstTune;
    int duplicateCount = 0;
    QStringList selected;
    QStringList duplicatesAsked;
};

// A progress panel that keeps the captions it showed and whether it is
// still shown.
class RecordingOpenProgress : public OpenProgress
{
public:
    void showCaption(const QString &caption) override
    {
        captions.append(caption);
        isShown = true;
    }
    void setProgress(int value, int maximum) override { lastProgress = {value, maximum}; }
    void hide() override { isShown = false; }

    QStringList captions;
    bool isShown = false;
    std::pair<int, int> lastProgress;
};

// The English texts, a temporary folder holding the per-user data folder and the settings file,
// a scripted prompter, and an opener over a recording library.
class OpeningTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        gLangue = QStringLiteral("English");
        gDirUser = path("data");
        QDir().mkpath(gDirUser);
        m_ini = std::make_unique<IniFile>(path("fidcrest.ini"));
        gIni = m_ini.get();
        m_prompter = ScriptedPrompter::install();
    }

    void TearDown() override
    {
        gIni = nullptr;
        gDirUser.clear();
        gLangue.clear();
    }

    QString path(const QString &name) const { return m_folder.filePath(name); }

    QString writeFile(const QString &name, const QByteArray &bytes = "X:1\nT:Reel\nK:D\nABcd| |efg\n")
    {
        writeBytes(path(name), bytes);
        return path(name);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &shown : m_prompter->shown)
            texts.append(shown.text);
        return texts;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<IniFile> m_ini;
    ScriptedPrompter *m_prompter = nullptr;
    RecordingOpenTarget m_target;
    RecordingOpenHooks m_hooks;
    FileOpener m_opener{m_target};
};
