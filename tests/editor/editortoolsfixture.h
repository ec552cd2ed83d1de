#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "editor/abceditor.h"
#include "editor/editortools.h"
#include "editor/fp_inser.h"
#include "platform/urlopener.h"
#include "scriptedprompter.h"

#include <QMenu>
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
    void openTuneTools() override { ++tuneToolsOpenings; }

    int editingStarts = 0;
    int undoSteps = 0;
    int scoreRefreshes = 0;
    int tuneToolsOpenings = 0;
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
        , tools(&editor, popupMenu(), host, autoText)
    {
        previousIni = std::exchange(gIni, &settings);
        gKTuneCur = QStringLiteral("_file1_tune1");
        gLangue = QStringLiteral("English");
        previousOpener = setUrlOpener([this](const QUrl &url) {
            openedUrls.append(url);
            return true;
        });
    }

    ~EditorToolsTest() override
    {
        setUrlOpener(previousOpener);
        gKTuneCur.clear();
        gIni = previousIni;
    }

    // The right-click menu as the main window builds it.
    QMenu *popupMenu()
    {
        for (int index = 0; index < 7; ++index)
            pop_ABC.addAction(QStringLiteral("item %1").arg(index))->setSeparator(index == 3 || index == 5);
        return &pop_ABC;
    }

    QAction *pop_ABC_item(int index) const { return pop_ABC.actions().at(index); }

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
    QMenu pop_ABC;
    RecordingHost host;
    fp_inser autoText;
    EditorTools tools;
    QList<QUrl> openedUrls;
    UrlOpener previousOpener;
};
