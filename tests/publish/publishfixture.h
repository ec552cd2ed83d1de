#pragma once

#include "library/library.h"
#include "mainwindow/f_main.h"
#include "testpaths.h"
#include "userfoldertest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The main window on a new user's data folder.
class PublishTest : public UserFolderTest
{
protected:
    void TearDown() override
    {
        window.reset();
        UserFolderTest::TearDown();
    }

    f_main &build()
    {
        window = std::make_unique<f_main>();
        return *window;
    }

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

    std::unique_ptr<f_main> window;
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
