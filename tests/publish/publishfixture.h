#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "mainwindow/f_main.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A new user's data folder with its settings file, the English texts, a
// scripted prompter and the main window on them.
class PublishTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        dirUser = m_home.path() + QStringLiteral("/Fiddlecrest");
        QDir().mkpath(dirUser);
        gDirUser = dirUser;
        ini = std::make_unique<IniFile>(dirUser + QStringLiteral("/fidcrest.ini"));
        gIni = ini.get();
        gLangue = QStringLiteral("English");
        gKFileCur.clear();
        gKTuneCur.clear();
        prompter = ScriptedPrompter::install();
    }

    void TearDown() override
    {
        window.reset();
        gIni = nullptr;
    }

    f_main &build()
    {
        window = std::make_unique<f_main>();
        return *window;
    }

    QString userPath(const QString &relative) const { return dirUser + u'/' + relative; }

    // Writes an ABC file under the data folder and opens it; its file key.
    QString openFile(const QString &name, const QByteArray &bytes, bool readOnly = false)
    {
        const QString path = userPath(QStringLiteral("tunes/") + name);
        writeBytes(path, bytes);
        return window->FichierOuvrir(path, false, true, readOnly);
    }

    const LibraryNode *node(const QString &key) const { return window->library().store().node(key); }

    // The tune nodes of a file, in order.
    QList<const LibraryNode *> tunesOf(const QString &fileKey) const
    {
        QList<const LibraryNode *> tunes;
        const LibraryNode *body = node(fileKey)->child(1);
        for (int row = 0; row < body->childCount(); ++row)
            tunes.append(body->child(row));
        return tunes;
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &shown : prompter->shown)
            texts.append(shown.text);
        return texts;
    }

    QString dirUser;
    std::unique_ptr<IniFile> ini;
    ScriptedPrompter *prompter = nullptr;
    std::unique_ptr<f_main> window;

private:
    QTemporaryDir m_home;
};

// An executable bash script standing in for a program, in a folder put
// first on PATH while it lives.
class FakeProgram
{
public:
    FakeProgram(const QString &name, const QByteArray &body) : m_oldPath(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(name);
        writeBytes(script, "#!/bin/bash\n" + body + '\n');
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_oldPath);
    }
    ~FakeProgram() { qputenv("PATH", m_oldPath); }

    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};
