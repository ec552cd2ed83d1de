/*
 * Gives each test a user folder inside a fresh temporary home, points the globals gDirUser, gIni
 * and gLangue at it with an English setup and installs a scripted prompter; set and get then write
 * and read its settings file.
 */
#pragma once

#include "app/general.h"
#include "app/inifile.h"
#include "scriptedprompter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A new user's data folder with its settings file, the English texts and
// a scripted prompter.
class UserFolderTest : public ::testing::Test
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
        prompter = ScriptedPrompter::install();
    }

    // Only gIni is cleared, since it points into ini, which goes with the fixture.
    void TearDown() override { gIni = nullptr; }

    void set(const QString &section, const QString &key, const QString &value)
    {
        ini->writeValue(section, key, value);
    }

    QString get(const QString &section, const QString &key) const
    {
        // A missing key reads as "<absent>", so a test can tell it from an empty value.
        return ini->getValue(section, key, QStringLiteral("<absent>"));
    }

    QString userPath(const QString &relative) const { return dirUser + u'/' + relative; }

    QString dirUser;
    std::unique_ptr<IniFile> ini;
    ScriptedPrompter *prompter = nullptr;

private:
    QTemporaryDir m_home;
};
