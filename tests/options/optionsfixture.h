#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "options/optionshost.h"
#include "scriptedprompter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Records what the options window asks of the main window.
struct RecordingOptionsHost : OptionsHost
{
    void LoadLang(const QString &language) override { loadedLanguages.append(language); }
    void setCyrillicFonts(bool ticked) override { cyrillic = ticked; }
    void setAutomaticScore(bool automatic) override { automaticScore = automatic; }
    void reloadTablatures() override { ++tablatureReloads; }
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
    QFont font{QStringLiteral("DejaVu Sans Mono"), 10};
    int fontChanges = 0;
    QStringList templateNames;
};

// A user's data folder with its settings file and the English texts.
class OptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        gDirUser = m_home.path() + QStringLiteral("/Fiddlecrest");
        QDir().mkpath(gDirUser + QStringLiteral("/user/tmpl"));
        ini = std::make_unique<IniFile>(gDirUser + QStringLiteral("/fidcrest.ini"));
        gIni = ini.get();
        gLangue = QStringLiteral("English");
        prompter = ScriptedPrompter::install();
    }

    void TearDown() override { gIni = nullptr; }

    QString get(const QString &section, const QString &key) const
    {
        return ini->getValue(section, key, QStringLiteral("<absent>"));
    }

    QString templatePath(const QString &name) const
    {
        return gDirUser + QStringLiteral("/user/tmpl/") + name + QStringLiteral(".txt");
    }

    std::unique_ptr<IniFile> ini;
    ScriptedPrompter *prompter = nullptr;
    RecordingOptionsHost host;

private:
    QTemporaryDir m_home;
};
