/*
 * Shared test support for the search tests. SearchTest's SetUp points the app's globals at a fresh
 * user folder, an ini file, English texts, a creator line and a new-tune template, then installs a
 * scripted prompter and gives the library a root and trash. QuietObserver ignores every progress
 * call, FixedSaveDialog answers with a set path or cancels, and RecordingListHost stands in for
 * the main window, keeping a record of what the tune list asks it to do. TearDown clears gIni and
 * the current keys so no test sees another's state.
 */
#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "library/filesaving.h"
#include "library/library.h"
#include "library/libraryobserver.h"
#include "library/newtunes.h"
#include "library/savedialog.h"
#include "scriptedprompter.h"
#include "testpaths.h"
#include "search/tunelisthost.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Makes gtest print QString values in quotes in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

struct QuietObserver : LibraryObserver
{
    void setProgressVisible(bool) override {}
    void setProgressCaption(const QString &) override {}
    void setProgressMaximum(int) override {}
    void setProgressValue(int) override {}
    void setSaveAllEnabled(bool) override {}
};

// Answers the save dialog with a chosen path, or cancels.
class FixedSaveDialog : public SaveDialog
{
public:
    std::optional<SaveChoice> chooseSavePath(const QString &suggestedName, const QString &) override
    {
        // The suggested name is recorded even when the answer is Cancel.
        suggested.append(suggestedName);
        if (path.isEmpty())
            return std::nullopt;
        return SaveChoice{path, 1};
    }

    QString path;            // empty: Cancel
    QStringList suggested;   // the names the dialog was given
};

// The main window as the tune list sees it, recording what was asked.
class RecordingListHost : public TuneListHost, public FileSaving
{
public:
    explicit RecordingListHost(Library &library) : m_library(library) {}

    // Records the key and sets the current tune and file globals. The key must contain a file
    // part, or value() has nothing to return.
    void SimulerNodeClick(const QString &key) override
    {
        shown.append(key);
        gKTuneCur = Library::GetKtune(key);
        gKFileCur = Library::GetKFile(key).value();
    }
    void focusTree() override {}
    bool isTreeTuneDrag(const QMimeData *) const override { return false; }
    void endTreeDrag() override {}
    void mnu_playTune_Click() override { calls.append(QStringLiteral("play tune")); }
    void editCurrentTune() override { calls.append(QStringLiteral("edit")); }
    void pressPlay() override { calls.append(QStringLiteral("Play")); }
    void pressStop() override { calls.append(QStringLiteral("Stop")); }
    Result<QString> AddNewTune(const QString &kFile) override
    {
        // Passes itself as the FileSaving side, so any file NewTunes marks as modified ends up in
        // modified.
        return NewTunes(m_library, *this).AddNewTune(kFile, false);
    }
    void SetFlagModifFile(const QString &kFile) override { modified.append(kFile); }
    // Every save reports success without writing anything.
    bool FichierEnregistrer(const QString &) override { return true; }
    void moveEditorCaretToEnd() override {}
    QString FichierOuvrir(const QString &path) override
    {
        // Records the path and returns an empty string.
        opened.append(path);
        return {};
    }
    QWidget *dialogParent() override { return nullptr; }

    QStringList shown, calls, modified, opened;

private:
    Library &m_library;
};

// A new user's data folder and settings, the English texts, a scripted
// prompter and a library with its root and trash.
class SearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        gDirUser = home.filePath(QStringLiteral("Fiddlecrest"));
        ASSERT_TRUE(QDir().mkpath(gDirUser));
        ini = std::make_unique<IniFile>(gDirUser + QStringLiteral("/fidcrest.ini"));
        // gIni points into ini, so TearDown sets it back to null before the fixture and its ini
        // are destroyed.
        gIni = ini.get();
        gLangue = QStringLiteral("English");
        // Gives every test the same creator line.
        gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]");
        gNewTuneTmpl = QStringLiteral("X:0\r\nT:(Title)\r\nM:4/4\r\nL:1/8\r\nK:C\r\n");
        gKTuneCur.clear();
        gKFileCur.clear();
        prompter = ScriptedPrompter::install();
        library.setObserver(&observer);
        ASSERT_TRUE(library.createRootAndTrash(home.filePath(QStringLiteral("trash"))));
    }

    void TearDown() override
    {
        gIni = nullptr;
        gKTuneCur.clear();
        gKFileCur.clear();
    }

    QString addFile(const QStringList &lines, const QString &name = QStringLiteral("tunes.abc"))
    {
        const Result<QString> key =
            library.AddStringFile(home.filePath(name), lines.join(QStringLiteral("\r\n")), false, true, false);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? *key : QString();
    }

    // The keys of the file's tunes, in order.
    QStringList tuneKeys(const QString &fileKey) const
    {
        QStringList keys;
        // The tunes are read from the file node's second child, so fileKey must name a file node
        // already in the library.
        for (const auto &tune : library.store().node(fileKey)->child(1)->children)
            keys.append(tune->key);
        return keys;
    }

    QString tuneText(const QString &key) const { return library.GetStringTune(key).value(); }

    void set(const QString &section, const QString &key, const QString &value)
    {
        // Writes the value into this test's own ini file.
        ini->writeValue(section, key, value);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        // Only the text of each box shown, in the order shown.
        for (const ScriptedPrompter::Shown &box : prompter->shown)
            texts.append(box.text);
        return texts;
    }

    QTemporaryDir home;
    std::unique_ptr<IniFile> ini;
    Library library;
    QuietObserver observer;
    // Set in SetUp by ScriptedPrompter::install.
    ScriptedPrompter *prompter = nullptr;
};
