/*
 * Test doubles for the options window: RecordingOptionsHost stands in for the main window,
 * recording each request in its public fields, with refreshScore doing nothing. OptionsTest adds
 * the templates folder and a host to the user folder fixture.
 */
#pragma once

#include "options/optionshost.h"
#include "userfoldertest.h"

#include <QDir>
#include <QFont>

// Records what the options window asks of the main window.
struct RecordingOptionsHost : OptionsHost
{
    void LoadLang(const QString &language) override { loadedLanguages.append(language); }
    void setCyrillicFonts(bool ticked) override { cyrillic = ticked; }
    void setAutomaticScore(bool automatic) override { automaticScore = automatic; }
    void reloadTablatures() override { ++tablatureReloads; }
    void refreshScore() override {}
    QFont editorFont() const override { return font; }
    void setEditorFont(const QString &family, int pointSize) override
    {
        font = QFont(family, pointSize);
        ++fontChanges;
    }
    void setTemplateNames(const QStringList &names) override { templateNames = names; }

    QStringList loadedLanguages;
    bool cyrillic = false;
    bool automaticScore = false;
    int tablatureReloads = 0;
    // The font editorFont reports until setEditorFont replaces it.
    QFont font{QStringLiteral("DejaVu Sans Mono"), 10};
    int fontChanges = 0;
    QStringList templateNames;
};

// A user's data folder with a templates folder.
class OptionsTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // gDirUser is read only after the base SetUp has run; mkpath also makes any missing parent
        // folder.
        QDir().mkpath(gDirUser + QStringLiteral("/user/tmpl"));
    }

    QString templatePath(const QString &name) const
    {
        return gDirUser + QStringLiteral("/user/tmpl/") + name + QStringLiteral(".txt");
    }

    RecordingOptionsHost host;
};
