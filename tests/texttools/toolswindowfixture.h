#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/f_main.h"
#include "scriptedprompter.h"
#include "testpaths.h"
#include "texttools/f_tools.h"
#include "texttools/toolscontroller.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A real main window for a new user, with the English texts and a scripted
// prompter, and ABC files of the test's own to open in it.
class ToolsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        gDirUser = m_home.filePath(QStringLiteral("Fiddlecrest"));
        QDir().mkpath(gDirUser + QStringLiteral("/user/cache"));
        m_ini = std::make_unique<IniFile>(gDirUser + QStringLiteral("/fidcrest.ini"));
        gIni = m_ini.get();
        gLangue = QStringLiteral("English");
        prompter = ScriptedPrompter::install();
        window = std::make_unique<f_main>();
    }

    void TearDown() override
    {
        window.reset();
        gIni = nullptr;
        gKFileCur.clear();
        gKTuneCur.clear();
        gToolsOpen = false;
    }

    // Writes an ABC file (CR LF line ends) under the given name and opens it.
    QString openFile(const QString &name, const QStringList &lines, const QString &folder = QStringLiteral("tunes"))
    {
        const QString path = m_home.filePath(folder + u'/' + name);
        writeBytes(path, lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
        return window->FichierOuvrir(path, false, true, false);
    }

    QString filePath(const QString &name, const QString &folder = QStringLiteral("tunes")) const
    {
        return m_home.filePath(folder + u'/' + name);
    }

    // A file of the shared collections copied under its own name, which
    // the tools show.
    QString copyOfCorpusFile(const QString &relativePath) const
    {
        const QString copy = filePath(QFileInfo(relativePath).fileName());
        writeBytes(copy, readBytes(corpusPath(relativePath)));
        return copy;
    }

    f_tools *openTools(int index)
    {
        window->commands().mnu_Click(QStringLiteral("mnu_fileTools(%1)").arg(index));
        return window->tools().window();
    }

    Library &library() const { return window->library(); }
    QString fileText(const QString &kFile) const { return *library().GetStringFile(kFile); }
    QString caption(const QString &key) const { return library().store().node(key)->text; }
    bool isModified(const QString &kFile) const { return library().store().node(kFile)->isModifiedFile(); }

    ScriptedPrompter *prompter = nullptr;
    std::unique_ptr<f_main> window;

private:
    QTemporaryDir m_home;
    std::unique_ptr<IniFile> m_ini;
};
