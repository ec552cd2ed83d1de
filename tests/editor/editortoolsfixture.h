#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "editor/abceditor.h"
#include "editor/editortools.h"
#include "editor/fp_inser.h"
#include "platform/urlopener.h"
#include "scriptedprompter.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

// The main window as the editor tools see it, counting what they ask of it.
struct RecordingHost : EditorToolsHost
{
    void startEditing() override { ++editingStarts; }
    void undoStep() override { ++undoSteps; }
    void refreshScore() override { ++scoreRefreshes; }
    bool scoreShowsCaretLine() const override { return isScoreOfCaretLine; }
    QString currentTuneCaption() const override { return QStringLiteral("Tune [1]"); }

    int editingStarts = 0;
    int undoSteps = 0;
    int scoreRefreshes = 0;
    bool isScoreOfCaretLine = false;
};

// An editor with its tools, a current tune, settings and an AutoText table
// of their own, a scripted prompter and a recorder in place of the desktop.
class EditorToolsTest : public ::testing::Test
{
protected:
    EditorToolsTest()
        : settings(folder.filePath(QStringLiteral("fidcrest.ini")))
        , autoText(nullptr, folder.filePath(QStringLiteral("insauto.dat")))
        , tools(&editor, host, autoText, nullptr)
    {
        previousIni = std::exchange(gIni, &settings);
        gKTuneCur = QStringLiteral("_file1_tune1");
        gLangue = QStringLiteral("English");
        previousOpener = setUrlOpener([this](const QUrl &url) { openedUrls.append(url); });
    }

    ~EditorToolsTest() override
    {
        setUrlOpener(previousOpener);
        gKTuneCur.clear();
        gIni = previousIni;
    }

    // The text in edit mode with the caret or selection given.
    void edit(const QString &text, int selStart = 0, int selLength = 0)
    {
        editor.setText(text);
        editor.setLocked(false);
        select(selStart, selLength);
    }

    void select(int selStart, int selLength)
    {
        editor.setSelStart(selStart);
        editor.setSelLength(selLength);
    }

    QTemporaryDir folder;
    IniFile settings;
    IniFile *previousIni = nullptr;
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    AbcEditor editor;
    RecordingHost host;
    fp_inser autoText;
    EditorTools tools;
    QList<QUrl> openedUrls;
    UrlOpener previousOpener;
};
