/*
 * Shared fixture for the library tests. Before each test, LibraryTest sets the global creator
 * line, the language and the loaded texts, installs a scripted prompter, attaches a
 * RecordingObserver, and builds the root and trash. Its helpers add a file from CR LF joined lines
 * and look up nodes, their child texts and their child keys by key.
 */
#pragma once

#include "app/general.h"
#include "library/library.h"
#include "library/libraryobserver.h"
#include "scriptedprompter.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the library told the window, in order.
struct RecordingObserver : LibraryObserver
{
    // captions and saveAll record every call in order, while the int fields keep only the last
    // value and stay at -1 until their setter is called.
    QStringList captions;
    QList<bool> saveAll;
    int lastMaximum = -1;
    int lastValue = -1;
    bool visible = false;

    void setProgressVisible(bool shown) override { visible = shown; }
    void setProgressCaption(const QString &caption) override { captions.append(caption); }
    void setProgressMaximum(int maximum) override { lastMaximum = maximum; }
    void setProgressValue(int value) override { lastValue = value; }
    void setSaveAllEnabled(bool enabled) override { saveAll.append(enabled); }
};

// A library with its root and a fresh trash, a scripted prompter, a known
// creator line and the English texts.
class LibraryTest : public ::testing::Test
{
protected:
    // The globals and texts are set before any node is built, because header nodes show the
    // creator line. The ASSERT stops the test early if the English texts did not load.
    void SetUp() override
    {
        gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]");
        gLangue = QStringLiteral("English");
        texts = LibraryTexts::load();
        ASSERT_EQ(texts.fileHeader, "File header");
        prompter = ScriptedPrompter::install();
        library.setObserver(&observer);
        // The trash folder lives in the temporary folder, so it is removed with the fixture.
        ASSERT_TRUE(library.createRootAndTrash(folder.filePath("trash")));
    }

    // CR LF between the lines, as the library receives file texts.
    static QString crlf(const QStringList &lines) { return lines.join("\r\n"); }

    // The default path need not exist on disk. On failure the error is recorded as a test failure
    // and an empty key is returned.
    QString addFile(const QStringList &lines, const QString &path = "/home/u/Music/set.abc")
    {
        const Result<QString> key = library.AddStringFile(path, crlf(lines), false, true, false);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? *key : QString();
    }

    // node gives null for an unknown key. childTexts and childKeys dereference that result without
    // a check, so they need an existing key.
    LibraryNode *node(const QString &key) const { return library.store().node(key); }

    QStringList childTexts(const QString &key) const
    {
        QStringList texts;
        for (const auto &child : node(key)->children)
            texts.append(child->text);
        return texts;
    }

    QStringList childKeys(const QString &key) const
    {
        QStringList keys;
        for (const auto &child : node(key)->children)
            keys.append(child->key);
        return keys;
    }

    // folder is declared before library, so the library is destroyed before its trash folder is
    // removed.
    QTemporaryDir folder;
    Library library;
    RecordingObserver observer;
    ScriptedPrompter *prompter = nullptr;
    LibraryTexts texts;
};
