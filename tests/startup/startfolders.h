#pragma once

#include "app/general.h"
#include "app/inifile.h"

#include "testpaths.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A resource folder whose lang folder holds the given languages, and an empty
// settings file, for the start windows; the shared state they change is put
// back afterwards.
class StartFolders
{
public:
    explicit StartFolders(const QStringList &languages)
        : m_oldResources(qgetenv("FIDDLECREST_RESOURCES"))
        , m_oldIni(gIni)
        , m_oldLangue(gLangue)
        , m_oldLocAbcm2ps(gLocAbcm2ps)
        , m_ini(std::make_unique<IniFile>(m_dir.filePath(QStringLiteral("fidcrest.ini"))))
    {
        for (const QString &language : languages)
            writeBytes(resources() + QStringLiteral("/lang/") + language + QStringLiteral(".txt"),
                       "[Options]\n<saveBak>=Back up (" + language.toUtf8() + ")\n");
        qputenv("FIDDLECREST_RESOURCES", resources().toUtf8());
        gIni = m_ini.get();
    }

    ~StartFolders()
    {
        qputenv("FIDDLECREST_RESOURCES", m_oldResources);
        gIni = m_oldIni;
        gLangue = m_oldLangue;
        gLocAbcm2ps = m_oldLocAbcm2ps;
    }

    QString resources() const { return m_dir.filePath(QStringLiteral("resources")); }
    QString settingsPath() const { return m_ini->path(); }
    // The settings file's value, or "(absent)" when the key is not there.
    QString setting(const QString &section, const QString &key) const
    {
        return m_ini->getValue(section, key, QStringLiteral("(absent)"));
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldResources;
    IniFile *m_oldIni;
    QString m_oldLangue;
    QString m_oldLocAbcm2ps;
    std::unique_ptr<IniFile> m_ini;
};
